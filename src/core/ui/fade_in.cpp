/*
 * Sets the target's opacity at once on start, then animates it to the end value over a quarter
 * second.
 */
#include "core/ui/fade_in.h"

namespace core {

REGISTER_COMPONENT(FadeIn);

void FadeIn::Declare(Declaration& declare) {
  declare.Field("Target", Target);
  declare.Field("StartValue", StartValue);
  declare.Field("EndValue", EndValue);
}

void FadeIn::Start() {
  Target->SetAlpha(StartValue);
  Target->FadeTo(EndValue, 0.25);
}

}  // namespace core
