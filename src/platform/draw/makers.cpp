#include "platform/draw/makers.h"

#include <malloc.h>

#include <algorithm>

#include "platform/draw/bitmap.h"

namespace platform {

int Makers::For(int paintingThreads) { return std::clamp(paintingThreads - 1, 0, MostThreads); }

Makers::Makers(int threads) : threads_(std::clamp(threads, 0, MostThreads)) {
  if (threads_ == 0) return;
  // Each thread would otherwise get an arena of malloc's own, between whose blocks what the pictures leave
  // stays scattered: with one for all, a game's memory stays what it was.
  mallopt(M_ARENA_MAX, 1);
  // Their pictures' memory is mapped beside the frames.
  PixelMemory::ShareMap();
}

Makers::~Makers() {
  {
    const std::lock_guard lock(mutex_);
    isEnding_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void Makers::Start(std::function<void()> job) {
  if (threads_ == 0) return;
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Started when first needed, since most renderers, such as a screenshot's, never make ahead.
    while (static_cast<int>(workers_.size()) < threads_) workers_.emplace_back([this] { Serve(); });
  }
  wake_.notify_one();
}

void Makers::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return isEnding_ || !jobs_.empty(); });
    if (isEnding_) return;
    const std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace platform
