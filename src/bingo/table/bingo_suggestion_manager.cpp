/*
 * Lets a hand show the advised ball's way from its slot to its square, or to the boost bar when no
 * square is open. `SetCurrentSuggestion` works out both ends, `Update` decides when to show them,
 * and `StartSuggestionAnimation` plays the hand and highlight. `IsStopSuggestion` and `TurnIndex`
 * are shared by all of these, so that a take by the player cuts short an animation that is still
 * waiting.
 */
#include "bingo/table/bingo_suggestion_manager.h"

#include "bingo/table/bingo_drag_handler.h"
#include "bingo/table/bingo_game_objects.h"
#include "core/log/error_manager.h"

namespace bingo {
namespace {

constexpr double RepeatSeconds = 7;
constexpr Vec2 OutOfSight{5000, 5000};

}  // namespace

REGISTER_COMPONENT(BingoSuggestionManager);

void BingoSuggestionManager::Declare(Declaration& declare) {
  SuggestionBase::Declare(declare);
  declare.Field("PlayerSquares", PlayerSquares);
  declare.Field("BoostBar", BoostBar);
}

void BingoSuggestionManager::SetCurrentSuggestion(std::optional<BingoSuggestionModel> suggestion) {
  // Clearing leaves the end point and `IsShowHighlight` untouched. `Update` relies on that when it
  // clears the suggestion just before showing it, and so do the repeats.
  if (suggestion) {
    startPos = Find(CenterSlotName + std::to_string(suggestion->from))->WorldPosition() + Vec2{100, -50};
    const Ref<BingoSquare> square = OpenSquare(PlayerSquares, suggestion->ball);
    IsShowHighlight = static_cast<bool>(square);
    EndObj = square ? square->GetNode() : BoostBar;
  }
  CurrentSuggestion = suggestion;
  PlayerTimerStart();
}

void BingoSuggestionManager::Update() {
  if (!CountFrame() || BingoDragHandler::Shared().itemBeingDragged) return;

  if (!IsSeenFirstSuggestion) {
    if (!CurrentSuggestion) return;
    SetCurrentSuggestion(std::nullopt);
    IsSeenFirstSuggestion = true;
    MakeSuggestion();
  } else if (IsRepeatDue()) {
    // `HideSuggestion` left this true after the last showing, and with it the animation would skip
    // straight to hiding.
    IsStopSuggestion = false;
    MakeSuggestion();
    // Subtracted, not set to zero, so that the excess counts towards the next repeat: 7.5 becomes
    // 0.5.
    TimeSinceTurnStarted -= RepeatSeconds;
  }
}

Routine BingoSuggestionManager::StartSuggestionAnimation() {
  // Remembered before the wait. A take in the meantime raises `TurnIndex`, and the hand then no
  // longer sets off for a ball that is gone.
  const int ShowingTurnIndex = TurnIndex;
  if (!IsStopSuggestion) {
    ShowHand();
    if (IsShowHighlight) {
      HighlightContainer->SetActive(true);
      // Active but off the table for the first second, until it is placed on the square below.
      HighlightContainer->SetWorldPosition(OutOfSight);
    }
    co_await Seconds(1);
  }
  if (!IsStopSuggestion && TurnIndex == ShowingTurnIndex) {
    if (IsShowHighlight) {
      HighlightContainer->SetParent(EndObj, Keep::Local);
      HighlightContainer->SetPosition({});
    }
    HandImage->MoveWorldTo(EndObj->WorldPosition() + Vec2{EndObj->Size().x - 25, -50}, 1.5);
    co_await Seconds(1.75);
  }
  HideSuggestion();
}

void BingoSuggestionManager::HideSuggestion() {
  try {
    HighlightContainer->SetActive(false);
    FadeHandOut(0.25);
    IsStopSuggestion = true;
  } catch (const std::exception& error) {
    ErrorManager::ClientError(fmt::format("Bingo HideSuggestion error: {}", error.what()),
                              fmt::format("{}{}", HighlightContainer ? "" : "HighlightContainer = null, ",
                                          HandImage ? "" : "HandImage = null"));
  }
}

void BingoSuggestionManager::EnableSuggestion() {
  IsStopSuggestion = false;
  IsCounting = true;
}

void BingoSuggestionManager::PlayerFinishedDragging(const EventPayload&) {
  SetCurrentSuggestion(std::nullopt);
  HighlightContainer->SetActive(false);
  FadeHandOut(0);
  ++TurnIndex;
}

}  // namespace bingo
