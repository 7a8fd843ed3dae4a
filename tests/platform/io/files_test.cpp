/*
 * Runs the file functions on real temporary folders, covering whole reads and writes, a write that
 * fails midway, and names that would lead out of a folder.
 */
#include "platform/io/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

namespace platform {
namespace {

using namespace std::string_literals;

TEST(Files, AreWrittenAndReadWhole) {
  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "new" / "file";
  WriteFile(file, "a longer first text");
  // The shorter text must replace the longer one entirely, and the s suffix keeps the zero byte in
  // the string.
  WriteFile(file, "a\0b"s);
  AppendLine(file, "c");
  EXPECT_EQ(ReadFile(file), "a\0bc\n"s);

  EXPECT_FALSE(ReadFile(folder.Path()));
  EXPECT_THROW(WriteFile(file / "below", ""), std::system_error);
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(RemoveFile(file));
}

TEST(FilesDeathTest, AWriteThatRunsOutOfRoomLeavesTheOldFile) {
  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "file";
  WriteFile(file, "old");

  const auto writeTooMuch = [&] {
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Ignoring SIGXFSZ turns a write past the 1000-byte limit into an error instead of a fatal
    // signal, so the catch can exit with 7.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
      WriteFile(file, std::string(5000, 'x'));
    } catch (const std::system_error&) {
      std::_Exit(7);
    }
  };
  // The limit is set in the child process that EXPECT_EXIT starts, so the test process keeps its
  // own.
  EXPECT_EXIT(writeTooMuch(), testing::ExitedWithCode(7), "");
  EXPECT_EQ(ReadFile(file), "old");
  // A single entry means that the failed write left no partial file beside the old one.
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.Path())), 1);
}

TEST(Files, ANameFromOutsideStaysInItsFolder) {
  EXPECT_EQ(PathInside("/data", "rooms/a..b"), FilePath("/data/rooms/a..b"));
  for (const std::string& name : {""s, "."s, ".."s, "../x"s, "a/../../x"s, "/etc/x"s, "a/"s, "..\0x"s}) {
    EXPECT_FALSE(PathInside("/data", name)) << name;
  }
}

}  // namespace
}  // namespace platform
