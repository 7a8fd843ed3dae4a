// The loading screen before a table: it asks for the match, shows tips and loads the table behind itself.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

class Timer;
struct RoomConfig;

class Transition : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  Ref<Image> ProgressAnim;
  Ref<Node> Spark;
  Ref<Node> SparkStart;
  Ref<Node> SparkEnd;
  Ref<Text> Message;
  Ref<core::Timer> Timer;
  Ref<Node> HandRankings;
  Ref<Node> GenericBackground;
  Ref<Image> BingoBackground;
  Ref<Node> BingoNewPlayer;

 private:
  void ShowBingoLook(int room, int gamesPlayed);
  void ShowCardLook();
  void LeaveBrokenTable();

  int Room = 0;
  SceneLoad nextLevelLoader;
  double SparkTotalDistance = 0;
  bool ShowSpark = true;
  // Shown one after another while the timer runs.
  std::vector<std::string> Messages;
};

}  // namespace core
