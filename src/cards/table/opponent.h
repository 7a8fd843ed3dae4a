// The opponent's box at either table: name, level, picture, last medal and a speech bubble.
#pragma once

#include <cstdint>
#include <string>

#include "cards/prelude.h"
#include "core/events/game_events.h"

namespace cards {

// Shows the medal of that room on both images, or takes the overlay away when there is none to show.
void ShowMedal(int lastMedal, const Ref<Image>& medal, const Ref<Image>& overlay);

class Opponent : public Component {
 public:
  struct Statics {
    std::string Id;
    // The picture on which the opening popup came to rest.
    Sprite botSprite;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;

  void Init(const GameJoinResponseModel& join);
  void Show();
  // Tells off a player who touches something out of turn.
  void ShowMyTurnText();

  int TotalCards = 0;
  uint64_t ImageIndex = 0;
  core::ImageType ImageType = core::ImageType::None;
  bool IsMale = false;
  bool IsBot = false;
  int LastMedal = 0;
  int Level = 0;
  std::string Name;

  Ref<Text> TB_Name;
  Ref<Text> TB_Level;
  Ref<Image> ProfilePic;
  // Both may be empty.
  Ref<Image> LastMedalImage;
  Ref<Image> LastMedalImageOverlay;
  Ref<Image> ZoneOverlay;
  Ref<Node> TextBubble;
  Ref<Text> TextBubbleText;

 private:
  Sprite TakePicture() const;
  Routine Say(std::string text);

  bool IsTextBubbleShown = false;
};

}  // namespace cards
