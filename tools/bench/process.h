// Figures that only a process of its own can give: its start and its memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildFigures {
  // From the start of the process to the first line that it writes.
  double secondsToFirstLine = 0;
  // The most resident memory it ever had, as it wrote last.
  double peakMegabytes = 0;
};

// Runs this program again with `--child MODE` and the flags given, and passes on whatever it writes between
// its first line and its last.
ChildFigures RunChild(const std::string& mode, const std::vector<std::string>& flags = {});
// Writes the line that a parent waits for, at once.
void SignalFirstFrame();
// Writes the last line, with the peak memory: to be called as the child's last words.
void SignalPeak();

}  // namespace bench
