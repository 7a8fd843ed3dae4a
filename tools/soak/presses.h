// The player's restless side: now and then, anywhere in the game (lobbies, menus, popups, stores, tables),
// a few presses in a row on whatever control is within reach, by real taps.
//
// Its moments and choices come from a stream of its own. It leaves alone only what would make the player
// somebody else: signing in with a social account, signing out and resetting the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "platform/base/random_source.h"

namespace soak {

class WildPresses {
 public:
  // On average one spell in this many seconds of play, of at most this many presses.
  static constexpr double MeanGap = 700;
  static constexpr int MostPresses = 12;
  static constexpr double LongestPause = 2.5;

  explicit WildPresses(uint64_t seed) : random_(seed) {}

  void Start(double now) { dueAt_ = now + NextGap(); }
  // Whether a spell is due at `now`; the gap to the next one starts afresh.
  bool IsDue(double now);
  // Presses a seeded run of controls. Stops early when the game has quit.
  void Spell(drive::Driver& driver);

  int Spells() const { return spells_; }
  int Presses() const { return presses_; }
  // Purchase sheets that it accepted: each is a sale that the server must credit once.
  int Sales() const { return sales_; }
  // The latest presses, oldest first.
  const std::vector<std::string>& Latest() const { return latest_; }

 private:
  double NextGap() { return random_.Real(0.1, 1.9) * MeanGap; }
  bool PressOne(drive::Driver& driver);

  platform::RandomSource random_;
  double dueAt_ = 0;
  int spells_ = 0;
  int presses_ = 0;
  int sales_ = 0;
  std::vector<std::string> latest_;
};

}  // namespace soak
