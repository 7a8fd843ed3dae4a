// The seven biggest winners: fetched into the preferences by one component, and shown from there by another.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

// Asks when its lobby starts, unless the stored leaderboard is still fresh.
class LeaderboardGetter : public Component {
 public:
  // In minutes.
  static constexpr int RefreshRate = 15;

  void Declare(Declaration& declare) override;
  void Start() override;

  void GetLeaderboard();

 private:
  void LeaderboardCallback(const std::string& status, const std::string& text);
};

class LeaderboardUI : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // A built-in avatar; empty when there is no such one.
  static Sprite LoadAsset(int index, bool isMale);

 private:
  // Holds the rows "1" to "7".
  Ref<Node> Rankings;
};

}  // namespace lobby
