// The card tutorial's scene: three drag missions and a scripted round, played without the server.
#pragma once

#include <string>
#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"
#include "core/scenes/back_to_lobby.h"
#include "core/ui/sprites_animator.h"

namespace cards {

class HandPointerHelper;
class TutorialFinalExercise;

// On "Canvas" of the scene "Tutorial". The drag handlers of the bank cards call CorrectAnswer and
// WrongAnswer. Each mission's progress goes to the server, and a player who comes back starts at the last one
// reported.
class TutorialSceneLogic : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void ShowExercise();
  void StartExercise();
  void CorrectAnswer();
  void WrongAnswer();
  void GoToNextStep(Ref<SpritesAnimator> animator);
  void WildoPicked(const EventPayload& payload);
  void PlayGame();
  // `popup` names the popup node that the button stands on.
  void BackToLobby(const std::string& popup);

  Ref<Node> Host;
  Ref<Node> HostBaloon;
  Ref<Image> HostImage;
  Ref<Text> HostBaloonText;
  Ref<HandPointerHelper> HandPointer;
  Ref<Node> CardsBackAnimation;
  Ref<Image> PlayerAvatar;
  Ref<Image> OpponentAvatar;
  Ref<Text> PlayerName;
  Ref<Text> PlayerLevel;
  Ref<Image> PlayerTimer;
  Ref<Text> RoundNumberTitle;
  Ref<Text> BoardText;
  // The picker's root, which carries `Wildo`.
  Ref<Node> WildoContainer;
  Ref<TutorialFinalExercise> FinalExercise;
  Ref<core::BackToLobby> BackToLobbyScript;
  // Mission n's exercise is entry n - 1; the last is the table of the final exercise.
  std::vector<Ref<Node>> Exercises;
  std::vector<Ref<Node>> HandAnimationsBackgrounds;
  Ref<Node> Explanations;
  // Faded as a whole.
  Ref<Node> PlayerTurnIndicator;
  Ref<Node> Board;

  int CurrentStep = 1;
  int WrongAnswersCount = 0;
  bool IsWildoPickedAlready = false;
  std::vector<std::string> BoardTexts;
  std::vector<std::string> WrongAnswerTexts;
  std::vector<std::string> CorrectAnswerTexts;

 private:
  Ref<Node> Exercise(int mission) const { return Exercises.at(mission - 1); }
  Ref<Node> InExercise(std::string_view path) const;
  void FillTexts();
  void ShowPlayers();
  void Resume();

  Routine ShowExerciseEnumerator();
  Routine StartExerciseEnumerator();
  void OpenWildoPicker();
  void PlayHandAnimation();
  Routine ShowStillHand(Ref<SpritesAnimator> animator);
  Routine WaitAndShowNextStep();
  void ShowFinalExercise();
  Routine ShowHostWildo();
  Routine BaloonAnimation();
  void BringHostIn();
  Routine SetStartingCard(int startCard);
  Routine RecreateWildoCard(EventPayload payload);
  Routine WaitAndGoToLobby(std::string popup);
  Routine BounceBoard(std::string text);
  Routine ReplaceBoardText(std::string text);
};

// Turns the five cards "BankCard1" to "BankCard5" of the bank face up, one after another.
Routine RevealBankCards(Ref<Node> bank);

}  // namespace cards
