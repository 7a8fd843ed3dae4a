// Shows on a Bingo card whether its owner is on turn.
#pragma once

#include "bingo/prelude.h"

namespace bingo {

// A lit card has its full size and a gold border; any other is a little smaller and darker.
void LightBoard(const Ref<Node>& board, const Ref<Image>& overlay, const Ref<Image>& border, bool isLit,
                double scaleSeconds = 0.5);

}  // namespace bingo
