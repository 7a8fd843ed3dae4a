/*
 * Takes one purchase at a time from the buy click through billing and the game server to a result
 * popup. BuyPackage leads to BuyProductID, which writes the pending key and asks billing; billing
 * answers in ProcessPurchase or OnPurchaseFailed. ProcessPurchase sends the receipt to the server,
 * and ProcessPurchaseCallBack credits the player and then confirms to billing. A purchase left
 * unconfirmed comes back through ProcessPurchase. step_ guards the order of these calls, and the
 * purchasers of a run share the set of transactions in hand.
 */
#include "lobby/store/purchaser.h"

#include <set>

#include "core/config/json_loader.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_events.h"
#include "core/ui/loader.h"
#include "lobby/lobby/lobby_promotions.h"
#include "lobby/store/boost_store_logic.h"
#include "lobby/store/store_logic.h"
#include "lobby/store/store_popups.h"
#include "platform/base/strings.h"
#include "platform/sdk/attribution.h"

namespace lobby {
namespace {

using PlayerPrefsNames::ProcessingUserPurchase;

constexpr auto FailedTitle = "Failed to complete purchase!";

// Returns null for a product that the config does not name, which is how callers tell one they
// cannot sell. The pointer leads into the loaded config, so it is for use at once and not for
// keeping.
const StoreConfig* ConfigOf(const std::string& productId) {
  for (const StoreConfig& config : JsonLoader::loadingEngine().StoreConfigs) {
    if (config.GoogleId == productId) return &config;
  }
  return nullptr;
}

// The pending key: the product, a comma, and the number of the offer that sells it.
struct PendingKey {
  std::string productId;
  int personalOfferId = 0;

  // Missing or unreadable parts fall back rather than throw: "chips5,12" gives product chips5 and
  // offer 12, while "chips5" or "chips5,x" gives chips5 and offer 0, which stands for no offer.
  static PendingKey Read(const std::string& text) {
    const std::vector<std::string> fields = Split(text, ",");
    PendingKey key{fields.empty() ? "" : fields[0]};
    if (fields.size() >= 2) key.personalOfferId = TryParseInt(fields[1]).value_or(0);
    return key;
  }
};

// The transactions that a purchaser of this run has taken up. Billing may deliver one again to another
// purchaser, which started meanwhile, and the server would give that one the same answer to count again.
struct TransactionsInHand {
  std::set<std::string> ids;
};

std::set<std::string>& InHand() { return RunState<TransactionsInHand>().ids; }

// All four amounts must be zero. A reply with 0 coins and 5 extra turns still gains something, and
// goes on to the popup and the crediting.
bool GainsNothing(const ProcessPurchaseEventResponse& reply) {
  return reply.coins == 0 && reply.vipPoints == 0 && reply.bingoBoosts == 0 && reply.blastExtraTurns == 0;
}

}  // namespace

REGISTER_COMPONENT(Purchaser);

void Purchaser::Declare(Declaration& declare) {
  declare.Field("StoreType", StoreType);
  declare.Operation("FinishedPurchase", this, &Purchaser::FinishedPurchase);
  declare.Operation("CloseFailPopup", this, &Purchaser::CloseFailPopup);
}

void Purchaser::Start() {
  // Its offer number counts only for that product, when billing delivers it again.
  LeftPending = Preferences::GetString(ProcessingUserPurchase);
  StoreName = "Android";
  if (!IsInitialized) InitializePurchasing();
}

// One that goes with its screen before the server has answered leaves the purchase to whoever comes next.
void Purchaser::OnDestroy() {
  // Only Processing gives the transaction back. Once a result has been counted it must stay in the
  // set, or a repeated delivery could be counted twice in this run.
  if (step_ == Step::Processing) InHand().erase(PurchasedProduct.transactionId);
}

bool Purchaser::IsBusy() const { return step_ != Step::Idle; }

BillingListener Purchaser::Listener() {
  return {
      .initialized = {this, &Purchaser::OnInitialized},
      .initializeFailed = {this, &Purchaser::OnInitializeFailed},
      .purchased = {this, &Purchaser::ProcessPurchase},
      .purchaseFailed = {this, &Purchaser::OnPurchaseFailed},
  };
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized) return;
  std::vector<Product> products;
  for (const StoreConfig& config : JsonLoader::loadingEngine().StoreConfigs) {
    products.push_back({.id = config.GoogleId,
                        .title = config.Coins > 0 ? "Chips package" : "Bingo boosts",
                        .price = fmt::format("${}", config.Price)});
  }
  RunState<Billing>().Initialize(products, Listener());
}

