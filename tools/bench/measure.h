// Timing that stays fair on a busy machine.
#pragma once

#include <functional>
#include <vector>

namespace bench {

// The median processor time of each job, in seconds. They take turns, so that all meet the same load.
std::vector<double> MedianSeconds(int rounds, const std::vector<std::function<void()>>& jobs);

}  // namespace bench
