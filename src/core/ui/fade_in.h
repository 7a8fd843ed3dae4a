// Fades an image from one opacity to another when its node first shows.
#pragma once

#include "core/prelude.h"

namespace core {

class FadeIn : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  Ref<Image> Target;
  double StartValue = 0;
  double EndValue = 1;
};

}  // namespace core
