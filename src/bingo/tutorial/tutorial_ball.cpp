/*
 * Decides where a tutorial ball goes and tells the scene how the answer turned out. The scene's
 * IsAnswerUnderWay flag is shared by its balls; both reports clear it before they call the scene.
 */
#include "bingo/tutorial/tutorial_ball.h"

#include "bingo/table/ball.h"
#include "bingo/tutorial/bingo_tutorial_boosts.h"
#include "bingo/tutorial/bingo_tutorial_scene.h"
#include "core/sound/sound_manager.h"

namespace bingo {

void TutorialBall::Declare(Declaration& declare) {
  declare.Field("IsCorrectAnswer", IsCorrectAnswer);
  declare.Field("TutorialScene", TutorialScene);
  declare.Field("IsGoToBoost", IsGoToBoost);
  declare.Field("Boosts", Boosts);
  declare.Field("Square", Square);
}

Ref<Ball> TutorialBall::BallScript() const { return Get<Ball>(); }

Ref<Node> TutorialBall::Destination() const {
  if (!IsGoToBoost) return Square;
  // Plays on each call, so a caller should ask once per move and keep the result.
  SoundManager::PlayBingoGameSound(BingoGameSounds::BallDoNothing);
  const Ref<Node> step = Boosts->EmptyCheckbox();
  // With no free checkbox the bar itself is the target.
  return step ? step : Boosts->GetNode();
}

bool TutorialBall::MayMove() const { return !TutorialScene->IsAnswerUnderWay; }

void TutorialBall::SetUnderWay(bool isUnderWay) const { TutorialScene->IsAnswerUnderWay = isUnderWay; }

void TutorialBall::ReportWrong() const {
  SetUnderWay(false);
  TutorialScene->WrongAnswer(GetNode(), IsGoToBoost, IsGoToBoost ? Ref<Node>() : Square);
}

void TutorialBall::ReportRight() {
  SetUnderWay(false);
  // A ball answers right once; after a wrong answer it stays enabled for another try.
  SetEnabled(false);
  TutorialScene->CorrectAnswer(GetNode()->Name());
}

}  // namespace bingo
