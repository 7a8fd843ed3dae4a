/*
 * Checks that a preference store survives a killed writer and a damaged file. For the first, a
 * forked process stores ascending numbers and reports each through a pipe, the parent kills it,
 * and a store opened on the same folder must then hold every reported number. For the second, the
 * stored file is overwritten with damaged bytes, and the next store must set it aside and still
 * work.
 */
#include "platform/io/preference_store.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

using testing::Pointee;
using Value = PreferenceStore::Value;

std::string KeyOf(int64_t number) { return "key" + std::to_string(number); }

// Reports each value on the pipe once it is written, and goes on until it is killed.
[[noreturn]] void WriteForever(const FilePath& folder, int64_t first, int pipe) {
  PreferenceStore store(folder);
  for (int64_t number = first;; ++number) {
    store.Set(KeyOf(number), number);
    if (write(pipe, &number, sizeof number) < 0) std::_Exit(1);
  }
}

// The last value that the killed writer had reported.
int64_t KillWriterAfter(const FilePath& folder, int64_t first, int64_t count) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("No pipe");
  const pid_t writer = fork();
  if (writer < 0) throw std::runtime_error("No process");
  // Each process closes the end it does not use. If the parent kept the writing end open, its read
  // loop would wait forever once the writer is dead.
  close(ends[writer == 0 ? 0 : 1]);
  if (writer == 0) WriteForever(folder, first, ends[1]);

  int64_t last = -1;
  while (read(ends[0], &last, sizeof last) == sizeof last) {
    // The writer runs on until the signal lands, and its reports still in the pipe are read too,
    // so the result may be greater than first + count.
    if (last == first + count) kill(writer, SIGKILL);
  }
  close(ends[0]);
  waitpid(writer, nullptr, 0);
  return last;
}

TEST(PreferenceStore, LosesNothingToAProcessKilledWhileItWrites) {
  const TemporaryFolder folder;
  int64_t last = -1;
  // The longest round goes through a checkpoint.
  for (const int64_t count : {0, 40, 1200}) {
    // The killed writer may have stored this number without reporting it; setting it again gives
    // the same key the same value.
    const int64_t first = last + 1;
    last = KillWriterAfter(folder.Path(), first, count);
    ASSERT_GE(last, first + count);

    const PreferenceStore store(folder.Path());
    ASSERT_FALSE(store.SetAsideFile());
    for (int64_t number = 0; number <= last; ++number) {
      ASSERT_THAT(store.Find(KeyOf(number)), Pointee(Value(number)));
    }
  }
}

TEST(PreferenceStore, SetsADamagedFileAsideAndStartsEmpty) {
  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "preferences.db";
  // The unnamed store is destroyed at the end of this statement, before the file is read.
  PreferenceStore(folder.Path()).Set("long", std::string(20'000, 'x'));
  const std::string sound = *ReadFile(file);

  std::set<FilePath> places;
  // Bytes of no format, a file cut in half, and one with 200 bytes overwritten inside. The last
  // needs the long value above, since replace throws when the file is shorter than 4096 bytes.
  for (const std::string& damaged : {std::string(5000, '?'), sound.substr(0, sound.size() / 2),
                                     std::string(sound).replace(4096, 200, 200, '\xFF')}) {
    WriteFile(file, damaged);
    PreferenceStore store(folder.Path());
    ASSERT_TRUE(store.SetAsideFile());
    EXPECT_TRUE(ReadFile(*store.SetAsideFile()) == damaged);
    // A place seen before would make the insertion fail, so no damaged file may take the place of
    // an earlier one.
    EXPECT_TRUE(places.insert(*store.SetAsideFile()).second);
    EXPECT_FALSE(store.Find("long"));
    store.Set("works", 1.5);
  }
  EXPECT_THAT(PreferenceStore(folder.Path()).Find("works"), Pointee(Value(1.5)));
}

}  // namespace
}  // namespace platform
