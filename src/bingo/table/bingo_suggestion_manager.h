// Shows the ball that the server advises to a player who hesitates at the Bingo table.
#pragma once

#include <optional>

#include "bingo/table/bingo_square.h"
#include "cards/table/suggestion_base.h"
#include "core/events/game_events.h"

namespace bingo {

class BingoSuggestionManager : public SuggestionBase {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;
  void HideSuggestion() override;

  // Restarts the clock, also for none. Throws when the suggestion's slot does not exist.
  void SetCurrentSuggestion(std::optional<BingoSuggestionModel> suggestion);

  BingoSquares PlayerSquares;
  // Where the hand takes a ball that fits no open square.
  Ref<Node> BoostBar;

 private:
  Routine StartSuggestionAnimation() override;
  void EnableSuggestion() override;
  void PlayerFinishedDragging(const EventPayload& payload) override;

  // Empty again once it has been shown.
  std::optional<BingoSuggestionModel> CurrentSuggestion;
  Ref<Node> EndObj;
  bool IsShowHighlight = false;
  // Counts the player's takes, so that a hand from an earlier turn stops.
  int TurnIndex = 0;
};

}  // namespace bingo
