// kestrune-soak: plays seeded games by real input and fails on anything that differs from the server.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "platform/io/program.h"
#include "soak/jobs.h"
#include "soak/soak.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The soak that main plays in this process, kept here because a signal handler is given nothing
// but the signal's number. It stays null in a process that only runs jobs.
const soak::Soak* running = nullptr;

// Best effort: the process is going down, but the seed and the last commands are what replays it.
extern "C" void ReportSignal(int signal) {
  if (running) running->ReportCrash(strsignal(signal));
  // Raised again under the default action, so that the process dies of the same signal. A parent
  // in RunJobs then reports that signal, not an ordinary exit code.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
// By default the address sanitizer ends the process by an exit, not by a signal, so ReportSignal
// would not hear of what it finds.
extern "C" void ReportSanitizerDeath() {
  if (running) running->ReportCrash("a sanitizer's report");
}
#endif

void ReportCrashes() {
  for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, ReportSignal);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(ReportSanitizerDeath);
#endif
}

// "all", "cards", "bingo", or room numbers.
std::vector<int> RoomsFrom(const std::vector<std::string>& words) {
  std::vector<int> rooms;
  for (const std::string& word : words) {
    std::vector<int> named;
    if (word == "all")
      named = soak::AllRooms();
    else if (word == "cards")
      named = soak::CardRooms();
    else if (word == "bingo")
      named = soak::BingoRooms();
    else if (const auto all = soak::AllRooms(); std::ranges::count(all, std::atoi(word.c_str())) > 0)
      named = {std::atoi(word.c_str())};
    else
      throw CLI::ValidationError("--rooms", "no such room: " + word);
    // A room named twice, as by "all,bingo", stays in the list twice.
    rooms.insert(rooms.end(), named.begin(), named.end());
  }
  return rooms;
}

}  // namespace

int main(int count, char** arguments) {
  soak::SoakOptions options;
  std::vector<std::string> rooms = {"all"};
  std::string dataFolder;
  int jobs = 1;
  std::string figuresFile;
  CLI::App flags("Plays seeded games by real input, and fails on anything that differs from the server");
  flags.add_option("--games", options.games, "How many games")->check(CLI::PositiveNumber);
  flags.add_option("--seed", options.seed, "Picks the rooms, the bets and the moves");
  CLI::Option* roomsOption =
      flags.add_option("--rooms", rooms, "Room numbers, or all, cards or bingo")->delimiter(',');
  flags.add_option("--data-dir", dataFolder,
                   "The client's and the stand-in's folder; a fresh one by default, and with --jobs the "
                   "folder of each job's own");
  flags
      .add_option("--jobs", jobs,
                  "Plays the games in this many processes side by side, on the seed and the seeds after it, "
                  "and adds up their figures")
      ->check(CLI::PositiveNumber);
  flags.add_option("--figures", figuresFile, "Also writes the figures to this file, as JSON");
  flags.add_flag(
      "--faults", options.hasFaults,
      "Troubles the player's requests and world: replies lost, late, repeated or cut off, 401s and 500s, "
      "outages, server and client restarts, focus lost");
  flags.add_flag(
      "--damage", options.hasDamage,
      "Damages values of replies, stored preferences and saved bundles, and fails only on a crash, a "
      "hang, a dead end or a write outside the data folder");
  try {
    flags.parse(count, arguments);
    // Stays inside this try: the ValidationError that RoomsFrom throws is a ParseError, so an
    // unknown room is reported like any other bad flag.
    options.rooms = RoomsFrom(rooms);
    options.dataFolder = dataFolder;
  } catch (const CLI::ParseError& error) {
    // A request for help comes this way too, and exits with 0.
    return flags.exit(error);
  }

  try {
    soak::Figures figures;
    if (jobs > 1) {
      // Each job is started without --jobs, so it takes the other branch and plays its games
      // itself.
      soak::JobsOptions split{.program = platform::ProgramFolder() / "kestrune-soak",
                              .games = options.games,
                              .seed = options.seed,
                              .jobs = jobs,
                              .dataFolder = dataFolder};
      // Passed on only when given, as a job falls back on "all" by itself. The words were split at
      // commas and are joined by them again: 3 and bingo become "3,bingo".
      if (roomsOption->count() > 0) split.flags = {"--rooms", fmt::format("{}", fmt::join(rooms, ","))};
      if (options.hasFaults) split.flags.emplace_back("--faults");
      if (options.hasDamage) split.flags.emplace_back("--damage");
      figures = soak::RunJobs(split, std::cout);
    } else {
      soak::Soak soak(options);
      // Set before the handlers go in, so that a crash from then on finds the soak to report.
      running = &soak;
      ReportCrashes();
      figures = soak.Run(std::cout);
      running = nullptr;
    }
    // Written even when games failed, since RunJobs reads the number of failures from it. An
    // exception skips it, and the parent then counts the job as one that ended without its
    // figures.
    if (!figuresFile.empty()) platform::WriteFile(figuresFile, soak::FiguresToJson(figures).Dump());
    std::cout << soak::RoomsLine(figures) << '\n';
    if (options.hasFaults) std::cout << soak::FaultsLine(figures) << '\n';
    std::cout << soak::FiguresLine(figures) << std::endl;
    return figures.failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "kestrune-soak: " << error.what() << '\n';
    return 1;
  }
}
