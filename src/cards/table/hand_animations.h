// Celebrates each of the player's hands as it closes, and leaves a label of its strength on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace core {
class SpritesAnimator;
}

namespace cards {

// The label of a strength such as "Pair"; that of a flush shows its suit, and a high card's is blank.
Sprite HandStrengthLabel(const std::string& strength, Shape shape);

// On the node "HandAnimations", with the kit's `HandCelebrations`. Needs the scene's nodes
// "Hand1AnimationLocation" and "Hand1ValueImage", and so on to 3.
class HandAnimations : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Hidden nodes to copy. The room's colour goes to the background's image.
  Ref<Node> HandAnimation;
  Ref<Node> HandAnimationBackground;

 private:
  struct ClosedHand {
    int number = 0;
    std::string strength;
    Shape shape = Shape::None;
  };

  void PlayerHandClosed(const EventPayload& data);
  void CardStolen(const EventPayload& stolenFrom);
  Routine StartTheAnimation(ClosedHand hand);
  Routine PlayFrames(Ref<SpritesAnimator> animator, std::string file, std::string bundle);
  Routine ShowStillPicture(Ref<Node> picture, std::string strength);
  void StopTheAnimation(const ClosedHand& hand, bool showsLabel);

  // By hand number.
  std::array<Ref<Node>, 4> AnimationsLocations;
  // How often each hand was robbed, so that an animation can tell that its hand is no longer closed.
  std::array<int, 4> thefts_{};
  // The strengths under way.
  std::vector<std::string> PlayingAnimations;
};

}  // namespace cards
