// Sends clouds drifting across the sky at random intervals.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace core {

class CloudsGenerator : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;

  std::vector<Template> Clouds;
  Ref<Node> Container;
  Ref<Node> EntrancePos;
  Ref<Node> ExitPos;

 private:
  void GenerateCloud();

  double WaitingTime = 0;
};

}  // namespace core
