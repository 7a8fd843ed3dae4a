#include "bingo/table/board_light.h"

namespace bingo {

void LightBoard(const Ref<Node>& board, const Ref<Image>& overlay, const Ref<Image>& border, bool isLit,
                double scaleSeconds) {
  // A round can end in the very frame in which the turn changed, and the earlier, longer tween would win.
  KillTweensOf(board);
  board->ScaleTo(isLit ? 1 : 0.95, scaleSeconds);
  overlay->TintTo(Black.WithAlpha(isLit ? 0 : 0.18), 0.25);
  border->FadeTo(isLit ? 1 : 0, 0.25);
}

}  // namespace bingo
