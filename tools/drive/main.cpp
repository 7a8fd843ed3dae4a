/*
 * Answers each non-blank line of standard input with JSON, using one driver throughout, so
 * commands build on each other.
 */
#include <iostream>

#include "drive/commands.h"

int main(int count, char** arguments) {
  try {
    const auto settings = app::ParseSettings("Kestrune without a window: reads one command a line",
                                             {arguments + 1, arguments + count});
    if (!settings) return 0;

    drive::Driver driver(*settings);
    for (std::string line; std::getline(std::cin, line);) {
      // std::endl flushes, so a program waiting on a pipe gets its answer at once.
      if (!platform::Trim(line).empty()) std::cout << drive::Execute(driver, line).Dump() << std::endl;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "kestrune-drive: " << error.what() << '\n';
    return 1;
  }
}
