// Seeded damage to what the client reads: one value of a reply, of a stored preference or of a saved bundle
// at a time, made missing, of the wrong kind, huge or negative. The client may record errors about it, but
// must not crash, hang or write outside its data folder.
//
// The damage comes from a stream of its own, as the faults do, so that a damaged run plays the rooms, bets
// and moves of the same seed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/random_source.h"
#include "platform/io/files.h"
#include "server/direct_network.h"

namespace soak {

using platform::FilePath;
using platform::Json;
using platform::RandomSource;

// Changes one value of the document, which the stream picks, and tells which and how:
// "events/0/event/cards/2 made huge". A document with nothing in it is left as it is.
std::string DamageJson(Json& document, RandomSource& random);
// Changes one byte, or cuts the bytes short: what a file or a reply that is not JSON suffers.
std::string DamageBytes(std::string& bytes, RandomSource& random);
// JSON text gets its values damaged, other bytes their bytes.
std::string DamageText(std::string& text, RandomSource& random);

class Damage {
 public:
  // At last about one reply in this many has a value damaged.
  static constexpr int OneIn = 12;
  // About one game in this many begins with a restart of the client on a damaged data folder.
  static constexpr int StoreOneIn = 4;

  explicit Damage(uint64_t seed) : random_(seed) {}

  // What happens to this reply: mostly nothing. Any endpoint may be hit, the bucket's and the others too.
  server::Fault Next(const server::Request& request);
  // While off, every reply passes.
  void SetOn(bool isOn) { isOn_ = isOn; }
  bool IsOn() const { return isOn_; }

  // Whether the next game begins on a damaged data folder; drawn once a game.
  bool IsStoreDue() { return random_.Int(0, StoreOneIn) == 0; }
  // Which of so many errands the game's lobby visit runs; drawn once a game.
  size_t PickErrand(size_t count) { return static_cast<size_t>(random_.Int(0, static_cast<int>(count))); }
  // For a client that has ended: damages one stored preference, one saved bundle or the list of them.
  void DamageStore(const FilePath& dataFolder);

  int Count() const { return count_; }
  // The latest damage, oldest first, as "gameEvent: events/0/event/turn made negative".
  std::vector<std::string> Latest() const { return {latest_.begin(), latest_.end()}; }

 private:
  void Note(const std::string& where, const std::string& what);
  void DamagePreference(const FilePath& dataFolder);
  void DamageFile(const FilePath& file);

  RandomSource random_;
  bool isOn_ = false;
  int count_ = 0;
  std::deque<std::string> latest_;
  std::map<std::string, int> damagedAt_;
};

// The files under some roots, but for the folders the client may write to: a write elsewhere shows as a
// change. The client is given its home, its temporary folder and its working folder under such a root, so
// that nothing it writes can pass unseen there.
class FolderWatch {
 public:
  FolderWatch(std::vector<FilePath> roots, std::vector<FilePath> allowed);

  // Files added, changed or removed since the watch began, as "added: PATH".
  std::vector<std::string> Changes() const;

 private:
  struct Seen {
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Seen&) const = default;
  };
  std::map<std::string, Seen> Look() const;

  std::vector<FilePath> roots_;
  std::vector<FilePath> allowed_;
  std::map<std::string, Seen> start_;
};

// A fresh folder that holds the data folder, a copy of the content folder, and the home, temporary and
// working folders of the process for as long as it lasts: whatever the client writes by a relative path,
// under its home, as a temporary file or among its content lands beneath it, where a watch can see it. The
// content is a copy of its own, so that no other process, such as a build that packs the content again,
// writes there.
class Enclosure {
 public:
  explicit Enclosure(const FilePath& content);
  ~Enclosure();
  Enclosure(const Enclosure&) = delete;
  Enclosure& operator=(const Enclosure&) = delete;

  FilePath Root() const { return folder_.Path(); }
  FilePath DataFolder() const { return folder_.Path() / "data"; }
  FilePath ContentFolder() const { return folder_.Path() / "content"; }

 private:
  platform::TemporaryFolder folder_;
  std::map<std::string, std::optional<std::string>> variables_;
  FilePath workingFolder_;
};

// Calls its report and ends the process when no step has begun for a while of real time: a step that never
// returns is a hang that no patience inside the run can see.
class StepWatch {
 public:
  StepWatch(double realSeconds, std::function<void()> report);
  ~StepWatch();
  StepWatch(const StepWatch&) = delete;
  StepWatch& operator=(const StepWatch&) = delete;

  void Stepped() { steps_.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch(double realSeconds);

  std::atomic<uint64_t> steps_ = 0;
  std::function<void()> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool isEnding_ = false;
  std::thread thread_;
};

}  // namespace soak
