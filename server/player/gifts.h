// Chips that a player gets while away. The next user data credits them and has the lobby announce them.
#pragma once

#include "server/accounts/account.h"

namespace server {

void GiveAdminBonus(Account& account, Chips bonus);
void GiveInviteBonus(Account& account, Chips bonus);

}  // namespace server
