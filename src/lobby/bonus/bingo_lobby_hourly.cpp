/*
 * Adds to the shared countdown a ring, a rotating label and the show after a collect. While the
 * countdown runs, the base class calls UpdateUI each frame, which fills the ring and changes the
 * caption every 2.5 seconds. Collect only passes the request to HourlyHandler; the visible result
 * follows when HourlyBonusCollected is raised. That event also reaches the base class, which
 * starts the next countdown.
 */
#include "lobby/bonus/bingo_lobby_hourly.h"

#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "core/ui/timer.h"
#include "lobby/bonus/bonus_rules.h"
#include "lobby/bonus/due_times.h"
#include "lobby/bonus/hourly_collector.h"
#include "lobby/bonus/shown_balance.h"
#include "lobby/bonus/wildo_bonus.h"

namespace lobby {

REGISTER_COMPONENT(BingoLobbyHourly);

void BingoLobbyHourly::Declare(Declaration& declare) {
  BingoLobbyBonus::Declare(declare);
  declare.Field("Prize", Prize);
  declare.Field("WildoImage", WildoImage);
  declare.Field("Progress", Progress);
  declare.Field("HourlyHandler", HourlyHandler);
  declare.Operation("Collect", this, &BingoLobbyHourly::Collect);
}

void BingoLobbyHourly::Start() {
  // Without a stored end time, which the next login writes, the bonus is offered and the server decides.
  try {
    if (!Init(eventNames::HourlyBonusReady, eventNames::HourlyBonusCollected, HourlyEndKey)) return;
    BonusTimer->Init(eventNames::HourlyTimerTick);
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Hourly timer has no stored time", error.what());
    BonusTimer->JustCount(0);
  }
  WildoImage->SetEnabled(HourlyHandler->IsSuperBonusTime);
  EventManager::StartListening(eventNames::HourlyBonusCollected,
                               {this, &BingoLobbyHourly::HourlyBonusCollected});
  // Draws the ring once at the start, even if the countdown is already over and Update will not
  // call this.
  UpdateUI();
}

void BingoLobbyHourly::OnFocus(bool hasFocus) {
  // Coming back to the app renews a running countdown; a finished one is left alone.
  if (hasFocus && BonusTimer->IsCounting()) BonusTimer->StartCountDown();
}

void BingoLobbyHourly::Collect() {
  // Noted before the request, because by the time of the collected event IsSuperBonusTime may
  // already describe the next bonus.
  ShowWildoAnimation = HourlyHandler->IsSuperBonusTime;
  HourlyHandler->Collect();
}

void BingoLobbyHourly::Open() {
  State = Caption::Amount;
  // A full switch time makes the next UpdateUI change the caption at once instead of waiting up to
  // 2.5 seconds.
  SwitchTimer = SwitchTime;
}

void BingoLobbyHourly::BonusIsReady() { MyLogger::Debug("Inside Derived BonusIsReady"); }

void BingoLobbyHourly::UpdateUI() {
  Progress->SetFill(HourlyRingFill(PlayerStats::Current().HourlyBonusCount, BonusTimer->FillAmount()));
  SwitchTimer += FrameTime;
  if (SwitchTimer < SwitchTime) return;
  SwitchTimer = 0;
  ShowNextCaption();
}

// State holds the caption to show now, and ShowPrize replaces it with the one to follow. Normally
// the order is amount, free chips, countdown and amount again; at Wildo time "WILDO BONUS" and the
// countdown alternate.
void BingoLobbyHourly::ShowNextCaption() {
  // Only the transparency changes, as the base class keeps writing the remaining time into this
  // text.
  TB_Info->SetAlpha(State == Caption::Countdown ? 1 : 0);
  if (State == Caption::FreeChips) {
    ShowPrize("FREE CHIPS", 55, Caption::Countdown);
  } else if (State == Caption::Countdown) {
    // The empty text leaves the place to the countdown, so the font size is simply kept.
    ShowPrize("", Prize->FontSize(), Caption::Amount);
  } else if (HourlyHandler->IsSuperBonusTime) {
    ShowPrize("WILDO BONUS", 50, Caption::Countdown);
  } else {
    ShowPrize(MyLogger::FormatNumBuyIn(HourlyHandler->CurrentBonusAmount()), 80, Caption::FreeChips);
  }
}

void BingoLobbyHourly::ShowPrize(std::string text, double fontSize, Caption next) {
  Prize->SetText(std::move(text));
  Prize->SetFontSize(fontSize);
  State = next;
}

void BingoLobbyHourly::HourlyBonusCollected() {
  if (ShowWildoAnimation) {
    WildoBonus::Show(HourlyHandler->LastBonusAmount);
  } else {
    Run(PlayWinCoinsAnimation());
  }
  WildoImage->SetEnabled(HourlyHandler->IsSuperBonusTime);
  // The present caption stays for another 2.5 seconds, then the new countdown appears.
  State = Caption::Countdown;
  SwitchTimer = 0;
}

Routine BingoLobbyHourly::PlayWinCoinsAnimation() {
  const Ref<Node> coins = Resources().LoadTemplate("Prefabs/CoinsAnimation540").Create(GetNode());
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  co_await Seconds(2);
  // The balance starts to rise two seconds into the coins, which stay for one second more.
  CountBalanceUp();
  co_await Seconds(1);
  Destroy(coins);
}

}  // namespace lobby
