/*
 * Reads the system's clocks around pieces of work and reduces the samples to medians, which one
 * slow round hardly moves. Both functions that take jobs run each job once a round, in turn, and
 * return one result for each job in the order given.
 */
#include "bench/measure.h"

#include <algorithm>
#include <ctime>

namespace bench {
namespace {

double ClockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Times Now() { return {ClockSeconds(CLOCK_MONOTONIC), ClockSeconds(CLOCK_PROCESS_CPUTIME_ID)}; }

// Takes its own copy to sort. An even count gives the upper of the middle two, so 1, 2, 3, 4 gives
// 3; no samples give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

Stopwatch::Stopwatch() : start_(Now()) {}

Times Stopwatch::Elapsed() const {
  const Times now = Now();
  return {now.wallSeconds - start_.wallSeconds, now.processorSeconds - start_.processorSeconds};
}

// The two medians may come from different samples: walls 1, 2, 3 with processors 9, 7, 8 give 2
// and 8.
Times MedianOf(const std::vector<Times>& samples) {
  std::vector<double> walls;
  std::vector<double> processors;
  for (const Times& times : samples) {
    walls.push_back(times.wallSeconds);
    processors.push_back(times.processorSeconds);
  }
  return {Median(walls), Median(processors)};
}

std::vector<double> MedianSeconds(int rounds, const std::vector<std::function<void()>>& jobs) {
  std::vector<std::vector<double>> samples(jobs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t job = 0; job < jobs.size(); ++job) {
      // This thread's clock stands still while the thread waits, and leaves out work done on other
      // threads.
      const double start = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
      jobs[job]();
      samples[job].push_back(ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& times : samples) medians.push_back(Median(times));
  return medians;
}

std::vector<Times> MedianTimes(int rounds, const std::vector<std::function<void()>>& jobs) {
  std::vector<std::vector<Times>> samples(jobs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t job = 0; job < jobs.size(); ++job) {
      const Stopwatch watch;
      jobs[job]();
      samples[job].push_back(watch.Elapsed());
    }
  }
  std::vector<Times> medians;
  for (const std::vector<Times>& times : samples) medians.push_back(MedianOf(times));
  return medians;
}

}  // namespace bench
