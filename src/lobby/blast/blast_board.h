// The scene "Blast": boards of closed boxes behind which chip prizes and a jackpot lie. A pick opens one
// box; the whole board lives in the preferences, so a visit can end at any moment and the next goes on.
#pragma once

#include <string>
#include <vector>

#include "core/config/configuration.h"
#include "core/ui/timer.h"
#include "lobby/prelude.h"

namespace lobby {

class BlastGameOverPopup;

// Puts the bundle's content into the scene.
class BlastScene : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  // The way out of a scene that has no content.
  void BackToLobby();
};

// Turns the bundle's lines on the transition's art, one every few seconds.
class BlastTransition : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

 private:
  Routine ShowLines();

  Ref<Text> TextField;
  std::vector<std::string> Lines;
};

class BlastBox : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Init(int id, int imageIndex);
  int ImageCount() const { return static_cast<int>(Images.size()); }

 private:
  std::vector<Sprite> Images;
  Ref<Image> BackgroundImage;
};

class BlastBoard : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Prepares a board in the preferences; the scene shows it at the next visit.
  void InitBoard(int boardNumber);
  void BoxClicked(int chosenBox, Ref<Node> box);
  void LoadTutorial(const std::string& name);
  void OpenFullTutorial();
  void Exit();
  // The server's answer to a pick, which changes nothing here.
  void BlastPrizeCallback(const std::string& status, const std::string& res);

  int Board() const { return CurrentBoard; }

 private:
  void ShowPrizes();
  std::vector<int> BoxImages();
  void CreateBoxes(const std::vector<int>& images);
  void SendPick(int prize, int closed, int chosenBox);
  Routine PrizeRoutine();
  Routine ExtraTurnRoutine();
  Routine NoMoreTurnsRoutine();

  std::vector<Ref<Node>> Boards;
  Ref<Text> ExtraTurnText;
  Ref<Text> Prize;
  Ref<Text> UltimatePrize;
  Ref<Node> PrizeChip;
  Ref<Node> UltimatePrizeChip;
  Ref<Text> BoardNumber;
  Template BoxTemplate;
  Ref<BlastGameOverPopup> GameOverPopup;
  Ref<Animator> ExtraTurnPopupAnimator;
  Ref<Node> NoMoreTurns;
  Ref<Node> NotReady;
  std::string BoardNumberTemplate = "{0}<size=110>/</size>{1}";

  BlastConfig Config;
  float PrizeMultiplier = 1;
  bool IsBoxClicked = false;
  int CurrentBoard = 0;
  int NumOfBoxes = 0;
  std::vector<int> OpenedBoxes;
  std::vector<int> Prizes;
  // Goes when the visit ends, so that no help stands on the panel.
  Ref<Node> tutorial_;
};

// The board's help, step by step.
class BlastBoardFullTutorial : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void NextStep(int step);

 private:
  std::vector<Ref<Node>> Steps;
  std::vector<Ref<Image>> StepsBullets;
  Ref<Button> NextBtn;
  Ref<Button> PrevBtn;
  Ref<core::Timer> StepTimer;
  int CurrentStep = 0;
};

}  // namespace lobby
