// What a login itself pays: the prizes of a newcomer's first week, and a welcome after a long absence.
#include "server/accounts/receipts.h"
#include "server/modules.h"
#include "server/player/promotions.h"

namespace server {
namespace {

constexpr const char* Section = "loginBonuses";
// Keys of the login reply, and of the receipts with which a repeated login announces the same again.
constexpr const char* FirstWeek = "firstWeekBonus";
constexpr const char* Returning = "returningUserBonus";

class LoginBonuses : public Module {
 public:
  explicit LoginBonuses(Backend& backend) : Module(backend), config_(backend.world.Config("bonuses")) {}

  void OnLogin(Account& account, Json& reply) override {
    PayFirstWeek(account);
    PayReturning(account);
    NoteVisit(account);
    for (const char* bonus : {FirstWeek, Returning}) {
      if (const std::optional<Json> receipt = FindReceipt(account, bonus)) reply.Set(bonus, *receipt);
    }
  }

  void OnUserData(Account& account, Json&) override { NoteVisit(account); }

 private:
  void NoteVisit(Account& account) const { account.Section(Section).Set("lastSeen", Now().Milliseconds()); }

  // Days are UTC dates, counted from that of the first login.
  void PayFirstWeek(Account& account) const {
    Json& state = account.Section(Section);
    const std::vector<Json>& week = config_["firstWeek"].Items();
    if (!state.Has("firstDay")) {
      state.Set("firstDay", Now().Date().Milliseconds());
      state.Set("history", Json::Array(std::vector<Json>(week.size(), 0)));
    }

    const int today =
        static_cast<int>(Now().Date().DaysSince(DateTime::FromMilliseconds(state["firstDay"].AsDouble())));
    std::vector<Json> history = state["history"].Items();
    if (today < 0 || today >= std::ssize(history) || history[today].AsInt() == 1) return;
    history[today] = 1;
    state.Set("history", Json::Array(history));
    account.balance += week.at(today)["prize"].AsInt64();

    // The client reads day d's prize at position d.
    Json prizes = Json::Array().Add(0);
    for (const Json& day : week) prizes.Add(day["prize"]);
    Json bonus = Json::Object({{"day", today + 1}, {"prizes", prizes}, {"history", Json::Array(history)}});
    for (const Json& gift : week[today].ItemsOrNone("gifts")) {
      StartPromotion(account, gift, Now());
      AddToList(
          bonus, "promotions",
          Json::Object(
              {{"type", gift["type"]}, {"multiplier", gift["multiplier"]}, {"duration", gift["hours"]}}));
    }
    KeepReceipt(account, FirstWeek, bonus);
  }

  void PayReturning(Account& account) const {
    const Json& welcome = config_["returning"];
    const int64_t lastSeen = account.Section(Section).Int64Or("lastSeen", Now().Milliseconds());
    if (lastSeen > Now().AddDays(-welcome["days"].AsDouble()).Milliseconds()) return;

    const Chips bonus = welcome["bonus"].AsInt64() * backend_.world.TierNumber(account.tier).giftsMultiplier;
    account.balance += bonus;
    KeepReceipt(
        account, Returning,
        Json::Object({{"bonus", bonus}, {"title", welcome["title"]}, {"subtitle", welcome["subtitle"]}}));
  }

  const Json config_;
};

}  // namespace

std::unique_ptr<Module> MakeLoginBonuses(Backend& backend) { return std::make_unique<LoginBonuses>(backend); }

}  // namespace server
