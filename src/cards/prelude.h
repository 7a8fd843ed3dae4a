// Opens the layers below to the card duel.
#pragma once

#include "core/prelude.h"

namespace cards {
using namespace core;
}  // namespace cards
