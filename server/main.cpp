// kestrune-server: the stand-in services alone, so that several clients can meet.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <random>

#include "server/http_server.h"
#include "server/services.h"

namespace {

// The longest wait of one Pump, so an idle server still ticks about 50 times a second and notices
// a stop signal as quickly.
constexpr double TickSeconds = 0.02;

server::FilePath ContentBesideProgram() {
  // For /opt/kestrune/bin/kestrune-server this gives /opt/kestrune/content, whatever the working
  // directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

// Holds the stop signals back, so that the loop can look for them between two requests.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Serve(const server::ServicesOptions& options, int port) {
  // Comes first, so that a signal during the start stays pending until the loop sees it. `http` is
  // declared after `services` and so is destroyed before them.
  const sigset_t stopSignals = BlockStopSignals();
  server::Services services(options);
  server::HttpServer http(services, port);
  fmt::print("Serving on {}\n", http.BaseUrl());
  // Output to a pipe is buffered, and a program waiting for the address would not see it yet.
  std::fflush(stdout);

  // A zero timeout makes sigtimedwait poll: it returns a negative value when no stop signal is
  // pending, and the loop goes on.
  const timespec noWait{};
  while (sigtimedwait(&stopSignals, nullptr, &noWait) < 0) http.Pump(TickSeconds);
}

}  // namespace

int main(int argc, char** argv) try {
  server::ServicesOptions options{.contentFolder = ContentBesideProgram(), .seed = std::random_device()()};
  int port = 0;

  CLI::App flags("Kestrune's stand-in services");
  flags.add_option("--port", port, "Loopback port; 0 takes any free one")->check(CLI::Range(0, 65535));
  flags.add_option("--data-dir", options.dataFolder, "Folder of the accounts and the remote log")->required();
  flags.add_option("--seed", options.seed, "Seed of the deals and the bots");
  // Returns from main by itself on a bad flag or a request for help.
  CLI11_PARSE(flags, argc, argv);

  Serve(options, port);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "kestrune-server: {}\n", error.what());
  return 1;
}
