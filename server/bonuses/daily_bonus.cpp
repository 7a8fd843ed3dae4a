// "bonus/daily": chips once a day, more for each day of a streak of five.
#include "server/accounts/receipts.h"
#include "server/bonuses/due_time.h"
#include "server/modules.h"
#include "server/player/promotions.h"

namespace server {
namespace {

constexpr const char* Section = "daily";
// What the client adds to the time that it is given before it offers the bonus.
constexpr double ClientDelay = 1;

class DailyBonus : public Module {
 public:
  explicit DailyBonus(Backend& backend) : Module(backend), config_(backend.world.Config("bonuses")["daily"]) {
    backend.router.Player(Method::Get, "bonus/daily", std::bind_front(&DailyBonus::Collect, this));
  }

  void OnLogin(Account& account, Json& reply) override {
    reply.Set("dailyBonusStreak", Streak(account));
    AddNextBonus(account, reply);
  }

 private:
  int Streak(const Account& account) const {
    const Json& state = account.Section(Section);
    return Now().Milliseconds() <= state.Int64Or("streakEnds") ? state.IntOr("streak") : 0;
  }

  Chips Amount(const Account& account) const { return config_["amounts"].At(Streak(account)).AsInt64(); }

  // The client applies a promotion's factor to the amount that it announces.
  void AddNextBonus(const Account& account, Json& reply) const {
    reply.Set("nextBonusAmount", Amount(account));
    reply.Set("nextDailyCollect", DueTime(account, Section).Milliseconds());
  }

  Json Standing(const Account& account) const {
    Json reply = Json::Object({{"bonusStreak", Streak(account)}});
    AddNextBonus(account, reply);
    return reply;
  }

  Json Collect(const Call&, Account& account) {
    if (Now() < DueTime(account, Section)) {
      return FindReceipt(account, Section).value_or(Standing(account).Set("error", "Not due yet"));
    }

    const Chips amount = Amount(account) * PromotionMultiplier(account, "daily", Now());
    const size_t streak = (Streak(account) + 1) % config_["amounts"].Size();
    account.balance += amount;
    account.Section(Section)
        .Set("streak", streak)
        .Set("streakEnds", Now().AddHours(config_["streakHours"].AsDouble()).Milliseconds());
    SetDueAfter(account, Section, Now(), config_["seconds"].AsDouble(), ClientDelay);
    return KeepReceipt(account, Section, Standing(account).Set("bonusAmount", amount));
  }

  const Json config_;
};

}  // namespace

std::unique_ptr<Module> MakeDailyBonus(Backend& backend) { return std::make_unique<DailyBonus>(backend); }

}  // namespace server
