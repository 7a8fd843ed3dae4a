// Gives a popup the shared background.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace core {

class BackgroundAdder : public Component {
 public:
  // Behind everything under the container's child "Background", or without one under the container itself.
  // An empty layer keeps the popup's own.
  static void Add(const Ref<Node>& container, std::string_view sortingLayer);
};

}  // namespace core
