/*
 * Start chains a fade to 0 and one back to 1, repeated endlessly.
 */
#include "core/ui/bg_fade.h"

namespace core {

REGISTER_COMPONENT(BG_Fade);

void BG_Fade::Start() {
  const Ref<Image> image = Get<Image>();
  Sequence(this).Then(image->FadeTo(0, 1)).Then(image->FadeTo(1, 1)).WithLoops(Endless);
}

}  // namespace core
