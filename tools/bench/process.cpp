/*
 * Runs this same program again as a child and reads its output through a pipe, to learn how soon
 * it drew and how much memory it took. The two sides keep to an order: the child calls
 * SignalFirstFrame before it prints anything else and SignalPeak last. RunChild takes those two
 * lines out and passes on what stands between them.
 */
#include "bench/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace bench {
namespace {

constexpr auto PeakPrefix = "peak memory, MB: ";

}  // namespace

ChildFigures RunChild(const std::string& mode, const std::vector<std::string>& flags) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for a child");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  std::string program = "/proc/self/exe";
  std::string flag = "--child";
  std::string what = mode;
  // The argument list holds plain pointers into these copies, so they must stay unchanged until
  // the child is spawned.
  std::vector<std::string> more = flags;
  std::vector<char*> arguments{program.data(), flag.data(), what.data()};
  for (std::string& extra : more) arguments.push_back(extra.data());
  arguments.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the read loop below would never see the end of the
  // output.
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    throw std::runtime_error("the child " + mode + " did not start");
  }

  ChildFigures figures;
  bool isFirstLine = true;
  std::string output;
  char buffer[4096];
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
    std::string_view got(buffer, static_cast<size_t>(count));
    if (isFirstLine) {
      const size_t end = got.find('\n');
      // The first line only marks a moment, so its text is dropped, even when it comes in pieces.
      if (end == std::string_view::npos) continue;
      figures.secondsToFirstLine =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      isFirstLine = false;
      got.remove_prefix(end + 1);
    }
    output += got;
  }
  close(ends[0]);
  // The memory a process had before exec counts towards the peak that the system keeps for it, so each
  // child says its own.
  const size_t peakLine = output.rfind(PeakPrefix);
  if (peakLine != std::string::npos) {
    figures.peakMegabytes = std::stod(output.substr(peakLine + std::strlen(PeakPrefix)));
    output.resize(peakLine);
  }
  std::fputs(output.c_str(), stdout);
  std::fflush(stdout);

  // Waiting comes after reading, since a child that fills the pipe cannot exit until it is
  // emptied. The output is already printed, so a failed child's words are still seen.
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || isFirstLine || peakLine == std::string::npos)
    throw std::runtime_error("the child " + mode + " failed");
  return figures;
}

void SignalFirstFrame() {
  std::fputs("first frame\n", stdout);
  // Output to a pipe is held back until its buffer fills, so without the flush the parent would
  // time a later moment.
  std::fflush(stdout);
}

void SignalPeak() {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  for (std::string line; std::getline(status, line);) {
    // The line gives the peak resident memory in kB; stod skips the blanks and stops at the unit.
    // 154880 kB is written as 151.250.
    if (line.starts_with("VmHWM:")) kilobytes = std::stod(line.substr(6));
  }
  std::fprintf(stdout, "%s%.3f\n", PeakPrefix, kilobytes / 1024);
  std::fflush(stdout);
}

}  // namespace bench
