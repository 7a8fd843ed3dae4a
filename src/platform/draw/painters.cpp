#include "platform/draw/painters.h"

#include <sched.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {
namespace {

// A frame that paints n screens of pixels, pictures laid over others counted, is painted on the square root
// of this many times n threads: the time that it takes falls as the threads grow in number, and the time
// that they spend in each other's way, as they share the memory and its caches, grows with them.
constexpr double ThreadsSquaredAScreen = 6;
// Each thread is given about this many bands, so that one that meets many pictures holds up no other.
constexpr int BandsAThread = 3;
// Each band is a pass over the frame's stamps, and starts each picture's painting anew.
constexpr int LeastBandRows = 8;
// A bitmap of fewer pixels is made on the caller's thread alone, since waking the others costs more than it
// saves, and a band of one has at least this many.
constexpr double FewestMadePixels = 96 * 1024;
constexpr double LeastMadeBandPixels = 32 * 1024;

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

void Painters::Run(int count, const std::function<void(int)>& job) { RunOn(threads_, count, job); }

void Painters::RunOn(int threads, int count, const std::function<void(int)>& job) {
  if (threads <= 1 || count <= 1) {
    for (int index = 0; index < count; ++index) job(index);
    return;
  }
  // Started when first needed, since most renderers, such as a screenshot's, paint once.
  while (static_cast<int>(workers_.size()) < threads_ - 1) workers_.emplace_back([this] { Serve(); });

  std::unique_lock lock(mutex_);
  job_ = &job;
  count_ = count;
  next_ = 0;
  // Only as many as there are calls for, and no more than asked: a thread woken for nothing costs time too.
  wanted_ = std::min(count, threads) - 1;
  for (int woken = 0; woken < wanted_; ++woken) wake_.notify_one();
  ++busy_;
  lock.unlock();
  Work();
  lock.lock();
  --busy_;
  done_.wait(lock, [this] { return busy_ == 0; });
  // One that has not woken yet finds nothing to do.
  wanted_ = 0;
  job_ = nullptr;
  count_ = 0;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void Painters::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return isEnding_ || wanted_ > 0; });
    if (isEnding_) return;
    --wanted_;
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

void Painters::PaintInBands(const std::vector<Pass>& passes, double screenPixels) {
  int top = INT_MAX;
  int bottom = INT_MIN;
  double pixels = 0;
  for (const Pass& pass : passes) {
    for (const std::vector<PixelRect>* rects : {&pass.areas, &pass.layers}) {
      for (const PixelRect& rect : *rects) {
        if (rect.IsEmpty()) continue;
        top = std::min(top, rect.top);
        bottom = std::max(bottom, rect.bottom);
        pixels += 1.0 * rect.Width() * rect.Height();
      }
    }
  }
  const double wanted = std::floor(std::sqrt(ThreadsSquaredAScreen * pixels / std::max(screenPixels, 1.0)));
  const int threads = static_cast<int>(std::min<double>(threads_, wanted));
  if (threads <= 1) {
    for (const Pass& pass : passes) {
      for (const PixelRect& area : pass.areas) {
        if (!area.IsEmpty()) pass.paint(area, {area.top, area.bottom});
      }
    }
    return;
  }

  // How many pixels each row has, and bands of rows cut where they have about as many as the next.
  std::vector<double> widthChange(static_cast<size_t>(bottom - top) + 1);
  for (const Pass& pass : passes) {
    for (const std::vector<PixelRect>* rects : {&pass.areas, &pass.layers}) {
      for (const PixelRect& rect : *rects) {
        if (rect.IsEmpty()) continue;
        widthChange[rect.top - top] += rect.Width();
        widthChange[rect.bottom - top] -= rect.Width();
      }
    }
  }
  const int count = std::clamp((bottom - top) / LeastBandRows, 1, threads * BandsAThread);
  std::vector<Rows> bands;
  double width = 0;
  double painted = 0;
  int start = top;
  for (int y = top; y < bottom; ++y) {
    width += widthChange[y - top];
    painted += width;
    if (y + 1 - start >= LeastBandRows && painted >= pixels * static_cast<double>(bands.size() + 1) / count) {
      bands.push_back({start, y + 1});
      start = y + 1;
    }
  }
  if (bands.empty()) bands.push_back({start, bottom});
  bands.back().bottom = bottom;

  RunOn(threads, static_cast<int>(bands.size()), [&](int index) {
    const Rows& band = bands[index];
    for (const Pass& pass : passes) {
      for (const PixelRect& area : pass.areas) {
        const Rows rows{std::max(area.top, band.top), std::min(area.bottom, band.bottom)};
        if (rows.top < rows.bottom && !area.IsEmpty()) pass.paint(area, rows);
      }
    }
  });
}

void Painters::InRowBands(int rows, int width, const std::function<void(const Rows&)>& work) {
  const double pixels = 1.0 * rows * width;
  const int count =
      threads_ <= 1 || pixels < FewestMadePixels
          ? 1
          : std::clamp(static_cast<int>(pixels / LeastMadeBandPixels), 1, threads_ * BandsAThread);
  const int bands = std::min(count, rows);
  Run(bands, [&](int band) {
    work({static_cast<int>(1LL * rows * band / bands), static_cast<int>(1LL * rows * (band + 1) / bands)});
  });
}

}  // namespace platform
