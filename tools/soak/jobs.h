// A long soak as several processes side by side: each plays its share of the games on a seed of its own, and
// their figures add up to one run's.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/io/files.h"
#include "soak/soak.h"

namespace soak {

struct JobsOptions {
  // The kestrune-soak program that each job runs.
  platform::FilePath program;
  int games = 10;
  uint64_t seed = 1;
  int jobs = 2;
  // Passed on to every job as they stand: --rooms, --faults, --damage.
  std::vector<std::string> flags;
  // Each job has a folder of its own below it; each makes a fresh one when empty.
  platform::FilePath dataFolder;
};

// One process of the run, which can be run alone with the same arguments to replay it.
struct Job {
  int number = 1;
  uint64_t seed = 1;
  int games = 0;
  std::vector<std::string> arguments;
};

// Job j (from 1) plays on the seed plus j - 1; the games are shared out as evenly as they go, the first jobs
// taking one more, and there are never more jobs than games.
std::vector<Job> SplitIntoJobs(const JobsOptions& options);

// Runs the jobs side by side and adds up their figures, real seconds aside, which are the whole run's. A job
// that fails, crashes, is killed or ends without its figures counts as a failure, and is printed with its
// seed, what it said and the command that replays it alone.
Figures RunJobs(const JobsOptions& options, std::ostream& out);

Figures& operator+=(Figures& total, const Figures& part);
platform::Json FiguresToJson(const Figures& figures);
Figures FiguresFromJson(const platform::Json& json);

}  // namespace soak
