// The stores' packages, and purchases: each transaction of a true receipt is credited once.
#include "platform/sdk/stand_in_proofs.h"
#include "server/accounts/receipts.h"
#include "server/modules.h"
#include "server/player/progress.h"

namespace server {
namespace {

// Names the account section that holds one entry per credited transaction, keyed by the
// transaction id.
constexpr const char* Section = "purchases";

class Purchases : public Module {
 public:
  explicit Purchases(Backend& backend) : Module(backend), packages_(backend.world.Config("store")["val"]) {
    backend.router.Player(Method::Get, "getStoreData",
                          [this](const Call&, Account& account) { return Packages(account, "chips"); });
    backend.router.Player(Method::Get, "getBoostStoreData",
                          [this](const Call&, Account& account) { return Packages(account, "boosts"); });
    backend.router.Player(Method::Post, "processPurchase", std::bind_front(&Purchases::Process, this));
  }

 private:
  // What the package gives this player, at the tier that the player has before buying it.
  Json Offer(const Json& package, const Account& account) const {
    // A player's tier counts from 1, and TierNumber throws for a number that has no tier.
    const Tier& tier = backend_.world.TierNumber(account.tier);
    // The base amount is multiplied as a double before the cast, so a multiplier such as 1.5 keeps
    // its fraction until then: a base of 1000 gives 1500 coins.
    Json offer = Json::Object({
        {"googleId", package["googleId"]},
        {"price", package["price"]},
        {"coins", static_cast<Chips>(package["coinsBase"].AsDouble() * tier.coinsStoreMultiplier)},
        {"vipPoints", package["vipPoints"].AsInt() * tier.vipPurchaseMultiplier},
        {"bingoBoosts", package.IntOr("bingoBoosts")},
    });
    // The store shows Blast turns for a package that has some.
    if (package.IntOr("blastExtraTurns") > 0) offer.Set("blastExtraTurns", package["blastExtraTurns"]);
    return offer;
  }

  Json Packages(const Account& account, const std::string& kind) const {
    Json list = Json::Array();
    for (const Json& package : packages_.Items()) {
      if (package["kind"].AsString() == kind) list.Add(Offer(package, account));
    }
    return Json::Object({{"val", std::move(list)}});
  }

  // The reference points into packages_, which lives as long as the module, so callers may hold it
  // for the whole call. The first package with the id wins.
  const Json& PackageOf(const std::string& productId) const {
    for (const Json& package : packages_.Items()) {
      if (package["googleId"].AsString() == productId) return package;
    }
    throw Refusal("Unknown product");
  }

  Json Process(const Call& call, Account& account) {
    const std::string transactionId = call.body["transactionID"].AsString();
    const std::string productId = call.body["packageId"].AsString();
    const Json& package = PackageOf(productId);
    // Checked before any lookup, so even a repeated request must bring a receipt that fits its
    // product and transaction.
    if (!platform::IsReceiptFor(call.body["receipt"].AsString(), productId, transactionId)) {
      throw Refusal("The receipt is not for this purchase");
    }

    const std::string key = "purchase " + transactionId;
    // A repeated request gets the reply kept the first time, with the same amounts, and the
    // account isn't credited again.
    if (std::optional<Json> first = FindReceipt(account, key)) return *first;
    Json& credited = account.Section(Section);
    // Reached when the transaction is marked as credited but no reply is kept for it. The player
    // then gets a reply of zeros instead of a second credit.
    if (credited.Has(transactionId)) return NothingGained(package);

    Json reply = Offer(package, account);
    reply.Remove("googleId");
    // Offer leaves this out for a package without turns, while a purchase reply carries it even
    // when it is 0.
    reply.Set("blastExtraTurns", package.IntOr("blastExtraTurns"));
    // The credits are read back from the reply, so what the client is told and what the account
    // gains can't drift apart.
    account.balance += reply["coins"].AsInt64();
    account.boosts += reply["bingoBoosts"].AsInt();
    const bool isPromoted = AddVipPoints(account, backend_.world, reply["vipPoints"].AsInt());
    // 0 means no promotion. Otherwise this is the tier read after AddVipPoints, while the amounts
    // above still follow the earlier one.
    reply.Set("newTier", isPromoted ? account.tier : 0);
    credited.Set(transactionId, Now().ToString());
    // The modules run once the credit and its mark are on the account, and before the reply is
    // kept for repeats.
    for (const auto& module : backend_.modules) module->OnPurchase(account, call.body, reply);
    return KeepReceipt(account, key, std::move(reply));
  }

  // For a purchase that user data has already reported.
  static Json NothingGained(const Json& package) {
    return Json::Object({{"coins", 0},
                         {"vipPoints", 0},
                         {"newTier", 0},
                         {"price", package["price"]},
                         {"blastExtraTurns", 0},
                         {"bingoBoosts", 0}});
  }

  const Json packages_;
};

}  // namespace

std::unique_ptr<Module> MakePurchases(Backend& backend) { return std::make_unique<Purchases>(backend); }

}  // namespace server
