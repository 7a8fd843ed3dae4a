#include "bench/measure.h"

#include <algorithm>
#include <ctime>

namespace bench {
namespace {

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

std::vector<double> MedianSeconds(int rounds, const std::vector<std::function<void()>>& jobs) {
  std::vector<std::vector<double>> samples(jobs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t job = 0; job < jobs.size(); ++job) {
      const double start = ProcessorSeconds();
      jobs[job]();
      samples[job].push_back(ProcessorSeconds() - start);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& times : samples) {
    std::ranges::sort(times);
    medians.push_back(times.at(times.size() / 2));
  }
  return medians;
}

}  // namespace bench
