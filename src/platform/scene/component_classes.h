// Which of a few classes a component is an object of. The search through its class's bases, which costs more
// than all else that a frame does with most nodes, is made only the first time that each class is met.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

template <typename... Classes>
class ComponentClasses {
 public:
  // The place among `Classes` of the first that the component is an object of, or -1 for none.
  int IndexOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, index] : known_) {
      if (known == type) return index;
    }
    int found = -1;
    int index = 0;
    ((found = found < 0 && dynamic_cast<const Classes*>(&component) ? index : found, ++index), ...);
    known_.emplace_back(type, found);
    return found;
  }

 private:
  std::vector<std::pair<const std::type_info*, int>> known_;
};

}  // namespace platform
