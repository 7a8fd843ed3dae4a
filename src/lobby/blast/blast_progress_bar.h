// The Blast bar beside the player's hands at a card table. Straights and better may earn toward a pick on
// the Blast board; a full bar is a pick, kept in the preferences until it is used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/configuration.h"
#include "core/events/event_manager.h"
#include "lobby/prelude.h"

namespace core {
class Timer;
}

namespace lobby {

class BlastProgressBar : public Component {
 public:
  void Declare(Declaration& declare) override;
  // Right after the manager has created the bar, before it starts.
  void Init(const BlastConfig& config);
  void Start() override;

  void Show();
  void HandClosed(const EventPayload& data);
  void AddEarnings(int earnings, int handIndex);
  void BarClicked();
  void ShowTutorial(const std::string& name);

  int Needed() const { return NeededEarnings; }
  int Current() const { return CurrentEarnings; }

 private:
  void ShowDevText();
  void StartFilling();
  Routine FillRoutine();
  std::string Details() const;

  Ref<Animator> ProgressBarAnimator;
  Ref<Node> Container;
  Ref<Node> Fill;
  Ref<core::Timer> Timer;
  Ref<Text> DevText;
  Ref<Node> StartPos;
  Ref<Node> FullPos;
  Ref<Node> EndPos;

  BlastConfig Config;
  int PlayerLevel = 1;
  int RoomNumber = 0;
  std::optional<RoomEarning> RoomEarnings;
  int NeededEarnings = 1;
  int CurrentEarnings = 0;
  double FillAmount = 0;
  double FillStartPos = 0;
  double FillTotalDistance = 0;
  double FillNextEndPos = 0;
  Running filling_;
};

// Shows the bar's tooltips one after another, then goes.
class BlastProgressBarTutorial : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

 private:
  Routine ShowTooltips();

  std::vector<Ref<Node>> Tooltips;
};

}  // namespace lobby
