// The hourly bonus's request and the handling of its reply, which the two lobbies share.
#pragma once

#include <string>

#include "core/net/reply_models.h"
#include "lobby/prelude.h"

namespace lobby {

// The request belongs to the run. Its reply is applied whatever has become of the lobby that sent it, and
// shown by whichever collector is in the scene by then.
class HourlyCollector : public Component {
 public:
  // Whether the next collect is the Wildo bonus.
  bool IsSuperBonusTime = false;

 protected:
  void RequestBonus();
  // The chips are in the balance. Sets `IsSuperBonusTime` for the next bonus.
  virtual void ShowCollected(const CollectBonusModel& reply) = 0;

  bool IsCollecting = false;

 private:
  static void BonusCollected(const std::string& status, const std::string& text);
};

// The Bingo lobby's collector; BingoLobbyHourly does its showing.
class HourlyBonusCollectHandler : public HourlyCollector {
 public:
  void OnCreate() override;

  static int CurrentBonusAmount();
  void Collect() { RequestBonus(); }

  int LastBonusAmount = 0;

 private:
  void ShowCollected(const CollectBonusModel& reply) override;
};

}  // namespace lobby
