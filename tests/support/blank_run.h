// A run on a scene in which nothing happens, for tests of what lies beneath the game.
#pragma once

#include "support/journey.h"

namespace support {

class BlankRun : public Journey {
 protected:
  BlankRun() : Journey({.scene = "BareCanvas", .usesFixtures = true}) {}
};

}  // namespace support
