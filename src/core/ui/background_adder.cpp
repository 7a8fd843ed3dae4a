/*
 * Creates the background from its template, then places it behind its siblings and at the zero
 * position of its parent.
 */
#include "core/ui/background_adder.h"

namespace core {

REGISTER_COMPONENT(BackgroundAdder);

void BackgroundAdder::Add(const Ref<Node>& container, std::string_view sortingLayer) {
  const Template popUpBackground = Resources().LoadTemplate("Prefabs/RoundEnd/PopUpBackground");
  const Ref<Node> holder = container->Child("Background");
  const Ref<Node> background = popUpBackground.Create(holder ? holder : container);
  background->SendToBack();
  background->SetPosition({});
  // The layer goes to the "Rectangle" child, not to the background's root.
  if (!sortingLayer.empty()) background->Child("Rectangle")->SetSortingLayer(sortingLayer);
}

}  // namespace core
