/*
 * Plays a celebration over a hand when `HandClosed` arrives, then puts the strength's label on it.
 * Each animation runs as its own routine on copies of the two template nodes, so several can play
 * at once. They share `PlayingAnimations`, which decides when a bundle may be unloaded, and
 * `thefts_`, which tells a routine that its hand was robbed meanwhile.
 */
#include "cards/table/hand_animations.h"

#include <algorithm>

#include "cards/table/card_generator.h"
#include "cards/table/slot.h"
#include "core/assets/assets_manager.h"
#include "core/sound/sound_manager.h"
#include "core/ui/sprites_animator.h"

namespace cards {
namespace {

// Loading and unloading both take the name from here, so they agree; "Pair" gives
// "handanimations/handanimation_pair".
std::string BundleOf(const std::string& strength) {
  return "handanimations/handanimation_" + ToLower(strength);
}

Ref<Image> LabelOf(int hand) { return Find<Image>(fmt::format("Hand{}ValueImage", hand)); }

Ref<Node> CopyTo(const Ref<Node>& original, const Ref<Node>& location, Vec2 position) {
  const Ref<Node> copy = original->Clone(location);
  copy->SetScale(1);
  copy->SetPosition(position);
  return copy;
}

}  // namespace

REGISTER_COMPONENT(HandAnimations);

Sprite HandStrengthLabel(const std::string& strength, Shape shape) {
  if (strength == "HighCard") return Resources().LoadSprite("Shared/TransparentPixel");
  // Only a flush has a picture per suit: shape 2 gives "Flush2", while a pair stays "Pair".
  const std::string suit = strength == "Flush" ? std::to_string(static_cast<int>(shape)) : "";
  return Resources().LoadSprite("Game/HandStrengths/" + strength + suit);
}

void HandAnimations::Declare(Declaration& declare) {
  declare.Field("HandAnimation", HandAnimation);
  declare.Field("HandAnimationBackground", HandAnimationBackground);
}

void HandAnimations::Start() {
  EventManager::StartListening(eventNames::HandClosed, {this, &HandAnimations::PlayerHandClosed});
  EventManager::StartListening(eventNames::CardStolen, {this, &HandAnimations::CardStolen});
  for (int hand = 1; hand <= HandCount; ++hand) {
    // Hand numbers start at 1, so index 0 stays unused.
    AnimationsLocations[hand] = Find(fmt::format("Hand{}AnimationLocation", hand));
  }
}

void HandAnimations::PlayerHandClosed(const EventPayload& data) {
  // The payload holds the hand's number, its strength and its shape, in that order.
  Run(StartTheAnimation({ParseInt(data.at(0)), data.at(1), static_cast<Shape>(ParseInt(data.at(2)))}));
}

void HandAnimations::CardStolen(const EventPayload& stolenFrom) {
  // Slots count from 0 and hands from 1. With three slots to a hand, slot 4 gives 4 / 3 + 1 = 2.
  const int hand = ParseInt(stolenFrom.at(0)) / SlotsInHand + 1;
  ++thefts_.at(hand);
  LabelOf(hand)->SetEnabled(false);
}

// Animations differ in length and can overlap, so each carries its own hand.
Routine HandAnimations::StartTheAnimation(ClosedHand hand) {
  const Ref<Node> location = AnimationsLocations.at(hand.number);
  // Remembered before the first wait, to be compared at the end; a theft in between suppresses the
  // label, which would otherwise reappear on an open hand.
  const int theftsBefore = thefts_[hand.number];
  const std::string bundle = BundleOf(hand.strength);
  // Entered before any wait, so that another animation of the same strength that ends meanwhile
  // doesn't unload the bundle.
  PlayingAnimations.push_back(hand.strength);
  const Ref<Node> background = CopyTo(HandAnimationBackground, location, {});
  co_await EndOfFrame();

  background->SetActive(true);
  const Ref<Node> picture = CopyTo(HandAnimation, location, Vec2(10, 0));
  picture->SetActive(true);
  SoundManager::PlayHandAnimation(hand.strength);
  if (AssetsManager::IsBundleReady(bundle)) {
    const Ref<SpritesAnimator> animator = picture->Get<SpritesAnimator>();
    const std::string suitFrames = hand.strength + std::string(ShapeName(hand.shape));
    co_await PlayFrames(animator, hand.strength, bundle);
    // A flush plays a second run of frames for its suit. The animator is tested again because it
    // may have gone during the first.
    if (animator && hand.strength == "Flush") co_await PlayFrames(animator, suitFrames, bundle);
  } else {
    co_await ShowStillPicture(picture, hand.strength);
  }

  Destroy(picture);
  background->OpacityTo(0, 0.2);
  StopTheAnimation(hand, thefts_[hand.number] == theftsBefore);
}

// Its parameters are taken by value, as they must outlive the caller's expressions while the
// routine waits. It ends when the animator is disabled or gone.
Routine HandAnimations::PlayFrames(Ref<SpritesAnimator> animator, std::string file, std::string bundle) {
  animator->ChangeAnimation(file, bundle);
  animator->StartBundleAnimation();
  co_await While([animator] { return animator && animator->IsEnabled(); });
}

Routine HandAnimations::ShowStillPicture(Ref<Node> picture, std::string strength) {
  co_await Seconds(0.3);
  const Ref<Image> image = picture->Get<Image>();
  image->SetSprite(Resources().LoadSprite("Game/HandAnimationImages/" + strength));
  image->SetNativeSize();
  image->SetEnabled(true);
  picture->SetScale(0);
  picture->ScaleTo(1, 0.5);
  // The growth isn't awaited, so these two seconds include its half second and leave one and a
  // half at full size.
  co_await Seconds(2);
  co_await picture->ScaleTo(0, 0.5);
}

void HandAnimations::StopTheAnimation(const ClosedHand& hand, bool showsLabel) {
  if (showsLabel) {
    const Ref<Image> label = LabelOf(hand.number);
    label->SetSprite(HandStrengthLabel(hand.strength, hand.shape));
    label->SetNativeSize();
    label->SetEnabled(true);
  }
  // Removes one entry, not all of that strength: with two pairs under way, the first to end leaves
  // one behind and the bundle stays loaded for the second.
  PlayingAnimations.erase(std::ranges::find(PlayingAnimations, hand.strength));
  if (std::ranges::count(PlayingAnimations, hand.strength) == 0) {
    AssetsManager::Unload(BundleOf(hand.strength), true);
  }
}

}  // namespace cards
