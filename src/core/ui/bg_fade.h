// Fades the image of its node out and in again, without end.
#pragma once

#include "core/prelude.h"

namespace core {

class BG_Fade : public Component {
 public:
  void Start() override;
};

}  // namespace core
