/*
 * Starts the server program that lies beside the test's own executable and learns its address from
 * the first line it prints, whose last word is the URL. The constructor blocks until that line
 * ends or the output closes. The destructor asks the process to stop and waits for it, so the data
 * folder outlives it.
 */
#include "support/server_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace support {

ServerProcess::ServerProcess() {
  std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestrune-server");
  std::string dataDir = "--data-dir=" + folder_.Path().string();
  const std::array<char*, 3> arguments = {program.data(), dataDir.data(), nullptr};

  std::array<int, 2> output{};
  if (pipe(output.data()) != 0) throw std::runtime_error("No pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  const int failure = posix_spawn(&process_, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end still open here, the read below would never see the end of the output if the
  // server died before printing.
  close(output[1]);

  std::string greeting;
  for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';) greeting += letter;
  close(output[0]);
  if (failure != 0) throw std::runtime_error("Cannot start " + program);
  url_ = Split(greeting, " ").back();
}

ServerProcess::~ServerProcess() {
  kill(process_, SIGTERM);
  waitpid(process_, nullptr, 0);
}

}  // namespace support
