// A few threads of the renderer's own that decode pictures ahead of the frames that show them, while the
// main thread goes on drawing. They work only on the bytes they are handed: the bitmap cache, the scene and
// the files stay with the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Makers {
 public:
  // Beside the threads that paint: a few, so that what they hold at once stays small.
  static constexpr int MostThreads = 3;
  // One fewer than the threads that paint, at most `MostThreads`: none with one processor.
  static int For(int paintingThreads);

  explicit Makers(int threads);
  ~Makers();
  Makers(const Makers&) = delete;
  Makers& operator=(const Makers&) = delete;

  int Threads() const { return threads_; }
  // Runs `job` on one of the threads, in the order the jobs came. Without threads it is never run; a job
  // must not throw.
  void Start(std::function<void()> job);
  // Destroys what it is given on one of the threads, in its turn with the jobs, or at once without threads:
  // for memory that takes a while to give back, which the caller need not wait for.
  template <class Held>
  void Free(Held held) {
    if (threads_ == 0) return;
    Start([shared = std::make_shared<Held>(std::move(held))] { *shared = Held{}; });
  }

 private:
  void Serve();

  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool isEnding_ = false;
};

}  // namespace platform