void Purchaser::OnInitialized() {
  ErrorManager::ClientLog("Purchaser OnInitialized: PASS");
  // Set before the retry below, because BuyProductID would otherwise put the product aside again
  // instead of buying it.
  IsInitialized = true;
  if (!RetryToPurchaseProduct.empty()) {
    if (!Loader) Loader = CreateLoader(GetNode()->Parent());
    // The field is emptied before the call, so a later initialization does not buy the product
    // again.
    BuyProductID(std::exchange(RetryToPurchaseProduct, ""));
  }
}

void Purchaser::OnInitializeFailed(const std::string& error) {
  ErrorManager::ClientError("OnInitializeFailed InitializationFailureReason:" + error);
  DestroyLoader();
}

void Purchaser::BuyPackage(const std::string& productId, int personalOfferId) {
  if (IsBusy()) return;
  // Set before Buy, since the tracking, the pending key and the source sent to the server all read
  // it. The default of 0 also clears the offer of the purchase before.
  PersonalOfferId = personalOfferId;
  Buy(productId);
}

void Purchaser::Buy(const std::string& productId) {
  DestroyLoader();
  Loader = CreateLoader(GetNode()->Parent());
  BuyProductID(productId);
}

// Ends in one of three ways. With billing ready and the product on sale and in the config, the
// purchase starts and the loader stays up until billing answers. With billing ready but no such
// product, the failure is only tracked. Otherwise the product is kept for OnInitialized to buy.
void Purchaser::BuyProductID(const std::string& productId) {
  TrackEvent("PurchaseClick", productId);
  Popups();
  if (IsInitialized && RunState<Billing>().IsAvailable(productId) && ConfigOf(productId)) {
    ErrorManager::ClientLog(fmt::format("Purchasing product asychronously: '{0}'", productId));
    PackageId = productId;
    step_ = Step::Buying;
    KeyBeforeBuying = Preferences::GetString(ProcessingUserPurchase);
    // Written before billing is asked, so that a run that ends midway still leaves the offer
    // number for the delivery to come. Product chips5 under offer 12 is stored as "chips5,12". The
    // old value is read first, for OnPurchaseFailed to put back.
    Preferences::SetString(ProcessingUserPurchase, fmt::format("{},{}", productId, PersonalOfferId));
    RunState<Billing>().Buy(productId, Listener());
    return;
  }
  if (IsInitialized) {
    TrackEvent("purchaseFail", productId, "Not Available To Purchase");
  } else {
    TrackEvent("purchaseFail", productId, "Store Not Initialized");
    RetryToPurchaseProduct = productId;
    InitializePurchasing();
  }
  DestroyLoader();
}

void Purchaser::OnPurchaseFailed(const Purchase& product, const std::string& failureReason) {
  DestroyLoader();
  // Billing holds nothing of this purchase, so the next lobby has none to take up: the key goes back to
  // what it was, which names a purchase still pending from before, if any.
  if (step_ == Step::Buying) {
    // Reached only from Buying, the step in which this purchaser has written the key. At other
    // times the key is not its own to undo.
    if (KeyBeforeBuying.empty()) {
      Preferences::Remove(ProcessingUserPurchase);
    } else {
      Preferences::SetString(ProcessingUserPurchase, KeyBeforeBuying);
    }
  }
  step_ = Step::Idle;
  PackageId.clear();
  const std::string message =
      fmt::format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}, transactionID: {2}",
                  product.productId, failureReason, product.transactionId);
  ReportFailure(message);
  TrackEvent("purchaseFail", product.productId, message);
}

