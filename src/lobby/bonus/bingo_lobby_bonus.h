// The widgets in the Bingo lobby's bonus tray: each counts down to a stored time and then shows as ready.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace core {
class Timer;
}

namespace lobby {

class BingoLobbyBonus : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;

 protected:
  // False, and the widget rests, before the persistent scene has run.
  bool Init(std::string bonusReadyEventName, std::string_view collectedEventName,
            std::string playerPrefTimeName);
  // Once, when the countdown ends.
  virtual void BonusIsReady() {}
  // Each frame while it runs.
  virtual void UpdateUI() {}

  Ref<Timer> BonusTimer;
  Ref<Text> TB_Info;

 private:
  void StartCounting();

  Ref<Node> B_Ready;
  Ref<Node> B_NotReady;
  std::string PlayerPrefTimeName;
  std::string BonusReadyEventName;
  bool IsReady = false;
};

class BingoDailyBonusLobby : public BingoLobbyBonus {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
};

}  // namespace lobby
