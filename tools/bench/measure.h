// Timing that stays fair on a busy machine.
#pragma once

#include <functional>
#include <vector>

namespace bench {

// Of one piece of work: the time that passed, and the processor time of all the process's threads in it.
struct Times {
  double wallSeconds = 0;
  double processorSeconds = 0;
};

// Started when it is made.
class Stopwatch {
 public:
  Stopwatch();
  Times Elapsed() const;

 private:
  Times start_;
};

// The median of each of the two, taken apart.
Times MedianOf(const std::vector<Times>& samples);

// The median processor time of this thread for each job, in seconds. They take turns, so that all meet the
// same load.
std::vector<double> MedianSeconds(int rounds, const std::vector<std::function<void()>>& jobs);
// The same, with the time that passed and the processor time of all threads.
std::vector<Times> MedianTimes(int rounds, const std::vector<std::function<void()>>& jobs);

}  // namespace bench
