// The calendar of a newcomer's first seven days, which presents the prize that today's login has credited.
#pragma once

#include <optional>
#include <vector>

#include "core/session/lobby_services.h"
#include "lobby/prelude.h"

namespace lobby {

// "Prefabs/FirstWeekDailybonus". FirstWeekDailyBonusCollected is raised once the prize and any gifts are in.
class FirstWeekDailybonus : public Component {
 public:
  struct Statics {
    // The login's "firstWeekBonus", until a calendar starts; else null.
    Json data;
  };
  static Statics& Shared() { return RunState<Statics>(); }
  static bool HasData() { return !Shared().data.IsNull(); }

  void Declare(Declaration& declare) override;
  void Start() override;

  void Collect();

  // Days count from 1.
  int Today() const { return Day; }
  std::optional<int> PrizeOf(int day) const;
  bool WasCollected(int day) const;

 private:
  void ShowMeter();
  int TodaysPrize() const { return PrizeOf(Day).value_or(0); }
  Routine PlayWinCoinsAnimation();
  Routine ShowGiftPopup();

  Ref<Animator> Container;
  std::vector<Ref<Node>> Days;
  Ref<Image> Meter;
  std::vector<Sprite> MeterImages;
  int Day = 0;
  // Day d's prize is at position d, its history at d - 1.
  std::vector<int> Prizes;
  std::vector<int> History;
  std::vector<Json> Promotions;
  Ref<Node> GiftsPopup;
  bool IsCollected = false;
};

class FirstWeekBonusKeeper : public FirstWeekBonusService {
 public:
  void SetData(const Json& data) override { FirstWeekDailybonus::Shared().data = data; }
  bool HasData() override { return FirstWeekDailybonus::HasData(); }
};

}  // namespace lobby
