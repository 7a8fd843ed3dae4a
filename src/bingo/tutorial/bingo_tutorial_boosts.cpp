/*
 * Fills and empties the tutorial's boost bar and plays out its one boost. ChangeBoostProgress
 * drives the checkboxes and the delayed button; a tap that IsAllowClick permits runs MarkSquares,
 * which flies the marks in, empties the bar, tells the scene the answer was right and leaves
 * lasting marks on the squares.
 */
#include "bingo/tutorial/bingo_tutorial_boosts.h"

#include "bingo/tutorial/bingo_tutorial_scene.h"
#include "bingo/tutorial/bingo_tutorial_scene_first_exercise.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"

namespace bingo {

REGISTER_COMPONENT(BingoTutorialBoosts);

void BingoTutorialBoosts::Declare(Declaration& declare) {
  BoostBar::Declare(declare);
  declare.Field("BoostCheckboxes", BoostCheckboxes);
  declare.Field("SquaresToMark", SquaresToMark);
  declare.Field("BingoTutorialSceneScript", BingoTutorialSceneScript);
  declare.Operation("ButtonClicked", this, &BingoTutorialBoosts::ButtonClicked);
}

void BingoTutorialBoosts::Start() {
  BoostBar::Start();
  ChangeBoostProgress(0);
}

void BingoTutorialBoosts::ChangeBoostProgress(int count) {
  for (int step = 0; step < FullBar; ++step) BoostCheckboxes.at(step)->SetEnabled(step < count);
  // The button is due only when the last step has just been filled, so repeating a full count does
  // not start a second wait. The comparison needs the old progress, which is why
  // BoostActivationProgress is updated last.
  if (count == FullBar && BoostActivationProgress == FullBar - 1) {
    showingButton_ = Run(ShowButton());
  } else if (count < FullBar) {
    // The wait may still be running, and would show the button beside an emptied bar.
    showingButton_.Stop();
    BoostButton->SetActive(false);
  }
  BoostActivationProgress = count;
}

Routine BingoTutorialBoosts::ShowButton() {
  co_await Seconds(ButtonDelay);
  BoostButton->SetActive(true);
  for (const Ref<Node>& mark : MarkIcons) mark->SetActive(true);
}

void BingoTutorialBoosts::ButtonClicked() {
  if (!IsAllowClick) {
    if (!Tooltip->IsActive()) Run(ShowTooltip());
    return;
  }
  // One boost is all the lesson has.
  IsAllowClick = false;
  if (PlayerStats::BingoBoosts() == 0) PlayerStats::SetBingoBoosts(1);
  SoundManager::PlayBingoGameSound(BingoGameSounds::Mark);
  ShowStock();
  Run(MarkSquares());
}

Routine BingoTutorialBoosts::MarkSquares() {
  const std::vector<Ref<Node>> copies = co_await FlyMarks(SquaresToMark);
  Reset();
  BingoTutorialSceneScript->CorrectAnswer("");
  co_await Seconds(MarksRestTime);

  for (size_t index = 0; index < SquaresToMark.size(); ++index) {
    if (index < copies.size()) copies[index]->Destroy();
    const Ref<Node> mark = MarkedFromBoost.Create(SquaresToMark[index]);
    mark->SetName("MarkedBoost");
    mark->SetPosition({});
    mark->BringToFront();
    // Each square is muted, since one sound after the loop stands for them all.
    MarkSquare(SquaresToMark[index], false);
  }
  SoundManager::PlayBingoGameSound(BingoGameSounds::BallMarkCell);
}

void BingoTutorialBoosts::Reset() {
  ChangeBoostProgress(0);
  HideIcons();
}

Ref<Node> BingoTutorialBoosts::EmptyCheckbox() const {
  // Progress 1 means that box 0 is filled, so box 1 is the next free one.
  if (BoostActivationProgress < 0 || BoostActivationProgress >= FullBar) return {};
  return BoostCheckboxes.at(BoostActivationProgress)->GetNode();
}

}  // namespace bingo
