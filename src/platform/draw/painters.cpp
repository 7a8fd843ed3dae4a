#include "platform/draw/painters.h"

#include <sched.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Below this many pixels in a frame, waking the other threads costs more than it saves.
constexpr double FewestPixels = 96 * 1024;
// Each thread is given about this many bands, so that one that meets many pictures holds up no other.
constexpr int BandsAThread = 3;
// Each band is a pass over the frame's stamps, and starts each picture's painting anew.
constexpr double LeastBandPixels = 32 * 1024;
constexpr int LeastBandRows = 16;

}  // namespace

int Painters::ForThisMachine() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  const int count = sched_getaffinity(0, sizeof processors, &processors) == 0
                        ? CPU_COUNT(&processors)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(count, 1, MostThreads);
}

Painters::Painters(int threads) : threads_(std::clamp(threads, 1, MostThreads)) {}

Painters::~Painters() {
  {
    const std::lock_guard lock(mutex_);
    isEnding_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void Painters::Run(int count, const std::function<void(int)>& job) {
  if (threads_ <= 1 || count <= 1) {
    for (int index = 0; index < count; ++index) job(index);
    return;
  }
  // Started when first needed, since most renderers, such as a screenshot's, paint once.
  while (static_cast<int>(workers_.size()) < threads_ - 1)
    workers_.emplace_back([this, seen = runs_] { Serve(seen); });

  std::unique_lock lock(mutex_);
  job_ = &job;
  count_ = count;
  next_ = 0;
  ++runs_;
  // Only as many as there are calls for the others: a thread woken for nothing costs time too.
  for (int woken = 1; woken < std::min(count, threads_); ++woken) wake_.notify_one();
  ++busy_;
  lock.unlock();
  Work();
  lock.lock();
  --busy_;
  done_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
  count_ = 0;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

// From the runs after the `seen`th.
void Painters::Serve(unsigned seen) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return isEnding_ || runs_ != seen; });
    if (isEnding_) return;
    seen = runs_;
    ++busy_;
    lock.unlock();
    Work();
    lock.lock();
    if (--busy_ == 0) done_.notify_all();
  }
}

// Takes the next call until none is left.
void Painters::Work() {
  std::unique_lock lock(mutex_);
  while (next_ < count_) {
    const int index = next_++;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    try {
      job(index);
    } catch (...) {
      const std::lock_guard failed(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    lock.lock();
  }
}

void Painters::PaintInBands(const std::vector<PixelRect>& areas,
                            const std::function<void(const PixelRect& area, const Rows& rows)>& paint) {
  double pixels = 0;
  for (const PixelRect& area : areas) pixels += 1.0 * area.Width() * area.Height();
  if (threads_ <= 1 || pixels < FewestPixels) {
    for (const PixelRect& area : areas) paint(area, {area.top, area.bottom});
    return;
  }
  const double bandPixels = std::max(pixels / (threads_ * BandsAThread), LeastBandPixels);
  std::vector<std::pair<const PixelRect*, Rows>> bands;
  for (const PixelRect& area : areas) {
    if (area.IsEmpty()) continue;
    const double wanted = std::ceil(1.0 * area.Width() * area.Height() / bandPixels);
    const int count = std::clamp(static_cast<int>(wanted), 1, std::max(1, area.Height() / LeastBandRows));
    for (int band = 0; band < count; ++band) {
      bands.push_back({&area,
                       {area.top + static_cast<int>(1LL * area.Height() * band / count),
                        area.top + static_cast<int>(1LL * area.Height() * (band + 1) / count)}});
    }
  }
  Run(static_cast<int>(bands.size()), [&](int band) { paint(*bands[band].first, bands[band].second); });
}

}  // namespace platform
