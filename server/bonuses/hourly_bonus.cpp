// "bonus/hourly": chips once an hour, and every fifth time a random multiple of them.
#include "server/accounts/receipts.h"
#include "server/bonuses/due_time.h"
#include "server/modules.h"
#include "server/player/promotions.h"

namespace server {
namespace {

// Names both the account's section and the receipt's key.
constexpr const char* Section = "hourly";
// What the client adds to the time that it is given before it offers the bonus.
constexpr double ClientDelay = 5;

// Takes the count before this collect: 4, 9 and 14 are super, which makes the fifth, tenth and
// fifteenth collects the special ones.
bool IsSuper(int collectedBefore) { return collectedBefore % 5 == 4; }

class HourlyBonus : public Module {
 public:
  explicit HourlyBonus(Backend& backend)
      : Module(backend), config_(backend.world.Config("bonuses")["hourly"]) {
    backend.router.Player(Method::Get, "bonus/hourly", std::bind_front(&HourlyBonus::Collect, this));
  }

  void OnLogin(Account& account, Json& reply) override {
    reply.Set("hourlyBonusTime", DueTime(account, Section).Milliseconds());
    reply.Set("hourlyBonusCount", Count(account));
  }

  // The client applies the tier's and a promotion's factor to what it announces.
  void OnUserData(Account&, Json& reply) override { reply.Set("nextBonusAmount", config_["amount"]); }

 private:
  static int Count(const Account& account) { return account.Section(Section).IntOr("count"); }

  // Describes the next collect, from the count and due time as they are now. Collect therefore
  // updates both before it calls this for its answer.
  Json Standing(const Account& account) const {
    return Json::Object({{"nextCollect", DueTime(account, Section).Milliseconds()},
                         {"bonusCount", Count(account)},
                         {"nextBonusAmount", config_["amount"]},
                         {"isNextBonusIsSuper", IsSuper(Count(account))}});
  }

  int DrawSuperMultiplier() {
    const std::vector<Json>& multipliers = config_["superMultipliers"].Items();
    return backend_.random.Pick(multipliers).AsInt();
  }

  // A request that comes too early changes nothing. It gets the last collect's receipt, so a
  // client that missed the reply still learns what it was paid; without a receipt it gets the
  // current standing and an error.
  Json Collect(const Call&, Account& account) {
    if (Now() < DueTime(account, Section)) {
      return FindReceipt(account, Section).value_or(Standing(account).Set("error", "Not due yet"));
    }

    // Decided before the count goes up, or the special multiple would fall on the wrong collect.
    const int multiplier = IsSuper(Count(account)) ? DrawSuperMultiplier() : 1;
    // The fraction is cut before the other factors apply: 1001 chips at a tier factor of 1.5 make
    // 1501, and a multiplier of 3 then gives 4503, not 4504.
    const auto forTier = static_cast<Chips>(config_["amount"].AsDouble() *
                                            backend_.world.TierNumber(account.tier).hourlyMultiplier);
    const Chips amount = forTier * multiplier * PromotionMultiplier(account, "hourly", Now());
    account.balance += amount;
    account.Section(Section).Set("count", Count(account) + 1);
    // The period runs from this collect and not from the old due time, so hours missed don't add
    // up.
    SetDueAfter(account, Section, Now(), config_["seconds"].AsDouble(), ClientDelay);
    // The receipt holds the complete reply, so a repeat shows the same amount and multiplier
    // without a new draw.
    return KeepReceipt(account, Section,
                       Standing(account).Set("bonusAmount", amount).Set("bonusMultiplier", multiplier));
  }

  const Json config_;
};

}  // namespace

std::unique_ptr<Module> MakeHourlyBonus(Backend& backend) { return std::make_unique<HourlyBonus>(backend); }

}  // namespace server
