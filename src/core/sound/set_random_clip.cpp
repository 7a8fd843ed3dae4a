/*
 * Start picks a first clip and the "Set" operation picks again; the clip is only assigned here,
 * without a call to play it.
 */
#include "core/sound/set_random_clip.h"

namespace core {

REGISTER_COMPONENT(SetRandomClip);

void SetRandomClip::Declare(Declaration& declare) {
  declare.Field("Source", Source);
  declare.Field("Clips", Clips);
  declare.Operation("Set", this, &SetRandomClip::Set);
}

void SetRandomClip::Start() { Set(); }

void SetRandomClip::Set() { Source->SetClip(Random().Pick(Clips)); }

}  // namespace core
