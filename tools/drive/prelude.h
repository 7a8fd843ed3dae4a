// Opens the whole game to the driver.
#pragma once

#include <stdexcept>

#include "app/prelude.h"

namespace drive {
using namespace app;

// A command that could not be carried out.
struct DriveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace drive
