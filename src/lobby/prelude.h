// Opens the layers below to the lobby, its rewards and its stores.
#pragma once

#include "bingo/prelude.h"

namespace lobby {
using namespace bingo;
}  // namespace lobby
