// Gives a component on its node a built-in resource, so that a downloaded bundle need not carry it.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

class AssignResource : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  std::string Path;
  // "Particles" (or empty) and "Image" take a sprite, "Text" a font.
  std::string Type;
};

}  // namespace core
