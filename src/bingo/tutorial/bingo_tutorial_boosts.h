// The boost bar of the Bingo tutorial. The script fills it, and its one boost marks fixed squares without
// asking the server.
#pragma once

#include <vector>

#include "bingo/table/boost_bar.h"

namespace bingo {

class BingoTutorialScene;

class BingoTutorialBoosts : public BoostBar {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // `count` steps filled, 0 to 2; the button shows 2 s after the bar has filled up.
  void ChangeBoostProgress(int count);
  void ButtonClicked();
  // Where a ball that marks nothing lands; empty when the bar is full.
  Ref<Node> EmptyCheckbox() const;
  void Reset();

  // Left to right. They stay where they are and only their pictures come and go, so that a ball can rest on
  // one.
  std::vector<Ref<Image>> BoostCheckboxes;
  std::vector<Ref<Node>> SquaresToMark;
  Ref<BingoTutorialScene> BingoTutorialSceneScript;
  bool IsAllowClick = false;

 private:
  Routine ShowButton();
  Routine MarkSquares();

  Running showingButton_;
};

}  // namespace bingo
