// Shows the move that the server advises to a player who hesitates at the card table.
#pragma once

#include <optional>

#include "cards/table/suggestion_base.h"
#include "core/events/game_events.h"

namespace cards {

// On the node "Suggestion", which is the kit's `CardSuggestion`.
class SuggestionManager : public SuggestionBase {
 public:
  void Update() override;
  void HideSuggestion() override;

  // Empty again once it has been shown.
  const std::optional<SuggestionModel>& CurrentSuggestion() const { return currentSuggestion; }
  void SetCurrentSuggestion(std::optional<SuggestionModel> suggestion);

 private:
  Routine StartSuggestionAnimation() override;
  void PlayerFinishedDragging(const EventPayload& payload) override;
  void PointAtSlot();
  void EndAnimation();

  std::optional<SuggestionModel> currentSuggestion;
  // The advised hand and slot.
  Ref<Node> endObj;
  int slotIndex = 0;
};

}  // namespace cards
