/*
 * Turns pointer events into clicks and derives the press animation from the clock. A press or
 * release only stamps the time, and DrawnScale works out the scale from that stamp and the held
 * flag when asked, so nothing needs updating between steps.
 */
#include "platform/ui/button.h"

#include "platform/audio/audio_player.h"
#include "platform/run/environment.h"

namespace platform {
namespace {

constexpr double PressedScale = 0.93;
constexpr double PressSeconds = 0.06;
constexpr double ReleaseSeconds = 0.18;
constexpr double DimmedBrightness = 0.55;

}  // namespace

REGISTER_COMPONENT(Button);

void Button::Declare(Declaration& declare) {
  declare.Field("click", Bound);
  declare.Field("sound", sound_);
  declare.Field("interactable", isInteractable_);
  declare.Field("squash", squashes_);
  declare.Field("dim", dims_);
}

bool Button::IsInteractable() const { return isInteractable_; }
void Button::SetInteractable(bool interactable) { isInteractable_ = interactable; }

void Button::Click() {
  PlaySound(sound_);
  // An action may bind the button anew.
  Actions(Bound).Invoke(GetNode());
  Clicked.Raise();
}

double Button::DrawnScale() const {
  if (!squashes_ || changedAt_ < 0) return 1;
  const double elapsed = RunSeconds() - changedAt_;
  // Halfway into the press, at 0.03 seconds, this gives 0.965.
  if (isHeld_) return std::lerp(1.0, PressedScale, std::min(elapsed / PressSeconds, 1.0));
  if (elapsed >= ReleaseSeconds) return 1;
  return std::lerp(PressedScale, 1.0, Eased(Ease::OutBack, elapsed / ReleaseSeconds));
}

double Button::DrawnBrightness() const { return isInteractable_ || !dims_ ? 1 : DimmedBrightness; }

void Button::OnDisable() {
  isHeld_ = false;
  // A negative stamp means no animation, so a button enabled again is drawn at full size.
  changedAt_ = -1;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!isInteractable_) return;
  isHeld_ = true;
  changedAt_ = RunSeconds();
}

void Button::OnPointerUp(const PointerEvent&) {
  // A press that was refused leaves no held flag, so its release starts no animation.
  if (std::exchange(isHeld_, false)) changedAt_ = RunSeconds();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (isInteractable_) Click();
}

}  // namespace platform
