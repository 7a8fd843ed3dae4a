/*
 * Starts the real programs through the shell in ways that must fail, and checks the exit status
 * and everything they print.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/io/program.h"
#include "support/journey.h"

namespace {
using namespace support;

TEST(BadStart, EndsWithOneClearLineAndAFailure) {
  const TemporaryFolder folder;
  const std::string file = (folder.Path() / "file").string();
  const std::string fresh = (folder.Path() / "data").string();
  const FilePath output = folder.Path() / "output";
  // A plain file where a folder is needed, so that nothing can be created below it.
  WriteFile(file, "no folder");
  // Stays alive through the loop, keeping its data folder in use for the last case.
  Client running;

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"kestrune --data-dir " + fresh, "display"},
      {"kestrune --no-such-flag", "--no-such-flag"},
      {"kestrune-drive --no-such-flag", "--no-such-flag"},
      {"kestrune-drive --data-dir " + file + "/below", "data folder"},
      {"kestrune-drive --data-dir " + running.GetSettings().dataFolder.string(), "in use"}};
  for (const auto& [command, words] : cases) {
    // Without the display variables no window can open. A program that wrongly keeps running is
    // stopped after 60 seconds, and the status 124 from timeout then fails the check.
    const std::string line = fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 '{}'/{} </dev/null >'{}' 2>&1",
        ProgramFolder().string(), command, output.string());
    EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 1) << command;
    const std::string said = ReadFile(output).value();
    EXPECT_THAT(said, testing::HasSubstr(words)) << command;
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
  }
}

}  // namespace
