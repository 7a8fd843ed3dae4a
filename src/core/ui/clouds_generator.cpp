/*
 * Update counts down to the next cloud, and GenerateCloud creates it, sends it off and has it
 * destroyed on arrival.
 */
#include "core/ui/clouds_generator.h"

namespace core {

REGISTER_COMPONENT(CloudsGenerator);

void CloudsGenerator::Declare(Declaration& declare) {
  declare.Field("Clouds", Clouds);
  declare.Field("Container", Container);
  declare.Field("EntrancePos", EntrancePos);
  declare.Field("ExitPos", ExitPos);
}

void CloudsGenerator::Update() {
  WaitingTime -= FrameTime;
  if (WaitingTime > 0) return;
  // The wait starts at 0, so the first cloud comes with the first update and later ones after 0.5
  // to 5.
  WaitingTime = Random().Real(0.5, 5);
  GenerateCloud();
}

void CloudsGenerator::GenerateCloud() {
  const Ref<Node> cloud = Random().Pick(Clouds).Create(Container);
  cloud->SetPosition(EntrancePos->Position());
  cloud->MoveWorldXTo(ExitPos->WorldPosition().x, 16).OnComplete({cloud, [cloud] { cloud->Destroy(); }});
}

}  // namespace core
