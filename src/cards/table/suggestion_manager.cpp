/*
 * Shows an advised move with a hand that travels from a bank slot to a player's slot, while that
 * slot and its hand are highlighted. SetCurrentSuggestion stores the move and its two ends; Update
 * shows it after the first delay and repeats it once after the second. The animation checks
 * `IsStopSuggestion` between its waits, because a drag can hide the hint at any time.
 */
#include "cards/table/suggestion_manager.h"

#include "cards/table/drag_handler.h"
#include "cards/table/slot.h"
#include "core/log/error_manager.h"

namespace cards {
namespace {

Ref<Node> SlotHighlightAnim() { return DragHandler::Shared().SlotHighlightAnimation; }
bool IsDragging() { return static_cast<bool>(DragHandler::Shared().itemBeingDragged); }

}  // namespace

REGISTER_COMPONENT(SuggestionManager);

void SuggestionManager::SetCurrentSuggestion(std::optional<SuggestionModel> suggestion) {
  // An empty suggestion only clears the pending one; the ends of the last move stay for a repeat.
  currentSuggestion = suggestion;
  if (!suggestion) return;
  slotIndex = suggestion->to;
  // Slot 7 belongs to hand 7 / 3 = 2, counted from zero.
  endObj = DragHandler::Shared().RightContainers.at(slotIndex / SlotsInHand);
  startPos = Slot::OfBank(suggestion->from)->WorldPosition() + Vec2(100, 0);
}

void SuggestionManager::Update() {
  // CountFrame comes first, so the clock goes on during a drag.
  if (!CountFrame() || IsDragging()) return;
  if (!IsSeenFirstSuggestion && currentSuggestion) {
    // The pending move can go, since the animation works from `startPos`, `endObj` and
    // `slotIndex`.
    currentSuggestion.reset();
    IsSeenFirstSuggestion = true;
    MakeSuggestion();
  } else if (IsSeenFirstSuggestion && IsRepeatDue()) {
    // Stops the clock, so the repeat comes once until a new turn or the switch starts it again.
    IsCounting = false;
    MakeSuggestion();
  }
}

Routine SuggestionManager::StartSuggestionAnimation() {
  if (!IsStopSuggestion) {
    ShowHand();
    HighlightContainer->SetActive(true);
    // Active but parked far away until PointAtSlot brings it to the hand.
    HighlightContainer->SetWorldPosition({5000, 5000});
    co_await Seconds(1);
  }
  if (!IsStopSuggestion) {
    PointAtSlot();
    // Outlasts the hand's move of 1.5 seconds by a quarter of a second.
    co_await Seconds(1.75);
  }
  EndAnimation();
}

void SuggestionManager::PointAtSlot() {
  const Ref<Node> slot = Slot::OfPlayer(slotIndex);
  HighlightContainer->SetParent(endObj, Keep::Local);
  HighlightContainer->SetPosition({});
  if (SlotHighlightAnim()) {
    // The drag keeps it below its own highlight, which is hidden now.
    SlotHighlightAnim()->SetParent(HighlightContainer);
    SlotHighlightAnim()->SetActive(true);
    SlotHighlightAnim()->SetWorldPosition(slot->WorldPosition());
  }
  HandImage->MoveWorldTo(slot->WorldPosition() + Vec2(slot->Size().x - 25, 0), 1.5);
}

void SuggestionManager::EndAnimation() {
  // A drag has hidden the hint already, and the slot's light is now its own.
  if (!IsDragging()) HideSuggestion();
  // HideSuggestion has just set this flag; left set, it would suppress the next hint.
  IsStopSuggestion = false;
}

void SuggestionManager::HideSuggestion() {
  try {
    HighlightContainer->SetActive(false);
    if (SlotHighlightAnim()) SlotHighlightAnim()->SetActive(false);
    FadeHandOut(0.25);
    IsStopSuggestion = true;
  } catch (const std::exception& error) {
    ErrorManager::ClientError(std::string("HideSuggestion error: ") + error.what(),
                              fmt::format("{}{}{}", HighlightContainer ? "" : "HighlightContainer = null, ",
                                          SlotHighlightAnim() ? "" : "SlotHighlightAnim = null, ",
                                          HandImage ? "" : "HandImage = null"));
  }
}

void SuggestionManager::PlayerFinishedDragging(const EventPayload&) {
  TimeSinceTurnStarted = 0;
  IsCounting = false;
  IsStopSuggestion = true;
  currentSuggestion.reset();
  FadeHandOut(0);
}

}  // namespace cards
