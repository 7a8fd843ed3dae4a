// Three coach marks over a newcomer's first real Bingo game: the first step once the cards are dealt, a hint
// when a turn offers no useful ball, and the boost button the first time it can be used. Each hint lifts a
// picture of the tray above its panel and keeps the table's own hints out of its way.
#pragma once

#include <vector>

#include "bingo/prelude.h"
#include "core/events/event_manager.h"

namespace bingo {

class BingoBoosts;
class BingoSuggestionManager;

class BingoGameTutorial : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void GameStarted();
  void FirstStepGotIt();
  void NoUsefulBallsDrawn();
  void NoUsefulBallsClose();
  void PlayerTurnChanged(const EventPayload& payload);
  void BingoBoostActivated();
  void MoveTheCenterCards(const Ref<Node>& parent);
  void ReturnTheCenterCards();

  // Only the first game of the first room has coach marks.
  static bool IsDue(int roomNumber, int gamesPlayedThere);

  Ref<Node> FirstStep;
  Ref<Text> FirstStepInstructionsText;
  Ref<Node> BoostsTutorial;
  Ref<Node> NoUsefulBalls;
  Ref<BingoBoosts> PlayerBoosts;
  Ref<BingoSuggestionManager> SuggestionManager;
  std::vector<std::string> FirstStepTexts;
  int FirstStepIndex = 0;
  Ref<Node> CenterCards;

 private:
  Routine ShowNoUsefulBalls();
  Routine StopSuggestionsThisTurn();
  void ToggleSuggestions();

  // Where the no-useful-balls panel belongs, should the boost hint have moved this object first.
  Vec2 noUsefulBallsAt_;
};

}  // namespace bingo
