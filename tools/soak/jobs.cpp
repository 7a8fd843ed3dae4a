/*
 * Shares games and seeds out over child processes, starts them all, then polls until each has
 * ended and adds its figures to a total. A child hands back its output as text and its figures as
 * JSON, through two files in a temporary folder. The exit status and the figures together decide
 * whether a job failed. The folder lasts only as long as RunJobs, so Report reads a job's files as
 * soon as the job has ended.
 */
#include "soak/jobs.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <thread>

#include "drive/prelude.h"

namespace soak {
namespace {

using platform::FilePath;
using platform::Json;

// The process is -1 until Start has run. Once hasEnded is set the process has been reaped, and its
// id must not be waited for again, as the system may give it to another process.
struct RunningJob {
  Job job;
  FilePath said;
  FilePath figures;
  pid_t process = -1;
  bool hasEnded = false;
};

// The job's output and errors go to its file; it ends with the soak, however that ends.
pid_t Start(const FilePath& program, const RunningJob& running) {
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), running.job.arguments.begin(), running.job.arguments.end());
  words.insert(words.end(), {"--figures", running.figures.string()});
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // Made before the fork: building a string in the child may allocate, and another thread could
  // have held the allocator's lock at the fork.
  const std::string said = running.said.string();

  const pid_t parent = getpid();
  const pid_t process = fork();
  if (process < 0)
    throw std::runtime_error(
        fmt::format("cannot start job {}: {}", running.job.number, std::strerror(errno)));
  if (process == 0) {
    // Only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal comes only for a parent that ends after prctl. If it ended earlier, the
    // child already has another parent, and leaves by itself.
    if (getppid() != parent) _exit(127);
    const int output = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int input = open("/dev/null", O_RDONLY);
    if (output < 0 || input < 0) _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execv(arguments[0], arguments.data());
    // Reached only when execv fails. The parent then sees exit code 127 and no figures, which
    // counts as a failure.
    _exit(127);
  }
  return process;
}

