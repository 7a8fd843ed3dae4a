// The card tutorial's last mission: a whole round against a bot, scripted move by move.
#pragma once

#include <string>
#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"
#include "core/events/game_events.h"
#include "core/ui/sprites_animator.h"

namespace cards {

class HandPointerHelper;

// On the table of the final exercise. The player completes three hands, the last with the robber, the bot
// answers each move, and the ordinary round end shows a fixed result in which the player wins.
class TutorialFinalExercise : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Show();
  Routine ShowPlayerCards();
  Routine ShowOpponentCards();
  void StartExercise();
  void CorrectAnswer();
  void WrongAnswer();
  void CollectBonusCallback(const std::string& status, const std::string& res);
  void ShowFlush(Ref<SpritesAnimator> animator);

  // The round's result, whatever card the player steals.
  static GameEndedEvent FixedResult(const std::string& playerId);

  Ref<Node> Explanations;
  Ref<Node> DontClick;
  Ref<Image> PlayerTimer;
  Ref<Image> OpponentTimer;
  Ref<Animator> PlayerZoneAnimator;
  // In the order in which the player completes the hands.
  std::vector<Ref<SpritesAnimator>> HandAnimations;
  std::vector<Ref<Node>> HandAnimationsBackgrounds;
  // An empty slot holds only its background; a filled one has the card as its second child.
  std::vector<Ref<Node>> CenterSlots;
  // Drawn two after each of the player's moves.
  std::vector<Ref<Node>> BankCards;
  std::vector<Ref<Node>> BotCards;
  std::vector<Ref<Node>> BotSlots;
  Ref<Node> EndingPopup;
  Ref<Node> EndingPopupCamera;
  // Faded as a whole.
  Ref<Node> RobberHelper;
  // Around the card that the robber's hint names, while the opponent's cards are open for the steal.
  Ref<Node> StealHighlight;
  Ref<Text> BoardText;
  Ref<Image> PlayerZoneOverlay;
  Ref<Image> OpponentZoneOverlay;
  std::vector<Ref<Node>> FromList;
  std::vector<Ref<Node>> ToList;
  Ref<HandPointerHelper> HandPointer;
  Ref<Node> TurnIndicatorsObject;
  Ref<Node> TempBankBackground;
  Ref<Node> Board;

  int Step = 4;
  Ref<Animator> TurnIndicator;

 private:
  Routine StartExerciseEnumerator();
  void SetHandPointerData();
  void TurnStarted();
  Routine ShowHandPointer();
  Routine BounceBoard(std::string text, double shrink);
  void HandClosed();
  void EndTurn();
  Routine GoToNextStep();
  Routine MakeBotMove();
  void PlayBotCard();
  void DrawNextCard();
  void CardFinishedFlipping();
  Routine ShowRobberHelper();
  Routine HideThenShowRobberHelper();
  void StartRobberPhase();
  void CardClicked(const EventPayload& payload);
  void RobberPicked(const EventPayload& payload);
  Routine CreateRoundEndAnim();
  void RoundEndAnimationEnded();

  // Where the stolen card lay, for the bot's last card.
  int stolenFrom_ = -1;
};

}  // namespace cards