void Purchaser::ProcessPurchase(const Purchase& delivered) {
  DestroyLoader();
  // One at a time: billing delivers the other again later.
  if (step_ == Step::Processing || step_ == Step::Showing) return;
  Purchase purchase = delivered;
  if (purchase.productId.empty()) {
    ErrorManager::ClientError(
        "ProcessPurchase: EXCEPTION 1",
        fmt::format("purchasedProduct Exists: {0}, definition Exists: {1}, transactionID: {2}, receipt: {3}",
                    false, false, !purchase.transactionId.empty(), !purchase.receipt.empty()));
    Preferences::Remove(ProcessingUserPurchase);
    // A delivery without a product is taken to be the one asked for. The config check below then
    // decides on it as on the others.
    purchase.productId = PackageId;
  }
  if (!ConfigOf(purchase.productId)) {
    RejectUnrecognized(purchase);
    return;
  }
  // insert reports false when the id is there already, so testing and claiming are one step. The
  // claim is given back where the purchase stays pending: in the catch below, in LeavePending and
  // in OnDestroy.
  if (!InHand().insert(purchase.transactionId).second) {
    ErrorManager::ClientLog("Purchase already in hand", purchase.transactionId);
    return;
  }

  try {
    ErrorManager::ClientLog(fmt::format("ProcessPurchase: PASS. Product: '{0}'", purchase.productId));
    if (purchase.productId != PackageId) AdoptRedelivered(purchase.productId);
    Popups().ProcessingPopup->SetActive(true);
  } catch (const std::exception&) {
    // Left pending, so billing delivers it again.
    InHand().erase(purchase.transactionId);
    ErrorManager::ClientError("ProcessPurchase: EXCEPTION 2",
                              fmt::format("StorePopupsScript Exists: {0}, ProcessingPopup Exists: {1}",
                                          static_cast<bool>(StorePopupsScript),
                                          StorePopupsScript && StorePopupsScript->ProcessingPopup));
    return;
  }
  // Both are set before the request goes out: the callback returns at once unless the step is
  // Processing, and it confirms the purchase stored here.
  PurchasedProduct = purchase;
  step_ = Step::Processing;
  // An offer comes before the store: offer 12 gives "PersonalOffer", and 0 gives the StoreType,
  // such as "LobbyStore".
  const std::string source = PersonalOfferId > 0 ? "PersonalOffer" : StoreType;
  HttpRequestHelper::ProcessPurchase(purchase.transactionId, purchase.receipt, PackageId, source,
                                     PersonalOfferId, {this, &Purchaser::ProcessPurchaseCallBack});
}

