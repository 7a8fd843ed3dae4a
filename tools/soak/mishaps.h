// Seeded trouble beyond a single request: the link down for a while, the server restarted, the game put
// aside for seconds or for hours, and the client ended and started again on the same data folder.
//
// Like the request faults they come from a stream of their own, at moments of the world's clock, so that the
// rooms, bets and moves stay those of the same seed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/base/random_source.h"

namespace soak {

enum class MishapKind { Outage, ServerRestart, ShortAbsence, LongAbsence, ClientRestart };

// "outage", "server restart", ...
std::string Describe(MishapKind kind);

struct Mishap {
  MishapKind kind = MishapKind::Outage;
  // How long the link is down, or the player away.
  double seconds = 0;

  // Whether the game that is under way cannot simply go on: the player must find a way back to the lobby.
  bool IsBreaking() const { return kind != MishapKind::Outage && kind != MishapKind::ShortAbsence; }
  // "outage of 12.5 s", "server restart", ...
  std::string Describe() const;
};

class Mishaps {
 public:
  // On average one mishap in this many seconds of play.
  static constexpr double MeanGap = 900;
  static constexpr double LeastOutage = 1;
  static constexpr double MostOutage = 60;
  static constexpr double LeastShortAbsence = 1;
  static constexpr double MostShortAbsence = 40;
  static constexpr double LeastLongAbsence = 3600;
  static constexpr double MostLongAbsence = 9 * 3600;

  explicit Mishaps(uint64_t seed) : random_(seed) {}

  // Starts the clock; nothing is due before `now` plus a seeded gap.
  void Start(double now);
  // The mishap that is due at `now`, once, and never while off. The gap to the next one starts afresh.
  std::optional<Mishap> Due(double now);
  void SetOn(bool isOn) { isOn_ = isOn; }

  int Count() const { return count_; }
  const std::map<MishapKind, int>& CountByKind() const { return byKind_; }

 private:
  double NextGap() { return random_.Real(0.1, 1.9) * MeanGap; }

  platform::RandomSource random_;
  bool isOn_ = false;
  double dueAt_ = 0;
  int count_ = 0;
  std::map<MishapKind, int> byKind_;
};

}  // namespace soak
