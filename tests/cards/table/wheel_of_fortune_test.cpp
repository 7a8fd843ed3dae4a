/*
 * Checks that the wheel stops with the drawn prize under its pointer. Spin stores the bet
 * multiplier, creates the wheel from its bundle and runs the scene until the wheel marks its
 * selection; the tests then find the label by its angle.
 */
#include "cards/table/wheel_of_fortune.h"

#include <cmath>

#include "core/assets/assets_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_prefs_names.h"
#include "support/journey.h"

namespace cards {
namespace {

class Wheel : public support::Journey {
 protected:
  Wheel() { UntilScene("Login"); }

  void Spin(const std::vector<int>& prizes, const std::vector<std::vector<int>>& wedges, int multiplier,
            double drawn) {
    // The multiplier scales the prizes: with 2, a prize of 10 is labelled 20. The drawn amount is
    // given already scaled.
    Preferences::SetInt(PlayerPrefsNames::BetMultiplier, multiplier);
    const Bundle bundle = AssetsManager::GetAssetBundle(AssetsNames::wheeloffortune);
    wheel = bundle.LoadTemplate("Prefab").Create()->Get<WheelOfFortune>();
    wheel->Set(prizes, wedges, drawn);
    Until([this] { return wheel->Child<Image>("StaticTop/Selected")->IsEnabled(); }, "the wheel to stop");
  }

  // The label that lies within a degree of the line from the hub to the pointer.
  Ref<Text> LabelUnderPointer() {
    // Both angles are taken from the hub, so the label and the pointer may lie at different
    // distances from it.
    const auto bearing = [this](const Ref<Node>& node) {
      const Vec2 offset = node->WorldPosition() - wheel->Child("Wheel")->WorldPosition();
      return std::atan2(offset.y, offset.x) * 180 / M_PI;
    };
    for (const Ref<Text>& label : wheel->Prizes) {
      if (std::abs(bearing(label->GetNode()) - bearing(wheel->Child("StaticTop/Pointer"))) <= 1) return label;
    }
    throw std::runtime_error("The pointer is between two labels");
  }

  void UntilHidden() {
    // The reference turns false once the wheel is destroyed.
    Until([this] { return !wheel; }, "the wheel to go");
  }

  Ref<WheelOfFortune> wheel;
};

TEST_F(Wheel, RestsWithEachWedgesLabelUnderThePointer) {
  std::vector<int> prizes;
  std::vector<std::vector<int>> wedges;
  for (int wedge = 1; wedge <= 16; ++wedge) {
    prizes.push_back(wedge * 10);
    wedges.push_back({wedge});
  }
  for (const int prize : prizes) {
    Spin(prizes, wedges, 2, prize * 2);
    EXPECT_EQ(LabelUnderPointer()->GetText(), std::to_string(prize * 2));
    UntilHidden();
  }
}

TEST_F(Wheel, APrizeBeyond32BitsIsShownSmallerAndFound) {
  Spin({1000, 900'000'000}, {{1, 3}, {7}}, 10, 9e9);
  // Wedges are numbered from 1, so wedge 7 has label 6. Its prize is 900,000,000 * 10 = 9e9, above
  // the 32-bit limit of 2,147,483,647.
  EXPECT_EQ(LabelUnderPointer(), wheel->Prizes[6]);
  EXPECT_EQ(wheel->Prizes[6]->GetText(), MyLogger::FormatNumBalance(9e9));
  EXPECT_EQ(wheel->Prizes[6]->FontSize(), 280);
  EXPECT_GT(wheel->Prizes[0]->FontSize(), 280);
}

TEST_F(Wheel, AnUnknownPrizeStopsOnTheFirstWedge) {
  // 77 matches neither prize, and wedge 1 belongs to neither of them.
  Spin({10, 50}, {{3}, {2}}, 1, 77);
  EXPECT_EQ(LabelUnderPointer(), wheel->Prizes[0]);
}

}  // namespace
}  // namespace cards
