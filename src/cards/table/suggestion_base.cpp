/*
 * Runs the clock and the on/off switch behind the hints, and leaves to the derived class what a
 * hint points at. A turn's start resets the clock, and the derived class asks CountFrame and
 * IsRepeatDue when to call MakeSuggestion. That shows the hand or the bubble, depending on the
 * switch. Start subscribes to the drag, turn and game-end events that hide, allow or end the
 * hints.
 */
#include "cards/table/suggestion_base.h"

#include "core/events/table_state.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"

namespace cards {

SuggestionDelays SuggestionDelays::ForLevel(int level) {
  // The bounds are inclusive: level 5 waits 2 seconds and level 6 waits 3. Level 10 gets 4, then
  // 11 for the second hand and 14 for the second bubble.
  const double first = level <= 5 ? 2 : level <= 8 ? 3 : level <= 12 ? 4 : level <= 18 ? 5 : 7;
  return {first, first + 7, first + 10};
}

void SuggestionBase::Declare(Declaration& declare) {
  declare.Field("SuggestionMark", SuggestionMark);
  declare.Field("MarkImages", MarkImages);
  declare.Field("HandImage", HandImage);
  declare.Field("TextBubble", TextBubble);
  declare.Field("HighlightContainer", HighlightContainer);
  declare.Operation("ToggleSuggestions", this, &SuggestionBase::ToggleSuggestions);
}

void SuggestionBase::Start() {
  // Without a stored choice suggestions are on.
  if (!Preferences::Has(PlayerPrefsNames::IsSuggestionsOn)) {
    Preferences::SetInt(PlayerPrefsNames::IsSuggestionsOn, 1);
  }
  ShowSwitch();
  delays_ = SuggestionDelays::ForLevel(PlayerStats::Current().Level);

  EventManager::StartListening(eventNames::StartedDraggingCard, {this, &SuggestionBase::HideSuggestion});
  EventManager::StartListening(eventNames::MoveCardBackToStartPosition,
                               {this, &SuggestionBase::EnableSuggestion});
  EventManager::StartListening(eventNames::FinishedDragging, {this, &SuggestionBase::PlayerFinishedDragging});
  EventManager::StartListening(eventNames::PlayerTimerStart, {this, &SuggestionBase::PlayerTimerStart});
  EventManager::StartListening(eventNames::GameEnded, {this, &SuggestionBase::GameEnded});
}

void SuggestionBase::GameEnded() {
  // The highlights are elsewhere in the scene and would stay lit.
  HideSuggestion();
  GetNode()->Destroy();
}

void SuggestionBase::ShowSwitch() {
  IsSuggestionsOn = Preferences::GetInt(PlayerPrefsNames::IsSuggestionsOn) == 1;
  SuggestionMark->SetSprite(MarkImages.at(IsSuggestionsOn ? 1 : 0));
}

void SuggestionBase::ToggleSuggestions() {
  Preferences::SetInt(PlayerPrefsNames::IsSuggestionsOn, IsSuggestionsOn ? 0 : 1);
  // Reads the stored value back, so that flag, picture and preference agree before the flag is
  // tested below.
  ShowSwitch();
  if (IsSuggestionsOn && TableState::Current().IsPlayerTurn && startPos != Vec2()) {
    MakeSuggestion();
    // The clock may have stopped after the repeat; it runs again from zero, so another repeat can
    // follow.
    IsCounting = true;
    TimeSinceTurnStarted = 0;
  }
  HttpRequestHelper::ToggleSuggestions();
}

void SuggestionBase::PlayerTimerStart() {
  TimeSinceTurnStarted = 0;
  IsCounting = true;
  IsSeenFirstSuggestion = false;
  IsStopSuggestion = false;
}

bool SuggestionBase::CountFrame() {
  if (!IsCounting) return false;
  // Time also passes outside the player's turn; only the answer depends on whose turn it is.
  TimeSinceTurnStarted += FrameTime;
  return TimeSinceTurnStarted > delays_.TimeUntilShowFirstSuggestion && TableState::Current().IsPlayerTurn;
}

bool SuggestionBase::IsRepeatDue() const {
  return TimeSinceTurnStarted >
         (IsSuggestionsOn ? delays_.TimeUntilShowSecondSuggestion : delays_.TimeUntilShowSecondBubble);
}

void SuggestionBase::MakeSuggestion() { Run(IsSuggestionsOn ? StartSuggestionAnimation() : ShowBubble()); }

Routine SuggestionBase::ShowBubble() {
  co_await TextBubble->ScaleTo(1, 0.5);
  // The bubble has finished growing by now and stays for two seconds.
  co_await Seconds(2);
  TextBubble->ScaleTo(0, 0.5);
}

void SuggestionBase::ShowHand() {
  // A move left over from an earlier hint would pull the hand away from `startPos`.
  KillTweensOf(HandImage);
  HandImage->SetWorldPosition(startPos);
  KillTweensOf(HandImage->Get<Image>());
  HandImage->Get<Image>()->FadeTo(1, 0.5);
}

void SuggestionBase::FadeHandOut(double seconds) {
  KillTweensOf(HandImage->Get<Image>());
  HandImage->Get<Image>()->FadeTo(0, seconds);
}

}  // namespace cards
