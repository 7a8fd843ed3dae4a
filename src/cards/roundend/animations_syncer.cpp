/*
 * Passes moments in the table's animations on to the game code that waits for them. Depending on
 * the moment, it calls the round end or the robber directly, sets a flag on the detonator, or
 * raises an event for whoever listens. It keeps no progress of its own, so the order of the steps
 * is that of the animations.
 */
#include "cards/roundend/animations_syncer.h"

#include "cards/roundend/round_end_manager.h"
#include "cards/table/robber.h"
#include "core/events/event_manager.h"

namespace cards {

REGISTER_COMPONENT(AnimationsSyncer);

void AnimationsSyncer::Declare(Declaration& declare) {
  declare.Field("RobberScript", RobberScript);
  declare.Operation("HideHistory", this, &AnimationsSyncer::HideHistory);
  declare.Operation("ShowTheOpponentCards", this, &AnimationsSyncer::ShowTheOpponentCards);
  declare.Operation("ShowHandResult", this, &AnimationsSyncer::ShowHandResult);
  declare.Operation("FinishedShrinkingHistory", this, &AnimationsSyncer::FinishedShrinkingHistory);
  declare.Operation("FinishedDetonationAnimation", this, &AnimationsSyncer::FinishedDetonationAnimation);
  declare.Operation("FinishedPresentAnimation", this, &AnimationsSyncer::FinishedPresentAnimation);
  declare.Operation("FinishedShowingNextRoomUnlocked", this,
                    &AnimationsSyncer::FinishedShowingNextRoomUnlocked);
}

void AnimationsSyncer::HideHistory() { RoundEndManager::OfTable()->HideHistory(); }

void AnimationsSyncer::ShowTheOpponentCards() { RoundEndManager::OfTable()->ShowTheOpponentCards(); }

void AnimationsSyncer::ShowHandResult() {
  // Does nothing when there is no round end at the table.
  if (const auto roundEnd = RoundEndManager::OfTable()) roundEnd->ShowWinnerHand();
}

void AnimationsSyncer::FinishedShrinkingHistory() { RobberScript->TakeCard(); }

void AnimationsSyncer::FinishedDetonationAnimation() {
  // Only a flag is set, on the component found in the scene; the detonator goes on by reading it.
  Find<Detonation>("TopLayer/Additions")->IsFinishedDetonating = true;
}

void AnimationsSyncer::FinishedPresentAnimation() {
  EventManager::TriggerEvent(eventNames::FinishedPresentAnimation);
}

void AnimationsSyncer::FinishedShowingNextRoomUnlocked() {
  EventManager::TriggerEvent(eventNames::BingoFinishedShowingNextRoomUnlocked);
}

}  // namespace cards