// Why a job that has ended counts as a failure, or nothing when it passed.
std::string Failing(int status, const std::optional<Figures>& figures) {
  if (WIFSIGNALED(status))
    return fmt::format("ended by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
  if (!figures) return fmt::format("ended with {} and without its figures", WEXITSTATUS(status));
  if (figures->failures > 0) return "failed";
  if (WEXITSTATUS(status) != 0) return fmt::format("ended with {} after its games", WEXITSTATUS(status));
  return "";
}

// A job that died early leaves no file, or perhaps half of one. Both read as no figures, not as an
// error that would end the whole run.
std::optional<Figures> ReadFigures(const FilePath& file) {
  const std::optional<std::string> text = platform::ReadFile(file);
  if (!text) return std::nullopt;
  try {
    return FiguresFromJson(Json::Parse(*text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Without --figures, which Start adds outside the job's arguments, so that a replay does not write
// into a temporary folder that is gone.
std::string ReplayLine(const FilePath& program, const Job& job) {
  std::string line = program.filename().string();
  for (const std::string& argument : job.arguments) line += " " + argument;
  return line;
}

void Report(const FilePath& program, const RunningJob& running, int jobs, int status, Figures& total,
            std::ostream& out) {
  const Job& job = running.job;
  const std::optional<Figures> figures = ReadFigures(running.figures);
  if (figures) total += *figures;
  const std::string failing = Failing(status, figures);
  const std::string figuresLine = figures ? FiguresLine(*figures) : "soak: no figures";
  out << fmt::format("job {} of {}, seed {}, {}", job.number, jobs, job.seed,
                     figuresLine.substr(figuresLine.find(':') + 2))
      << '\n';
  if (failing.empty()) return;
  // Failures that a job counted itself are in the total already. One that was killed, or exited
  // badly with none counted, adds one here: a job with 2 failures adds 2, a killed one without
  // figures adds 1.
  if (!figures || figures->failures == 0) ++total.failures;
  out << fmt::format("kestrune-soak: job {} of {}, seed {}, {}:\n", job.number, jobs, job.seed, failing)
      << platform::ReadFile(running.said).value_or("") << "replay it alone: " << ReplayLine(program, job)
      << std::endl;
}

}  // namespace

std::vector<Job> SplitIntoJobs(const JobsOptions& options) {
  // The inner max keeps clamp's upper bound from falling below its lower one. With 3 games and 8
  // jobs the count is 3; with no games it is 1.
  const int count = std::clamp(options.jobs, 1, std::max(options.games, 1));
  std::vector<Job> jobs;
  for (int index = 0; index < count; ++index) {
    // With 10 games, 4 jobs and seed 7, the shares are 3, 3, 2 and 2 (10 / 4 = 2, remainder 2), on
    // seeds 7 to 10.
    Job job{.number = index + 1,
            .seed = options.seed + index,
            .games = options.games / count + (index < options.games % count ? 1 : 0)};
    job.arguments = {"--games", std::to_string(job.games), "--seed", std::to_string(job.seed)};
    job.arguments.insert(job.arguments.end(), options.flags.begin(), options.flags.end());
    if (!options.dataFolder.empty())
      job.arguments.insert(job.arguments.end(),
                           {"--data-dir", (options.dataFolder / fmt::format("job-{}", job.number)).string()});
    jobs.push_back(std::move(job));
  }
  return jobs;
}

Figures RunJobs(const JobsOptions& options, std::ostream& out) {
  const auto startedAt = std::chrono::steady_clock::now();
  const platform::TemporaryFolder reports;
  std::vector<RunningJob> running;
  for (Job& job : SplitIntoJobs(options)) {
    const int number = job.number;
    running.push_back({.job = std::move(job),
                       .said = reports.Path() / fmt::format("job-{}.txt", number),
                       .figures = reports.Path() / fmt::format("job-{}.json", number)});
  }
  for (RunningJob& job : running) job.process = Start(options.program, job);

  Figures total;
  const int jobs = static_cast<int>(running.size());
  for (int left = jobs; left > 0;) {
    bool hasHeard = false;
    for (RunningJob& job : running) {
      int status = 0;
      // WNOHANG makes waitpid return 0 for a job still running, so that one slow job does not hold
      // up the reports of the others.
      if (job.hasEnded || waitpid(job.process, &status, WNOHANG) != job.process) continue;
      job.hasEnded = hasHeard = true;
      --left;
      Report(options.program, job, jobs, status, total, out);
    }
    if (!hasHeard) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Replaces the sum that the jobs' own figures gave: four jobs of 60 s side by side take about 60
  // s, not 240.
  total.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
  return total;
}

// A new member of Figures must be added here and in both JSON functions, or a run of several jobs
// loses it.
Figures& operator+=(Figures& total, const Figures& part) {
  total.games += part.games;
  total.faults += part.faults;
  for (const auto& [kind, count] : part.faultsByKind) total.faultsByKind[kind] += count;
  total.failures += part.failures;
  total.comparedTurns += part.comparedTurns;
  total.ownMoves += part.ownMoves;
  total.gamesLeft += part.gamesLeft;
  total.wildSpells += part.wildSpells;
  total.wildPresses += part.wildPresses;
  total.waysBack += part.waysBack;
  for (const auto& [room, games] : part.gamesByRoom) total.gamesByRoom[room] += games;
  total.simulatedSeconds += part.simulatedSeconds;
  total.realSeconds += part.realSeconds;
  return total;
}

Json FiguresToJson(const Figures& figures) {
  Json faultsByKind = Json::Object();
  for (const auto& [kind, count] : figures.faultsByKind) faultsByKind.Set(kind, count);
  Json gamesByRoom = Json::Object();
  for (const auto& [room, games] : figures.gamesByRoom) gamesByRoom.Set(std::to_string(room), games);
  return Json::Object({{"games", figures.games},
                       {"faults", figures.faults},
                       {"faultsByKind", faultsByKind},
                       {"failures", figures.failures},
                       {"comparedTurns", figures.comparedTurns},
                       {"ownMoves", figures.ownMoves},
                       {"gamesLeft", figures.gamesLeft},
                       {"wildSpells", figures.wildSpells},
                       {"wildPresses", figures.wildPresses},
                       {"waysBack", figures.waysBack},
                       {"gamesByRoom", gamesByRoom},
                       {"simulatedSeconds", figures.simulatedSeconds},
                       {"realSeconds", figures.realSeconds}});
}

Figures FiguresFromJson(const Json& json) {
  Figures figures{.games = json["games"].AsInt(),
                  .faults = json["faults"].AsInt(),
                  .failures = json["failures"].AsInt(),
                  .comparedTurns = json["comparedTurns"].AsInt(),
                  .ownMoves = json["ownMoves"].AsInt(),
                  .gamesLeft = json["gamesLeft"].AsInt(),
                  .wildSpells = json["wildSpells"].AsInt(),
                  .wildPresses = json["wildPresses"].AsInt(),
                  .waysBack = json["waysBack"].AsInt(),
                  .simulatedSeconds = json["simulatedSeconds"].AsDouble(),
                  .realSeconds = json["realSeconds"].AsDouble()};
  for (const auto& [kind, count] : json["faultsByKind"].Members()) figures.faultsByKind[kind] = count.AsInt();
  // Room numbers were written as text, since JSON member names are text. A name that stoi cannot
  // read throws, which ReadFigures takes as no figures.
  for (const auto& [room, games] : json["gamesByRoom"].Members())
    figures.gamesByRoom[std::stoi(room)] = games.AsInt();
  return figures;
}

}  // namespace soak
