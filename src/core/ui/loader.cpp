/*
 * Both spinners are template copies under the given parent; the large one is then moved to the
 * world origin.
 */
#include "core/ui/loader.h"

namespace core {

Ref<Node> CreateLoader(const Ref<Node>& parent) {
  const Ref<Node> loader = Resources().LoadTemplate("Prefabs/Loader").Create(parent);
  loader->SetWorldPosition({});
  return loader;
}

Ref<Node> CreateSmallLoader(const Ref<Node>& parent) {
  return Resources().LoadTemplate("Prefabs/SmallLoader").Create(parent);
}

}  // namespace core
