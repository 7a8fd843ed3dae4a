// Where one application keeps its run-wide state.
#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace platform {

class RunSlots {
 public:
  std::shared_ptr<void>& At(size_t index);
  void Fill(std::shared_ptr<void>& slot, std::shared_ptr<void> value);

  size_t FilledCount() const { return filled_.size(); }
  // Destroys the newest state, which can still reach itself and all older state while it goes.
  void EmptyNewest();

 private:
  std::deque<std::shared_ptr<void>> slots_;
  std::vector<std::shared_ptr<void>*> filled_;
};

}  // namespace platform
