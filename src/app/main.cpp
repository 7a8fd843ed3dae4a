/*
 * Runs the game from the command line; asking for help exits with 0, an exception with its message
 * and 1.
 */
#include <cstdio>

#include "app/game.h"

int main(int count, char** arguments) {
  try {
    const auto settings =
        app::ParseSettings("Kestrune: a card duel and two-player Bingo", {arguments + 1, arguments + count});
    if (settings) app::PlayInWindow(*settings);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "kestrune: {}\n", error.what());
    return 1;
  }
}
