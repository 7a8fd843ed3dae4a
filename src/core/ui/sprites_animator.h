// Plays numbered pictures, "Name (1)", "Name (2)" and so on, on the image of its own node.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

// Frames load one a step, from the built-in resources or from a bundle. An animation without any frame
// destroys its node.
class SpritesAnimator : public Component {
 public:
  // Called when an animation that does not loop has shown its last frame; may be empty.
  using Callback = platform::Callback<Ref<SpritesAnimator>>;

  void Declare(Declaration& declare) override;
  void Start() override;

  void StartAnimation(std::string folder, std::string name, Callback whenFinished = {});
  void StartBundleAnimation(Callback whenFinished = {});
  void StartResourcesAnimation(Callback whenFinished = {});
  void StopAnimation();
  void FinishAnimation();
  // Start the new one with StartBundleAnimation.
  void ChangeAnimation(std::string fileName, std::string bundleName);
  // These two load the frames when there are none.
  void ReloadAssetBundleAnimation();
  void ReloadResourcesAnimation();
  void Reset(bool IsKeepLastSprite);

  // The frames' folder in the resources, ending with "/".
  std::string Path;
  std::string FileName;
  std::string AssetBundleName;
  float FramesPerSecond = 18;
  bool IsLoop = false;
  bool IsStartOnLoad = true;
  bool IsLoadOnPlay = false;
  bool IsUseNativeSize = false;
  bool IsSetTransparentSprite = false;
  bool IsFromAssetBundle = false;
  bool IsUnloadWhenDone = false;
  bool IsUnloadAll = true;

 private:
  bool OpenBundle();
  void DropFrames();
  void StartLoading();
  void StartPlaying();
  Routine LoadSprites();
  Routine PlayAnimation();
  Sprite LoadFrame(int number);
  void ShowNextFrame();
  void GiveUp();

  std::vector<Sprite> sprites;
  Bundle AnimationImageBundle;
  // A frame's name without its number.
  std::string FullPath;
  size_t frameCounter = 0;
  bool IsDoneLoadingSprites = false;
  Callback callback;
  Running loading_;
  Running playing_;
};

}  // namespace core
