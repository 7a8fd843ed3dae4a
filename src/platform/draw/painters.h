// A few threads of the renderer's own that paint parts of a frame beside the thread that draws it. They touch
// only pixels: the game's code, the scene tree and the bitmap cache stay on the main thread.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/draw/bitmap.h"

namespace platform {

class Painters {
 public:
  // Threads that paint at once, the caller's included: one for each processor this process may run on, at
  // most `MostThreads`. With one processor, the caller paints alone and no thread is started.
  static constexpr int MostThreads = 8;
  static int ForThisMachine();

  explicit Painters(int threads = ForThisMachine());
  ~Painters();
  Painters(const Painters&) = delete;
  Painters& operator=(const Painters&) = delete;

  int Threads() const { return threads_; }
  // Calls `job` once for each number below `count`, on the caller's thread and the others, and returns once
  // every call has. The first exception that a call throws is thrown here, after all have ended.
  void Run(int count, const std::function<void(int)>& job);
  // Paints each area, or the rows of it that a band holds, by `paint`, which must touch only the pixels of
  // what it is given: `paint(area, rows)` paints the rows of `area` from `rows.top` to `rows.bottom` as
  // painting the whole area paints them. Areas must not overlap. A frame that changes little is painted by
  // the caller alone.
  void PaintInBands(const std::vector<PixelRect>& areas,
                    const std::function<void(const PixelRect& area, const Rows& rows)>& paint);

 private:
  void Serve(unsigned seen);
  void Work();

  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Of the run under way.
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int busy_ = 0;
  std::exception_ptr failure_;
  unsigned runs_ = 0;
  bool isEnding_ = false;
};

}  // namespace platform
