// Seeded trouble on the player's link: now and then a request's reply is lost, comes late or is cut off, the
// request reaches the server twice, or the server answers 500 or 401 without acting.
//
// The faults come from a stream of their own, so that a run with them plays the same rooms, bets and moves
// as one without. Only requests to the game server are troubled: the bucket's bundles are not watched for a
// hang, and the client would rightly wait for them for ever.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/base/random_source.h"
#include "server/direct_network.h"

namespace soak {

enum class FaultKind {
  LostReply,
  LateReply,
  VeryLateReply,
  ServerError,
  CutOff,
  Unauthorized,
  RepeatedReply
};

// "lost reply", "late reply", ...
std::string Describe(FaultKind kind);

class Faults {
 public:
  // About one request in this many is troubled.
  static constexpr int OneIn = 25;
  // Within the client's patience for a reply, and past it, when the client sends the request again.
  static constexpr double MostLate = 4;
  static constexpr double LeastVeryLate = 6;
  static constexpr double MostVeryLate = 12;

  explicit Faults(uint64_t seed) : random_(seed) {}

  // What happens to this request: mostly nothing.
  server::Fault Next(const server::Request& request);
  // While off, every request passes.
  void SetOn(bool isOn) { isOn_ = isOn; }

  int Count() const { return count_; }
  const std::map<FaultKind, int>& CountByKind() const { return byKind_; }
  // The latest faults, oldest first, as "gameMove: lost reply": what to print when a run fails.
  std::vector<std::string> Latest() const { return {latest_.begin(), latest_.end()}; }

 private:
  platform::RandomSource random_;
  bool isOn_ = false;
  int count_ = 0;
  std::map<FaultKind, int> byKind_;
  std::deque<std::string> latest_;
};

}  // namespace soak
