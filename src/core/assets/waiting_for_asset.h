// Keeps a node hidden, behind a small loader if wanted, until the bundle that it needs is on the device.
#pragma once

#include "core/assets/assets_manager.h"

namespace core {

class WaitingForAsset : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  AssetsNames AssetName = AssetsNames::none;
  Ref<Node> Target;
  bool IsShowLoader = false;

 private:
  Routine WaitForBundle();
};

}  // namespace core
