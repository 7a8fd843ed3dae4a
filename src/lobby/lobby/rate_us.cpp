/*
 * Decides when to ask for a rating and runs the popup that asks. GameStarted and GameEnded keep
 * counters in the stored preferences, which IsNeedToShow weighs against the configuration. Once
 * shown, the popup restarts those counters, then a star click leads to the store page or the
 * feedback page, and one of three buttons closes it. Window holds the page reached, isLeaving_
 * blocks input after the closing click, and CurrentRateUsModel gathers the answers that each
 * report sends.
 */
#include "lobby/lobby/rate_us.h"

#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/stored_time.h"
#include "core/sound/sound_manager.h"
#include "lobby/lobby/web_pages.h"

namespace lobby {
namespace {

using PlayerPrefsNames::RateUsDaysCooldown;
using PlayerPrefsNames::RateUsGamesCooldown;
using PlayerPrefsNames::RateUsLastSeen;
using PlayerPrefsNames::SessionWinStreak;

constexpr int MostStars = 5;
constexpr double OutOfSight = 3000;

const RateUsConfig& Config() { return JsonLoader::loadingEngine().RateUsConfigs; }

void StartCooldowns(int games, int days) {
  Preferences::SetInt(RateUsGamesCooldown, games);
  Preferences::SetInt(RateUsDaysCooldown, days);
  Preferences::SetDateTime(RateUsLastSeen, LocalNow());
}

}  // namespace

REGISTER_COMPONENT(Star);
REGISTER_COMPONENT(RateUs);

void Star::Declare(Declaration& declare) {
  declare.Field("StarOn", StarOn);
  declare.Field("StarOff", StarOff);
  declare.Field("StarHighlight", StarHighlight);
}

void Star::Show(bool isOn) {
  StarOn->SetActive(isOn);
  StarOff->SetActive(!isOn);
  StarHighlight->SetActive(false);
}

bool RateUs::IsNeedToShow() {
  const PlayerStats& player = PlayerStats::Current();
  if (player.IsProvidedRatings || player.Level < Config().MinimumUserLevel) return false;
  // Without a stored time there is nothing to count days from. NewUser stores the present time
  // with cooldowns of zero, so the first request depends only on the streak and the bundle.
  if (!Preferences::GetDateTime(RateUsLastSeen)) NewUser();

  return LocalNow().DaysSince(StoredTime(RateUsLastSeen)) >= Preferences::GetInt(RateUsDaysCooldown) &&
         Preferences::GetInt(RateUsGamesCooldown) <= 0 &&
         Preferences::GetInt(SessionWinStreak) >= Config().NeededWinStreak &&
         AssetsManager::IsBundleReady(AssetsNames::rateus);
}

void RateUs::GameStarted() {
  // May fall below zero once the cooldown has passed; IsNeedToShow accepts zero and anything less.
  Preferences::SetInt(RateUsGamesCooldown, Preferences::GetInt64(RateUsGamesCooldown) - 1);
}

void RateUs::GameEnded(bool isWon) {
  // A single lost game sets the streak back to zero.
  Preferences::SetInt(SessionWinStreak, isWon ? Preferences::GetInt64(SessionWinStreak) + 1 : 0);
}

void RateUs::NewUser() { StartCooldowns(0, 0); }

void RateUs::RestartCounters() {
  Preferences::SetInt(SessionWinStreak, 0);
  StartCooldowns(Config().GamesCooldown, Config().DaysCooldown);
}

void RateUs::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("Stars", Stars);
  declare.Field("StarsAnimation", StarsAnimation);
  declare.Field("StarsPopup", StarsPopup);
  declare.Field("RateNowPopup", RateNowPopup);
  declare.Field("FeedbackPopup", FeedbackPopup);
  declare.Field("Prize", Prize);
  declare.Field("Prizes", Prizes);
  declare.Field("FeedbackInput", FeedbackInput);
  declare.Field("CoinsAnimation", CoinsAnimation);
  declare.Operation("StarClicked", this, &RateUs::StarClicked);
  declare.Operation("RateNow", this, &RateUs::RateNow);
  declare.Operation("Feedback", this, &RateUs::Feedback);
  declare.Operation("NotNow", this, &RateUs::NotNow);
}

void RateUs::Start() {
  ErrorManager::ClientLog("RateUs Shown");
  Run(Appear());
  Report(NotShown);
  Window = StarsPage;
  // Done on showing and not on closing, so the cooldowns hold even if the player quits with the
  // popup open.
  RestartCounters();
  ShowPrize();
}

