// Reads the four configuration files.
#pragma once

#include "core/config/configuration.h"
#include "core/prelude.h"

namespace core {

// Each replaces its own part of the configuration, or throws and leaves it as it was.
void SetRooms(Configuration& configuration, const Json& file);
void SetTier(Configuration& configuration, const Json& file);
void SetStore(Configuration& configuration, const Json& file);
void SetGeneral(Configuration& configuration, const Json& file);
// The "blast" section of the general file.
BlastConfig ReadBlast(const Json& entry);

}  // namespace core
