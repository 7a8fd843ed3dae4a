// Shows the medal that the player has just won in a card room, and its bonus.
#pragma once

#include <vector>

#include "cards/prelude.h"

namespace cards {

class NewMedalPopup : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Init(int RoomNumber);

  // The pictures for the first medal, the second and so on.
  std::vector<Sprite> MedalNumder;
  Ref<Image> MessageImage;
  Ref<Image> MedalImage;
  Ref<Text> Prize;
  Ref<Image> RibbonBack;
  Ref<Image> RibbonLeft;
  Ref<Image> RibbonRight;
};

}  // namespace cards
