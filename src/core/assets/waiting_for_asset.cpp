/*
 * Sets the target's visibility once at the start and, when the bundle is not ready yet, polls for
 * it twice a second in a routine that removes the loader and shows the target.
 */
#include "core/assets/waiting_for_asset.h"

#include "core/ui/loader.h"

namespace core {

REGISTER_COMPONENT(WaitingForAsset);

void WaitingForAsset::Declare(Declaration& declare) {
  declare.Field("AssetName", AssetName, AssetsManager::AllNames());
  declare.Field("Target", Target);
  declare.Field("IsShowLoader", IsShowLoader);
}

void WaitingForAsset::Start() {
  const bool isReady = AssetsManager::IsBundleReady(AssetName);
  Target->SetActive(isReady);
  // A bundle that is ready at the start needs no routine, so no loader appears.
  if (!isReady) Run(WaitForBundle());
}

Routine WaitingForAsset::WaitForBundle() {
  const Ref<Node> loader = IsShowLoader ? CreateSmallLoader(GetNode()) : Ref<Node>();
  while (!AssetsManager::IsBundleReady(AssetName)) co_await Seconds(0.5);
  Destroy(loader);
  Target->SetActive(true);
}

}  // namespace core
