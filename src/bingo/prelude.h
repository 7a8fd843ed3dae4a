// Opens the layers below to Bingo.
#pragma once

#include "cards/prelude.h"

namespace bingo {
using namespace cards;
}  // namespace bingo
