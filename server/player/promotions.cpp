#include "server/player/promotions.h"

#include <algorithm>

#include "server/modules.h"

namespace server {
namespace {

// The account's section, which holds the latest promotion of each type.
constexpr const char* Section = "promotions";

// A kind with "fromLevel" or "untilBingoGames" starts by itself for the players that it is meant for.
bool IsMeantFor(const Json& kind, const Account& account) {
  if (kind.Has("fromLevel")) return account.level >= kind["fromLevel"].AsInt();

  int bingoGames = 0;
  for (const auto& [number, room] : account.rooms)
    bingoGames += number >= FirstBingoRoom ? room.gamesPlayed : 0;
  return bingoGames < kind.IntOr("untilBingoGames");
}

class Promotions : public Module {
 public:
  explicit Promotions(Backend& backend)
      : Module(backend), kinds_(backend.world.Config("promotions")["val"].Items()) {}

  // Only a login downloads a promotion's bundle, so that is when they start.
  void OnLogin(Account& account, Json&) override {
    for (const Json& kind : kinds_) {
      if (IsMeantFor(kind, account) && !RunningPromotion(account, kind["type"].AsString(), Now())) {
        StartPromotion(account, kind, Now());
      }
    }
  }

  void OnUserData(Account& account, Json& reply) override {
    for (const Json& kind : kinds_) {
      if (kind.Has("untilBingoGames") && !IsMeantFor(kind, account))
        account.Section(Section).Remove(kind["type"].AsString());
    }
    for (const auto& [type, latest] : account.Section(Section).Members()) {
      if (RunningPromotion(account, type, Now())) AddToList(reply, "promotions", latest);
    }
  }

  bool Grant(Account& account, const std::string& what, const std::string& type) override {
    const auto kind =
        std::ranges::find(kinds_, type, [](const Json& entry) { return entry.StringOr("type"); });
    if (what != "promotion" || kind == kinds_.end()) return false;
    StartPromotion(account, *kind, Now());
    return true;
  }

 private:
  std::vector<Json> kinds_;
};

}  // namespace

Json StartPromotion(Account& account, const Json& kind, DateTime now) {
  Json promotion = Json::Object({{"id", kind["id"]},
                                 {"productId", kind["id"]},
                                 {"name", kind["name"]},
                                 {"type", kind["type"]},
                                 {"multiplier", kind.IntOr("multiplier", 1)},
                                 {"expireInMilli", now.AddHours(kind["hours"].AsDouble()).Milliseconds()}});
  if (kind.Has("assetBundle")) promotion.Set("assetBundle", kind["assetBundle"]);
  account.Section(Section).Set(kind["type"].AsString(), promotion);
  return promotion;
}

std::optional<Json> RunningPromotion(const Account& account, const std::string& type, DateTime now) {
  const Json& latest = account.Section(Section);
  if (!latest.Has(type) || latest[type]["expireInMilli"].AsInt64() <= now.Milliseconds()) return std::nullopt;
  return latest[type];
}

int PromotionMultiplier(const Account& account, const std::string& type, DateTime now) {
  const std::optional<Json> promotion = RunningPromotion(account, type, now);
  return promotion ? promotion->IntOr("multiplier", 1) : 1;
}

std::unique_ptr<Module> MakePromotions(Backend& backend) { return std::make_unique<Promotions>(backend); }

}  // namespace server