void Purchaser::RejectUnrecognized(const Purchase& purchase) {
  ReportFailure(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{0}'", purchase.productId));
  TrackEvent("purchaseFail", purchase.productId, "Unrecognized product");
  Preferences::Remove(ProcessingUserPurchase);
  RunState<Billing>().Confirm(purchase);
  step_ = Step::Idle;
}

// A purchase that billing delivers again, of an earlier run or of another purchaser. The offer number of
// the pending key is its own only when the key names this product.
void Purchaser::AdoptRedelivered(const std::string& productId) {
  if (PackageId.empty()) ErrorManager::ClientLog("Weird PackageId is empty");
  // PackageId and PersonalOfferId go to the server, so both must describe the delivered purchase
  // and not the last one clicked. With "chips5,12" left over, a delivery of chips5 gets offer 12
  // and one of chips9 gets 0.
  PackageId = productId;
  const PendingKey left = PendingKey::Read(LeftPending);
  PersonalOfferId = left.productId == productId ? left.personalOfferId : 0;
}

// Success means an empty status and a text that parses. Before that nothing is credited or
// confirmed, and LeavePending ends the attempt. After it the stages have their own catches, so a
// failure in one does not keep the later ones from running.
void Purchaser::ProcessPurchaseCallBack(const std::string& status, const std::string& text) {
  if (step_ != Step::Processing) return;
  Popups().ProcessingPopup->SetActive(false);
  if (!status.empty() || text.empty()) {
    LeavePending(fmt::format("ProcessPurchaseCallBack Response. status: {}, text:{}", status, text), text);
    return;
  }

  ProcessPurchaseEventResponse reply;
  try {
    reply = ProcessPurchaseEventResponse::FromJson(Json::Parse(text));
  } catch (const std::exception&) {
    // Billing delivers it again, and the server answers as before: the player gets what was paid for.
    LeavePending("ProcessPurchaseCallBack Exception: Failed to parse text into model, text: " + text, text);
    return;
  }

  if (GainsNothing(reply)) {
    // Credited before, and already in the player's figures.
    ErrorManager::ClientLog("Purchase already credited", PurchasedProduct.transactionId);
    RunState<Billing>().Confirm(PurchasedProduct);
    Preferences::Remove(ProcessingUserPurchase);
    step_ = Step::Idle;
    PackageId.clear();
    return;
  }

  bool isBroken = false;
  // Set before the popup is filled, so the purchaser stays busy until FinishedPurchase or
  // CloseFailPopup is called.
  step_ = Step::Showing;
  try {
    ShowCompletedPopup(reply);
  } catch (const std::exception& error) {
    ReportFailure(fmt::format("1. ProcessPurchaseCallBack Exception: {}, text: {}", error.what(), text));
    isBroken = true;
  }
  try {
    PlayerStats::UpdateScore(reply.coins);
    PlayerStats::UpdateVipPoints(reply.vipPoints);
    // newTier counts from 1 and the argument from 0: a newTier of 3 passes 2. With 0 or 1 the call
    // is left out.
    if (reply.newTier - 1 >= 1) PlayerStats::NextTier(reply.newTier - 1);
  } catch (const std::exception& error) {
    ReportFailure(fmt::format("2. ProcessPurchaseCallBack Exception: {}, text: {}", error.what(), text));
    isBroken = true;
  }
  // The word search spares other replies a second parse. A failure in here is only logged, and
  // does not send the player to the splash scene.
  if (Contains(text, "promotions")) {
    try {
      // Named: a loop over a part of a temporary would outlive the temporary.
      const Json parsed = Json::Parse(text);
      for (const Json& promotion : parsed["promotions"].Items()) PlayerStats::AddNewPromotion(promotion);
      if (const Ref<LobbyPromotions> badges = FindAny<LobbyPromotions>()) badges->ShowRunning();
    } catch (const std::exception&) {
      ErrorManager::ClientError("Purchaser exception when parsing promotions", text);
    }
  }
  try {
    Confirm(reply);
  } catch (const std::exception& error) {
    ReportFailure(fmt::format("3. ProcessPurchaseCallBack Exception: {}, text: {}", error.what(), text));
    // The reply has been acted on by now, so the purchase is closed with billing even when Confirm
    // throws. Left pending, it would be delivered again.
    Preferences::Remove(ProcessingUserPurchase);
    RunState<Billing>().Confirm(PurchasedProduct);
  }
  TrackEarlyPurchase(reply.price, text);
  if (isBroken) SceneLoader::LoadSplashScene();
}

// Ends an attempt without confirming it to billing. Giving the transaction back lets a later
// delivery claim it, and the Showing step lets CloseFailPopup return the purchaser to Idle.
void Purchaser::LeavePending(const std::string& details, const std::string& text) {
  InHand().erase(PurchasedProduct.transactionId);
  Popups().FailToProcessPopup->SetActive(true);
  step_ = Step::Showing;
  ReportFailure(details);
  TrackEvent("purchaseFail", PurchasedProduct.productId, text);
  // An offer's purchase keeps its number for the delivery to come: the server grants the offer's promotion
  // by it.
  if (PersonalOfferId > 0) {
    Preferences::SetString(ProcessingUserPurchase, fmt::format("{},{}", PackageId, PersonalOfferId));
  } else {
    Preferences::Remove(ProcessingUserPurchase);
  }
  // Cleared only now, because the key above is built from it.
  PackageId.clear();
}

void Purchaser::ShowCompletedPopup(const ProcessPurchaseEventResponse& reply) {
  StorePopups& popups = Popups();
  // A purchase delivered again may reach the other store: boosts alone are shown as boosts, chips alone as
  // chips, whichever store took them up.
  bool isBoosts = StoreType == "BoostStore";
  if (reply.bingoBoosts > 0 && reply.coins == 0) isBoosts = true;
  if (reply.coins > 0 && reply.bingoBoosts == 0) isBoosts = false;
  if (isBoosts) {
    // Only noted here. StorePopups adds the boosts to the player's own when the popup is closed,
    // whereas ProcessPurchaseCallBack credits the coins itself.
    popups.BoostIncAmount = reply.bingoBoosts;
    CompletedPopup = popups.BoostCompletedPopup;
    CompletedPopup->Child<Text>("Boosts")->SetText(MyLogger::FormatNumPrizePool(reply.bingoBoosts));
  } else {
    CompletedPopup = popups.CompletedPopup;
    CompletedPopup->Child<Text>("Chips")->SetText(MyLogger::FormatNumPrizePool(reply.coins));
  }
  CompletedPopup->SetActive(true);
  CompletedPopup->Child<Text>("VipPoints")->SetText(fmt::format("<size=100>+{}</size> VIP", reply.vipPoints));
  if (reply.newTier >= 1) {
    // at throws for a tier beyond the list, and the callback then treats the result as broken. A
    // newTier of 3 names the entry at index 2.
    const TierConfig& tier = JsonLoader::loadingEngine().TiersConfig.at(reply.newTier - 1);
    CompletedPopup->Child<Text>("TierMessage")
        ->SetText(
            fmt::format("YOU HAVE BEEN PROMOTED TO <color=#FF13BB>{0}</color> TIER", ToUpper(tier.Name)));
  }
}

void Purchaser::Confirm(const ProcessPurchaseEventResponse& reply) {
  // Billing is told first, so a failure in the bookkeeping below cannot hold the confirmation
  // back.
  RunState<Billing>().Confirm(PurchasedProduct);
  const std::string price = fmt::format("{}", reply.price);
  TrackEvent("purchaseSuccess", PurchasedProduct.productId, "", price);
  ErrorManager::ClientLog(
      "Purchase Result",
      fmt::format("Price: {}, CreateDate: {}, Level: {}", price,
                  Preferences::GetString(PlayerPrefsNames::UtcCreateTime), PlayerStats::Current().Level));
  Preferences::SetInt(PlayerPrefsNames::BlastExtraTurns,
                      Preferences::GetInt64(PlayerPrefsNames::BlastExtraTurns) + reply.blastExtraTurns);
  Preferences::Remove(ProcessingUserPurchase);
  PackageId.clear();
}

// Compares calendar dates, not hours: an account made late yesterday that buys early today gives 1
// and the event D1_Purchase. From 2 days on nothing is sent. A failure is raised as an event and
// not thrown, so the callback can finish.
void Purchaser::TrackEarlyPurchase(double price, const std::string& text) {
  const std::string created = Preferences::GetString(PlayerPrefsNames::UtcCreateTime);
  try {
    const std::optional<DateTime> time = Preferences::GetDateTime(PlayerPrefsNames::UtcCreateTime);
    if (!time) throw std::runtime_error("The creation time cannot be read");
    const auto days = std::lround(UtcNow().Date().DaysSince(time->Date()));
    if (days <= 1) {
      TrackEvent(fmt::format("D{}_Purchase", days), PurchasedProduct.productId, "", fmt::format("{}", price));
    }
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(
        eventNames::Err500, {"Failed to track purchases on D0 & D1",
                             fmt::format("3. ProcessPurchaseCallBack Exception: {}, text: {}, createTime: {}",
                                         error.what(), text, created)});
  }
}

void Purchaser::FinishedPurchase() {
  if (CompletedPopup) {
    // Wiped because ShowCompletedPopup writes this text only on a promotion, and the popup is used
    // again.
    CompletedPopup->Child<Text>("TierMessage")->SetText("");
    CompletedPopup->SetActive(false);
  }
  step_ = Step::Idle;
  GetNode()->SetActive(false);
  // StoreClose raises PopupClosed itself, hence the return. Without a StoreLogic on this node the
  // event is raised below, so it goes out once either way.
  if (const Ref<StoreLogic> store = Get<StoreLogic>()) {
    store->StoreClose(PersonalOfferType::Blast);
    return;
  }
  if (const Ref<BoostStoreLogic> store = Get<BoostStoreLogic>()) store->PurchaseFinished();
  EventManager::TriggerEvent(eventNames::PopupClosed);
}

void Purchaser::CloseFailPopup() {
  StorePopups& popups = Popups();
  popups.FailPopup->SetActive(false);
  popups.FailToProcessPopup->SetActive(false);
  // Closing a fail popup must not free a purchaser that is still Buying or Processing.
  if (step_ == Step::Showing) step_ = Step::Idle;
}

// Makes the popups at the first call and keeps them. They have to hang on this node, because
// StorePopups looks for its purchaser on its parent.
StorePopups& Purchaser::Popups() {
  if (!StorePopupsScript) {
    const Ref<Node> popups = Resources().LoadTemplate("Prefabs/StorePopups").Create(GetNode());
    StorePopupsScript = popups->Get<StorePopups>();
  }
  return *StorePopupsScript;
}

void Purchaser::DestroyLoader() {
  Destroy(Loader);
  // Emptied so that OnInitialized can tell that no loader is up.
  Loader = {};
}

void Purchaser::ReportFailure(const std::string& details) {
  EventManager::TriggerEvent(eventNames::Err500, {FailedTitle, details});
}

void Purchaser::TrackEvent(const std::string& eventName, const std::string& productId,
                           const std::string& message, const std::string& price) const {
  // Development builds skip the three tracking services and write only the client log. For offer
  // 12, PersonalOffer is the number 12 in values and the text "12" in texts, which goes to
  // Attribution.
  if (!VersionManager::IsDevelopmentBuild()) {
    Json values = Json::Object({{"ProductId", productId},
                                {"PersonalOfferId", std::to_string(PersonalOfferId)},
                                {"Store", StoreName},
                                {"UserId", PlayerStats::Id()}});
    if (!message.empty()) values.Set("Message", message);
    if (!price.empty()) values.Set("Price", price);
    Json texts = values;
    if (PersonalOfferId > 0) {
      values.Set("PersonalOffer", PersonalOfferId);
      texts.Set("PersonalOffer", std::to_string(PersonalOfferId));
    }
    MyLogger::VexelCustomEvent(eventName, values);
    FacebookEvents::LogCustomEventEvent(eventName, values);
    RunState<Attribution>().TrackEvent(eventName, texts);
  }
  ErrorManager::ClientLog(fmt::format("Purchase Action: {}, {}, {}, {}, {}", eventName, productId, message,
                                      price, PersonalOfferId));
}

}  // namespace lobby
