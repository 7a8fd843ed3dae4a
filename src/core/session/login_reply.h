// Takes what a login reply says into the player's state and the preferences.
#pragma once

#include "core/prelude.h"

namespace core {

// Both throw at the first required key that is missing; what came before it has taken effect.

// The id, name, refresh token and picture, which a profile update answers with too.
void ApplyIdentity(const Json& reply);
// The rest: gender, social account, tutorials and bonuses.
void ApplyLoginState(const Json& reply, bool isNewUser);

}  // namespace core
