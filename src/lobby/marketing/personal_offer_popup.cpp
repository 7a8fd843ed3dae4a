/*
 * Runs one personal offer's popup from filling its texts to removing its art. Init copies the
 * offer in and must come before Start, which uses the id and cooldown to pick a design, resume or
 * begin the countdown and report the impression. The preferences under OfferKeys carry design,
 * counters and times from one showing to the next, and IsOfferDue reads the same keys to decide on
 * later showings. A purchase ends the countdown early and closes the popup; closing a Regular
 * offer unbought asks for a Blast offer instead.
 */
#include "lobby/marketing/personal_offer_popup.h"

#include "core/assets/marketing_assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_stats.h"
#include "core/ui/loader.h"
#include "lobby/marketing/personal_offers_manager.h"

namespace lobby {
namespace {

constexpr auto CountDownFormat = "<COLOR=#FEFF00><size=120>{0}</size></color>";

const PersonalOfferConfig& Config() { return JsonLoader::loadingEngine().PersonalOfferConfigs; }

// A font that fails to load leaves the text with the one it has. The text itself is not checked
// for null, unlike in FillFormat.
void UseFont(const Ref<Text>& text, std::string_view font) {
  if (const Font loaded = Resources().LoadFont(fmt::format("Fonts/{}", font))) text->SetFont(loaded);
}

// The text's own content is the format, with one place.
void FillFormat(const Ref<Text>& text, const std::string& value) {
  // Filling uses the format up: "Buy {}" turns into "Buy 4.99", and a second call would find no
  // place left for its value. Each text is therefore filled once per popup.
  if (text) text->SetText(fmt::format(fmt::runtime(text->GetText()), value));
}

std::string Number(double value) { return fmt::format("{}", value); }

}  // namespace

REGISTER_COMPONENT(PersonalOfferPopup);

void PersonalOfferPopup::Declare(Declaration& declare) {
  using Popup = PersonalOfferPopup;
  declare.Field("BackgroundsContainer", BackgroundsContainer);
  declare.Field("Coins", Coins);
  declare.Field("Price", Price);
  declare.Field("CoinsPrefix", CoinsPrefix);
  declare.Field("CoinsSuffix", CoinsSuffix);
  declare.Field("VipPoints", VipPoints);
  declare.Field("CountDownText", CountDownText);
  declare.Field("CountDownTimer", CountDownTimer);
  declare.Field("MultiplierSection", MultiplierSection);
  declare.Field("MultiplierText", MultiplierText);
  declare.Field("MultiplierText2", MultiplierText2);
  declare.Field("MultiplierSecondaryText", MultiplierSecondaryText);
  declare.Field("BlastExtraTurns", BlastExtraTurns);
  declare.Field("PromotionSection", PromotionSection);
  declare.Field("PromotionImage", PromotionImage);
  declare.Field("PromotionText", PromotionText);
  declare.Field("Purchaser", Purchaser);
  declare.Operation("Buy", this, &Popup::Buy);
  // Close starts the way out and Destroy finishes it; they are separate operations so that the
  // closing animation can play in between.
  declare.Operation("Close", this, &Popup::Close);
  declare.Operation("Destroy", this, &Popup::Destroy);
}

// Copies the offer, so the popup keeps its own data even if the manager's list is replaced while
// it is open. Texts and sections tested for null here are optional in the art.
void PersonalOfferPopup::Init(const PersonalOfferModel& po, std::string origin) {
  data = po;
  Origin = std::move(origin);
  Id = po.Id;
  BundleName = po.AssetBundleName;

  std::string coins = MyLogger::FormatNumBalance(po.Coins);
  if (!CoinsPrefix.empty()) coins = CoinsPrefix + coins;
  if (!CoinsSuffix.empty()) coins += CoinsSuffix;
  Coins->SetText(coins);
  UseFont(Coins, "ImpactRegularPOChips");
  UseFont(Price, "EllipsoideogramButton");
  FillFormat(Price, Number(po.Price));
  FillFormat(VipPoints, MyLogger::FormatNumBalance(po.VipPoints));

  // The badge needs both the server's flag and a title; otherwise its section is hidden and its
  // texts stay untouched.
  const bool isBadge = po.IsShowBadge && !po.MultiplierTitle.empty();
  if (MultiplierSection) MultiplierSection->SetActive(isBadge);
  if (isBadge) {
    MultiplierText->SetText(po.MultiplierTitle);
    UseFont(MultiplierText, "KOMIKAX");
    if (MultiplierText2) {
      MultiplierText2->SetText(po.MultiplierTitle);
      UseFont(MultiplierText2, "KOMIKAX2");
    }
    if (MultiplierSecondaryText) MultiplierSecondaryText->SetText(po.MultiplierText);
  }

  if (po.PromotionBonus && PromotionSection) {
    PromotionSection->SetActive(true);
    // The picture's name is the type followed directly by the multiplier, so type "Extra" with 2
    // loads "Shared/Promotions/Extra2".
    PromotionImage->SetSprite(Resources().LoadSprite(
        fmt::format("Shared/Promotions/{}{}", po.PromotionBonus->Type, po.PromotionBonus->Multiplier)));
    FillFormat(PromotionText, std::to_string(po.PromotionBonus->Duration));
  } else if (PromotionSection) {
    PromotionSection->SetActive(false);
  }
  if (BlastExtraTurns) {
    // The whole node is switched, so an offer without extra turns does not show the unfilled
    // format.
    BlastExtraTurns->GetNode()->SetActive(po.BlastExtraTurns > 0);
    if (po.BlastExtraTurns > 0) FillFormat(BlastExtraTurns, std::to_string(po.BlastExtraTurns));
  }
}

// The impression is posted last because GetData reads the design, session number, impression
// count, stored first timer and running timer that the steps before it set.
void PersonalOfferPopup::Start() {
  const OfferKeys keys(Id);
  const DateTime now = LocalNow();
  ChooseBackground(keys, now);
  // The first cycle is number 1; IsOfferDue raises the stored number when a cycle is wound up.
  if (!Preferences::Has(keys.Session())) Preferences::SetInt(keys.Session(), 1);
  SessionId = Preferences::GetInt(keys.Session(), 1);
  StartCountdown(keys, now);

  for (int i = 0; i < BackgroundsContainer->ChildCount(); ++i)
    BackgroundsContainer->ChildAt(i)->SetActive(i == SelectedBackground);
  if (CountDownTimer) CountDownTimer->JustCount(RemainingTime);
  Preferences::SetInt(keys.Impression(), Impression);
  Post("Impression");
}

void PersonalOfferPopup::ChooseBackground(const OfferKeys& keys, DateTime now) {
  const int backgrounds = BackgroundsContainer->ChildCount();
  // A stored design means this cycle has been shown before, so the impression count goes on.
  // Without one the design is drawn at random and counting restarts at 1.
  if (Preferences::Has(keys.SelectedBackground())) {
    SelectedBackground =
        NextBackground(Preferences::GetInt(keys.SelectedBackground()),
                       Preferences::GetInt(keys.SelectedBackgroundDay()), now.Day(), backgrounds);
    Impression = Preferences::GetInt(keys.Impression()) + 1;
  } else {
    SelectedBackground = Random().Int(0, backgrounds);
    Impression = 1;
  }
  Preferences::SetInt(keys.SelectedBackground(), SelectedBackground);
  Preferences::SetInt(keys.SelectedBackgroundDay(), now.Day());
}

void PersonalOfferPopup::StartCountdown(const OfferKeys& keys, DateTime now) {
  // A stored end means the countdown is already running: reopening the popup continues it and
  // leaves the cooldowns as they were.
  if (const auto expireAt = Preferences::GetDateTime(keys.ExpireAt())) {
    RemainingTime = static_cast<int>(expireAt->SecondsSince(now));
    return;
  }
  RemainingTime = FirstCountdownSeconds(Config().TimerMin, Config().TimerMax, Random());
  // Both pauses count from the countdown's end, not from now. Starting at 12:00 with 1800 seconds,
  // an offer cooldown of 2 hours and a global one of 1, the offer expires at 12:30, cools until
  // 14:30 and holds back new offers until 13:30.
  const DateTime expireAt = now.AddSeconds(RemainingTime);
  Preferences::SetDateTime(keys.ExpireAt(), expireAt);
  Preferences::SetDateTime(keys.CooldownEndTime(), expireAt.AddHours(data.Cooldown));
  // Kept apart from the end time so that later showings in the cycle can still report the
  // countdown's first length.
  Preferences::SetInt(keys.InitialTimer(), RemainingTime);
  Preferences::SetDateTime(OfferKeys::GlobalCooldownEndTime(), expireAt.AddHours(Config().Cooldown));
}

void PersonalOfferPopup::Update() {
  if (CountDownTimer && CountDownText)
    CountDownText->SetText(fmt::format(fmt::runtime(CountDownFormat), CountDownTimer->RemainingTime()));
}

void PersonalOfferPopup::UserPurchased() {
  // The listeners go first, or the next PopupClosed event would count as another purchase.
  Canceled();
  Post("Buy");
  const OfferKeys keys(Id);
  const DateTime now = LocalNow();
  // Ending the countdown now makes IsOfferDue treat a Regular offer as expired, so it waits for
  // the purchase cooldown written next.
  Preferences::SetDateTime(keys.ExpireAt(), now);
  Preferences::SetDateTime(keys.CooldownEndTime(), now.AddHours(data.PurchaseCooldown));
  Preferences::SetDateTime(OfferKeys::GlobalCooldownEndTime(), now.AddHours(Config().Cooldown));
  // Must be set before Close, which would otherwise follow a bought Regular offer with a Blast
  // one.
  IsPurchased = true;
  Close();
}

// Also the answer to a failed purchase: only the listeners are dropped, and the popup stays open.
void PersonalOfferPopup::Canceled() {
  EventManager::StopListening(eventNames::PopupClosed, this);
  EventManager::StopListening(eventNames::Err500, this);
}

void PersonalOfferPopup::Close() {
  // A second tap during the animation would trigger it again and ask for another Blast offer.
  if (isClosing_) return;
  isClosing_ = true;
  // Besides stopping taps, this tells ShowByType that the popup is on its way out, so it is not
  // brought to the front as an open one.
  GetNode()->SetTakesTouches(false);
  if (const Ref<Animator> animator = GetNode()->Get<Animator>()) {
    animator->SetTrigger("Out");
  } else {
    Destroy();
  }
  // Only Regular offers lead on to another, so closing a Blast popup ends the chain.
  if (!IsPurchased && data.Type == PersonalOfferType::Regular)
    PersonalOffersManager::Show("PersonalOffer", PersonalOfferType::Blast);
}

void PersonalOfferPopup::Destroy() {
  MarketingAssetsManager::Instance()->Unload(BundleName, MarketingBannerTypes::personaloffers);
  // The manager's list holds its own handle to the unloaded bundle. Emptying it makes OpenBundle
  // load the art again next time instead of returning the old handle.
  for (PersonalOfferModel& offer : PersonalOffersManager::PersonalOffersList()) {
    if (offer.Id == Id) offer.AssetBundle = {};
  }
  platform::Destroy(GetNode());
}

void PersonalOfferPopup::Post(const std::string& type) {
  HttpRequestHelper::PersonalOfferTracking(GetData(type));
}

// The design is reported counting from 1 while SelectedBackground counts from 0; a missing
// promotion is reported as 0, and so is the remaining time when the art has no timer.
PersonalOfferTrackingModel PersonalOfferPopup::GetData(const std::string& type) {
  const PlayerStats& player = PlayerStats::Current();
  const double timer = CountDownTimer ? CountDownTimer->RemainingSeconds() : 0;
  ErrorManager::ClientLog("PersonalOffer " + type, std::to_string(Id));
  return {.userId = PlayerStats::Id(),
          .sessionId = SessionId,
          .personalOfferId = Id,
          .impression = Impression,
          .price = data.Price,
          .quantity = data.Coins,
          .multiplier = data.Multiplier,
          .level = player.Level,
          .tier = player.Tier.Index,
          .balance = player.Balance,
          .timer = TrackedMinutes(timer),
          .initialTimer = TrackedMinutes(Preferences::GetInt(OfferKeys(Id).InitialTimer())),
          .design = SelectedBackground + 1,
          .promotionId = data.PromotionBonus ? data.PromotionBonus->Id : 0,
          .origin = Origin,
          .type = type};
}

}  // namespace lobby