void RateUs::StarClicked(int num) {
  // Only the first choice of stars counts: it moves Window past StarsPage, so further clicks
  // during the half-second before the page turns are ignored.
  if (Window > StarsPage || isLeaving_) return;
  ErrorManager::ClientLog("RateUs StarClicked", fmt::format("Num of stars: {}", num));
  const bool isDelighted = num == MostStars;
  Window = isDelighted ? RateNowPage : FeedbackPage;
  // Overwrites the day cooldown that RestartCounters stored in Start; the game cooldown stays as
  // it was.
  if (!isDelighted) Preferences::SetInt(RateUsDaysCooldown, Config().CooldownAfterNegativeRating);

  // The animation goes before the stars are set, so that it no longer plays over the chosen
  // number. Appear checks for its absence.
  StarsAnimation->Remove();
  // With num 3, the stars at 0, 1 and 2 light up and those at 3 and 4 go dark.
  for (int i = 0; i < std::ssize(Stars); ++i) i < num ? Stars[i]->On() : Stars[i]->Off();
  Run(TurnTo(isDelighted ? RateNowPopup : FeedbackPopup));

  CurrentRateUsModel.stars = num;
  Report(StarsPage);
}

void RateUs::RateNow() {
  // The exchange lets the first closing button through and turns back every later click, on this
  // button or another.
  if (std::exchange(isLeaving_, true)) return;
  ErrorManager::ClientLog("RateUs RateNow Clicked");
  Window = StoreOpened;
  CurrentRateUsModel.rateUsClicked = true;
  // From now on IsNeedToShow returns false for this player, whatever the counters say.
  PlayerStats::Current().IsProvidedRatings = true;
  Report(RateNowPage);
  OpenStorePage();
  Run(CelebrateAndLeave());
}

void RateUs::Feedback() {
  if (std::exchange(isLeaving_, true)) return;
  ErrorManager::ClientLog("RateUs Feedback Clicked", "FeedbackInput.text: " + FeedbackInput->GetText());
  Window = FeedbackSent;
  CurrentRateUsModel.feedback = FeedbackInput->GetText();
  Report(FeedbackPage);
  FlyAway(0.5);
}

void RateUs::NotNow() {
  if (std::exchange(isLeaving_, true)) return;
  ErrorManager::ClientLog("RateUs NotNow Clicked", fmt::format("Window: {}", static_cast<int>(Window)));
  FlyAway(1);
  CurrentRateUsModel.notNow = true;
  // Sends the page on which the player declined: 1 for the stars, 2 for the rating page, 3 for the
  // feedback page.
  Report(Window);
}

// Picks the last row that the player's level reaches, which needs rows sorted by rising FromLevel.
// With rows from 1, 10 and 20, level 12 sets the first sprite, then the second, and stops at the
// third. Below the first row the sprite stays as it is.
void RateUs::ShowPrize() {
  const std::vector<RateUsBonus>& rows = Config().Bonuses;
  for (size_t row = 0; row < std::min(rows.size(), Prizes.size()); ++row) {
    if (PlayerStats::Current().Level < rows[row].FromLevel) break;
    Prize->SetSprite(Prizes[row]);
  }
}

// The model is kept between calls, so a later report still carries the stars chosen earlier.
void RateUs::Report(Step from) {
  CurrentRateUsModel.window = from;
  HttpRequestHelper::RateUs(CurrentRateUsModel);
}

Routine RateUs::Appear() {
  GetNode()->SetPosition({});
  Overlay->SetAlpha(0);
  Overlay->FadeTo(0.75, 1);
  StarsPopup->SetScale(0);
  co_await StarsPopup->ScaleTo(1, 1);
  // A quick player has chosen a star by now.
  if (StarsAnimation) StarsAnimation->SetEnabled(true);
}

Routine RateUs::TurnTo(Ref<Node> page) {
  co_await Seconds(0.5);
  page->SetPosition({0, -OutOfSight});
  page->SetActive(true);
  // Not awaited: the new page rises from below while the stars page leaves upwards, both in one
  // second.
  page->MoveTo({}, 1);
  co_await StarsPopup->MoveYTo(OutOfSight, 1);
  StarsPopup->Destroy();
}

Routine RateUs::CelebrateAndLeave() {
  co_await Seconds(0.5);
  CoinsAnimation->SetActive(true);
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);

  co_await Seconds(0.75);
  EventManager::TriggerEvent(eventNames::RateUsClosed);
  GetNode()->MoveYTo(-OutOfSight, 1);

  // Keeps the node for three seconds from the start of its one-second slide, so it is destroyed
  // well after it has left the screen.
  co_await Seconds(3);
  GetNode()->Destroy();
}

void RateUs::FlyAway(double seconds) {
  GetNode()->MoveYTo(OutOfSight, seconds).OnComplete({this, [this] { GetNode()->Destroy(); }});
  // Raised as the popup starts to move, so listeners do not wait for the animation to end.
  EventManager::TriggerEvent(eventNames::RateUsClosed);
}

}  // namespace lobby
