// Announces the banners, in-app popups and personal offers of `marketing.json`, keeps what the client
// reports of its offers, and grants an offer's promotion with its purchase, in the purchase's reply too.
#include <fmt/format.h>
#include <algorithm>

#include "server/modules.h"
#include "server/player/promotions.h"

namespace server {
namespace {

// The section of the account that holds the tracking records.
constexpr const char* Section = "offers";
// Enough for every showing of a long-lived account; the oldest go first.
constexpr size_t MostRecords = 500;

const std::vector<std::string>& TrackingTypes() {
  // A record's type must equal one of these exactly.
  static const std::vector<std::string> types = {"Impression", "Click", "Buy"};
  return types;
}

// An offer goes to the players it is meant for: those below a balance, from a level.
bool IsMeantFor(const Json& audience, const Account& account) {
  // The balance must lie strictly below the limit: with `belowChips` 1000, a player with 999 chips
  // gets the offer and one with 1000 does not. Without the key the balance does not matter.
  if (audience.Has("belowChips") && account.balance >= audience["belowChips"].AsInt64()) return false;
  return account.level >= audience.IntOr("fromLevel", 1);
}

// Offers refer to the store and to the promotions by id. Both are resolved when an offer is
// announced, and the promotion again when its purchase arrives.
class Marketing : public Module {
 public:
  explicit Marketing(Backend& backend)
      : Module(backend),
        config_(backend.world.Config("marketing")),
        store_(backend.world.Config("store")["val"].Items()),
        promotions_(backend.world.Config("promotions")["val"].Items()) {
    // The route keeps a plain pointer to this module, which must therefore live as long as
    // requests are routed to it.
    backend.router.Player(Method::Post, "personalOfferTracking", std::bind_front(&Marketing::Track, this));
  }

  void OnUserData(Account& account, Json& reply) override {
    // These lists go to every player unchanged; only the personal offers are filtered.
    for (const char* list : {"lobbyBanners", "dailyBanners", "inApps"}) {
      for (const Json& item : config_.ItemsOrNone(list)) AddToList(reply, list, item);
    }
    for (const Json& offer : config_.ItemsOrNone("personalOffers")) {
      // The audience is checked anew for each reply, so an offer can come or go as the balance and
      // level change.
      if (IsMeantFor(offer["audience"], account)) AddToList(reply, "personalOffers", Announced(offer));
    }
  }

  // The reply carries the promotion that the purchase starts, so that the client shows it at once.
  void OnPurchase(Account& account, const Json& request, Json& reply) override {
    const Json* offer = OfferNumbered(request.IntOr("personalOfferId"));
    // The offer's number comes from the request, so it counts only together with the package that
    // this offer sells. Otherwise the purchase stands without a promotion from here.
    if (!offer || (*offer)["product"].AsString() != request.StringOr("packageId")) return;
    if (!offer->Has("promotion")) return;
    AddToList(reply, "promotions", StartPromotion(account, Promotion((*offer)["promotion"].AsInt()), Now()));
  }

 private:
  Json Announced(const Json& offer) const {
    Json announced = Json::Object();
    // The audience stays on the server. The product and the promotion are mere ids in the
    // configuration and are replaced below by the details that the client needs.
    for (const auto& [key, value] : offer.Members()) {
      if (key != "audience" && key != "product" && key != "promotion") announced.Set(key, value);
    }
    const Json& product = Product(offer["product"].AsString());
    announced.Set("product", Json::Object({{"googleId", product["googleId"]},
                                           {"coinsBase", product["coinsBase"]},
                                           {"price", product["price"]},
                                           {"vipPoints", product["vipPoints"]},
                                           {"blastExtraTurns", product.IntOr("blastExtraTurns")}}));
    // The client gets the configured `hours` as `duration`, and a multiplier of 1 where the
    // promotion names none.
    if (offer.Has("promotion")) {
      const Json& kind = Promotion(offer["promotion"].AsInt());
      announced.Set("promotion", Json::Object({{"id", kind["id"]},
                                               {"name", kind["name"]},
                                               {"duration", kind["hours"]},
                                               {"type", kind["type"]},
                                               {"multiplier", kind.IntOr("multiplier", 1)}}));
    }
    return announced;
  }

  // Records are kept as the client sends them, once checked; nothing is read back from them.
  Json Track(const Call& call, Account& account) {
    const Json& body = call.body;
    // All checks come before the account's section is touched, so a refused record leaves nothing
    // behind.
    if (!OfferNumbered(body["personalOfferId"].AsInt()) ||
        std::ranges::find(TrackingTypes(), body["type"].AsString()) == TrackingTypes().end()) {
      throw Refusal("Unknown offer or record");
    }
    // The time is the server's own, not one the client reports.
    Json record = Json::Object({{"time", Now().ToString()}});
    // Only the listed keys are copied, and each must hold a number; other fields of the body are
    // dropped.
    for (const char* key : {"sessionId", "personalOfferId", "impression", "price", "quantity", "multiplier",
                            "level", "tier", "balance", "timer", "initialTimer", "design", "promotionId"}) {
      if (!body[key].IsNumber()) throw Refusal(std::string("Not a number: ") + key);
      record.Set(key, body[key]);
    }
    record.Set("type", body["type"]);
    // Free text from the client, so its length is limited to keep the account small.
    record.Set("origin", body["origin"].AsString().substr(0, 100));

    Json& section = account.Section(Section);
    // Works on a copy of the list, which replaces the stored one below.
    std::vector<Json> records = section.ItemsOrNone("tracking");
    records.push_back(std::move(record));
    // One record is added per call, so removing one is enough: 500 stored and one new make 501,
    // and the oldest goes.
    if (records.size() > MostRecords) records.erase(records.begin());
    section.Set("tracking", Json::Array(std::move(records)));
    return Done();
  }

  // Returns null for an unknown number and leaves the consequence to the caller: OnPurchase
  // ignores it, Track refuses the request.
  const Json* OfferNumbered(int id) const {
    for (const Json& offer : config_.ItemsOrNone("personalOffers")) {
      if (offer["id"].AsInt() == id) return &offer;
    }
    return nullptr;
  }

  // A missing product is a mistake in the configuration, not in the request, hence a runtime_error
  // instead of a Refusal. The reference points into `store_`, which must not change while it is in
  // use.
  const Json& Product(const std::string& googleId) const {
    const auto product =
        std::ranges::find(store_, googleId, [](const Json& entry) { return entry["googleId"].AsString(); });
    if (product == store_.end()) throw std::runtime_error("No product " + googleId + " in the store");
    return *product;
  }

  // Finds the configured promotion by id and, like Product, throws when the configuration names
  // one that does not exist.
  const Json& Promotion(int id) const {
    const auto kind =
        std::ranges::find(promotions_, id, [](const Json& entry) { return entry["id"].AsInt(); });
    if (kind == promotions_.end()) throw std::runtime_error(fmt::format("No promotion {}", id));
    return *kind;
  }

  Json config_;
  // Kept apart from `config_` because these come from other configurations, of which only the
  // `val` arrays are needed.
  std::vector<Json> store_;
  std::vector<Json> promotions_;
};

}  // namespace

std::unique_ptr<Module> MakeMarketing(Backend& backend) { return std::make_unique<Marketing>(backend); }

}  // namespace server
