/*
 * Start chooses the component by Type and loads Path as a sprite or a font to suit it.
 */
#include "core/ui/assign_resource.h"

#include "platform/motion/particles.h"

namespace core {

REGISTER_COMPONENT(AssignResource);

void AssignResource::Declare(Declaration& declare) {
  declare.Field("Path", Path);
  declare.Field("Type", Type);
}

void AssignResource::Start() {
  // An empty Type means particles; a text that matches no branch changes nothing.
  if (Type.empty() || Type == "Particles") {
    Get<Particles>()->SetSprite(Resources().LoadSprite(Path));
  } else if (Type == "Image") {
    Get<Image>()->SetSprite(Resources().LoadSprite(Path));
  } else if (Type == "Text") {
    Get<Text>()->SetFont(Resources().LoadFont(Path));
  }
}

}  // namespace core
