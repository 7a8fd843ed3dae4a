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
  // One painting of a frame: each area, or the rows of it that a band holds, by `paint`, which must touch
  // only the pixels of what it is given: `paint(area, rows)` paints the rows of `area` from `rows.top` to
  // `rows.bottom` as painting the whole area paints them. Areas must not overlap.
  struct Pass {
    std::vector<PixelRect> areas;
    std::function<void(const PixelRect& area, const Rows& rows)> paint;
    // Where it lays pictures over its areas: each costs about as much again as its pixels.
    std::vector<PixelRect> layers;
  };
  // Each band of rows takes the passes in their order, so a pass may read what those before it painted in
  // the same rows, and nothing else of theirs. Bands cost about alike, by the pixels of the areas and layers
  // in their rows. Threads that paint at once slow each other down, since they share the memory and its
  // caches, so a frame is painted on more of them only as it paints more screens of `screenPixels`: on the
  // caller's alone while it paints less than about a screen.
  void PaintInBands(const std::vector<Pass>& passes, double screenPixels);
  // Calls `work` for bands of `rows` rows of `width` pixels, side by side, as RowBands does: a few for each
  // thread, or one for few pixels. For the making of a large bitmap, row by row.
  void InRowBands(int rows, int width, const std::function<void(const Rows&)>& work);
  RowBands Bands() {
    return [this](int rows, int width, const std::function<void(const Rows&)>& work) {
      InRowBands(rows, width, work);
    };
  }

 private:
  // On at most `threads` threads.
  void RunOn(int threads, int count, const std::function<void(int)>& job);
  void Serve();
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
  // Threads that are still to join it, and those in it.
  int wanted_ = 0;
  int busy_ = 0;
  std::exception_ptr failure_;
  bool isEnding_ = false;
};

}  // namespace platform
