// What the tap and the drag handler of a tutorial ball share: where the ball goes, whether it is the right
// one, and whom to tell.
#pragma once

#include "bingo/prelude.h"
#include "core/events/event_manager.h"

namespace bingo {

class Ball;
class BingoTutorialBoosts;
class BingoTutorialScene;

class TutorialBall : public Component {
 public:
  void Declare(Declaration& declare) override;

  bool IsCorrectAnswer = false;
  Ref<BingoTutorialScene> TutorialScene;
  // The ball marks nothing and goes to the boost bar, not to `Square`.
  bool IsGoToBoost = false;
  Ref<BingoTutorialBoosts> Boosts;
  Ref<Node> Square;

 protected:
  Ref<Ball> BallScript() const;
  // The boost bar's next step, with its sound, or the square. Never empty.
  Ref<Node> Destination() const;
  // False while another ball is on its way, so that one answer is never given twice.
  bool MayMove() const;
  void SetUnderWay(bool isUnderWay) const;
  void ReportWrong() const;
  void ReportRight();
};

}  // namespace bingo
