// Places a node's active children in a row or a column, in every step in which that is needed.
#pragma once

#include "platform/scene/component.h"

namespace platform {

class Layout : public Component {
 public:
  void Declare(Declaration& declare) override;

  // Does now what would happen later in the step.
  void Arrange();
  void SetSpacing(double spacing);
};

void ArrangeAllLayouts();

}  // namespace platform
