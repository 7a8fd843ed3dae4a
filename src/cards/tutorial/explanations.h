// The pages of explanation that open the card tutorial's first mission and its final exercise.
#pragma once

#include <string>
#include <vector>

#include "cards/prelude.h"

namespace cards {

// What both panels do alike: a page is its highlight and the host's balloon with its text.
class ExplanationPages : public Component {
 public:
  void Declare(Declaration& declare) override;

  // One highlight a page, faded as a whole.
  std::vector<Ref<Node>> Steps;
  Ref<Node> Host;
  Ref<Node> Baloon;
  Ref<Text> BaloonText;
  std::vector<std::string> Texts;
  int CurrentStep = 0;

 protected:
  void ShowNextStep();
  virtual void PageShown(int) {}
  // Fades the page's highlight out and closes the balloon; then `closed` runs.
  void ClosePage(int page, Callback<> closed);
};

// Mission 1: the hand, the rankings and the bank; then the first exercise begins.
class Explanations1 : public ExplanationPages {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void ButtonClicked();

  Ref<Node> PlayerTurnIndicator;
  Ref<Node> Board;
  Ref<Node> PlayerCard1;
  Ref<Node> PlayerCard2;
  Ref<Node> bank;
  // Shown with the first two pages.
  Ref<Node> BouncingArrow;

 private:
  void PageShown(int page) override;
  void PageClosed();
  Routine ShowPlayerCards();
  Routine ShowBankCards();

  bool isClosing_ = false;
};

class TutorialFinalExercise;

// The final exercise: the three hands, the cards picked for both players, then two remarks while it plays.
class Explanations2 : public ExplanationPages {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void CloseIntro();
  void ButtonClicked();

  Ref<Node> Intro;
  Ref<Node> LastMessagesBaloon;
  Ref<Text> LastMessagesBaloonText;
  Ref<Image> Arrow;
  bool IsIntroOpen = true;

 private:
  Routine WaitAndCloseIntro();
  void PageClosed(int page);
  Routine ShowLastMassages();
  Ref<TutorialFinalExercise> Exercise() const;

  bool isClosing_ = false;
};

}  // namespace cards
