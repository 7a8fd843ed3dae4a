/*
 * Shows a hand gliding from a card to its slot, with a highlight over the target. Both public
 * calls end in Point, a coroutine that repeats the gesture and ends each pass through
 * HideSuggestion. It polls `IsPlayHandAnimation` between its waits, so whoever stops the hand
 * clears that flag first. HideSuggestion also answers the event that a drag has begun.
 */
#include "cards/tutorial/hand_pointer_helper.h"

#include "cards/table/drag_handler.h"
#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"

namespace cards {
namespace {

std::string Exists(const Ref<Object>& object) { return BoolText(static_cast<bool>(object)); }

}  // namespace

REGISTER_COMPONENT(HandPointerHelper);

void HandPointerHelper::Declare(Declaration& declare) {
  declare.Field("HandPointer", HandPointer);
  declare.Field("HandPointerImage", HandPointerImage);
  declare.Field("HighlightContainer", HighlightContainer);
  declare.Field("SlotHighlightObj", SlotHighlightObj);
  declare.Field("From", From);
  declare.Field("To", To);
}

void HandPointerHelper::Start() {
  EventManager::StartListening(eventNames::TutorialStartedDrag, {this, &HandPointerHelper::HideSuggestion});
}

void HandPointerHelper::HandPointerAnimation(int count) { Run(Point(count)); }

void HandPointerHelper::HandPointerAnimation(const Ref<Node>& from, const Ref<Node>& to, int count) {
  From = from;
  To = to;
  HandPointerAnimation(count);
}

Routine HandPointerHelper::Point(int count) {
  const Ref<Node> hand = HandPointerImage->GetNode();
  // Both ends are read once, before the first pass, so a card or slot that moves later does not
  // bend the path.
  const Vec2 start = From->WorldPosition() + Vec2(100, 0);
  const Vec2 end = To->WorldPosition() + Vec2(50, 0);
  for (int pass = 0; pass < count; ++pass) {
    if (!IsPlayHandAnimation) co_return HideSuggestion();
    hand->SetWorldPosition(start);
    HandPointerImage->FadeTo(1, 0.5);
    HighlightContainer->SetActive(true);
    // Active but parked far off for the first second, until HighlightTarget puts it at the target.
    HighlightContainer->SetWorldPosition({5000, 5000});
    co_await Seconds(1);

    // Asked again because the player may have answered during the second just waited.
    if (!IsPlayHandAnimation) co_return HideSuggestion();
    HighlightTarget();
    hand->MoveWorldTo(end, 1.5);
    // The slide takes 1.5 seconds, so the hand rests on the slot for the last 0.25.
    co_await Seconds(1.75);

    HideSuggestion();
    co_await Seconds(0.5);
  }
}

void HandPointerHelper::HighlightTarget() {
  HighlightContainer->SetParent(To->Parent(), Keep::Local);
  HighlightContainer->SetPosition({});
  if (!SlotHighlightObj) return;
  SlotHighlightObj->SetParent(To, Keep::Local);
  SlotHighlightObj->SetPosition({});
  // Built once and kept. While the bundle is not ready, each pass tries again and goes on without
  // the glow.
  if (!slothighlightanimation && AssetsManager::IsBundleReady(AssetsNames::slothighlightanimation)) {
    slothighlightanimation = DragHandler::CreateSlotHighlight(
        AssetsManager::GetAssetBundle(AssetsNames::slothighlightanimation), SlotHighlightObj);
  }
  if (slothighlightanimation) slothighlightanimation->SetActive(true);
}

void HandPointerHelper::HideSuggestion() {
  try {
    // Out of the exercise, which may be about to go.
    HighlightContainer->SetParent(Find("Canvas"), Keep::Local);
    SlotHighlightObj->SetParent(Find("Canvas"), Keep::Local);
    HighlightContainer->SetActive(false);
  } catch (const std::exception&) {
    ErrorManager::ClientError("Error hiding suggestion",
                              fmt::format("SlotHighlightObj: {}, HighlightContainer: {}",
                                          Exists(SlotHighlightObj), Exists(HighlightContainer)));
  }
  try {
    // A slide or fade still running would work against the fade-out.
    KillTweensOf(HandPointerImage);
    HandPointerImage->FadeTo(0, 0.25);
    if (slothighlightanimation) slothighlightanimation->SetActive(false);
  } catch (const std::exception&) {
    ErrorManager::ClientError("Error hiding suggestion 2",
                              fmt::format("HandPointerImage: {}, slothighlightanimation: {}",
                                          Exists(HandPointerImage), Exists(slothighlightanimation)));
  }
}

}  // namespace cards
