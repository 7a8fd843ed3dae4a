// Confines the drawing and the touches of a node, and of all below it, to the node's rectangle.
#pragma once

#include "platform/scene/component.h"

namespace platform {

class Mask : public Component {
 public:
  void Declare(Declaration& declare) override;

  // Of the corners: at most half the shorter side, which makes a square node a circle.
  double Radius() const;

 private:
  bool isRound_ = false;
  double radius_ = 0;
};

}  // namespace platform
