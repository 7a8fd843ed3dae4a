// Seats a client at a Bingo table whose cards and balls the test knows.
#pragma once

#include <optional>
#include <vector>

#include "bingo/table/bingo_game_logic.h"
#include "drive/bingo_steps.h"
#include "server/games/arrangement.h"
#include "support/journey.h"

namespace support {

// Column k of the player's card holds 15k + 1 to 15k + 5 and the opponent's the next five, so the last five
// of each column mark nothing. The player begins, against a bot that never moves. After `balls` come only
// balls that mark nothing.
server::Arrangement KnownBingoRound(std::vector<int> balls = {});

// Opens the table as the lobby would, without waiting for the game.
void OpenBingoTable(Driver& client, int room = 1000);
void UntilBingoTurn(Driver& client);

Ref<bingo::BingoGameLogic> BingoTable();
// The numbers in the tray's slots, 0 for an empty one.
std::vector<int> BingoTray();
// The numbers and marks that can be seen on both cards, and the tray of a running round, must be the
// server's.
void ExpectBingoTableAsOnServer(Driver& client);

}  // namespace support
