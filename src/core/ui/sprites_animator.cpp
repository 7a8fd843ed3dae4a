/*
 * Two routines share the frame list: LoadSprites appends a frame per step until a number has no
 * picture, and PlayAnimation shows them by frameCounter, waiting when it catches up. Playback can
 * therefore begin before loading is done, and IsDoneLoadingSprites tells the end of the list from
 * a frame still to come. Starting either routine first stops its earlier run, since both runs
 * would change the same members.
 */
#include "core/ui/sprites_animator.h"

#include <algorithm>

#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/scenes/scene_loader.h"

namespace core {
namespace {

// Steps that playback waits for a first frame; the eleventh look at an empty list gives up.
constexpr int MostEmptyWaits = 10;

}  // namespace

REGISTER_COMPONENT(SpritesAnimator);

void SpritesAnimator::Declare(Declaration& declare) {
  declare.Field("Path", Path);
  declare.Field("FileName", FileName);
  declare.Field("AssetBundleName", AssetBundleName);
  declare.Field("FramesPerSecond", FramesPerSecond);
  declare.Field("IsLoop", IsLoop);
  declare.Field("IsStartOnLoad", IsStartOnLoad);
  declare.Field("IsLoadOnPlay", IsLoadOnPlay);
  declare.Field("IsUseNativeSize", IsUseNativeSize);
  declare.Field("IsSetTransparentSprite", IsSetTransparentSprite);
  declare.Field("IsFromAssetBundle", IsFromAssetBundle);
  declare.Field("IsUnloadWhenDone", IsUnloadWhenDone);
  declare.Field("IsUnloadAll", IsUnloadAll);
  declare.Operation("StartBundleAnimation", [this] { StartBundleAnimation(); });
  declare.Operation("StartResourcesAnimation", [this] { StartResourcesAnimation(); });
  declare.Operation("StopAnimation", this, &SpritesAnimator::StopAnimation);
}

void SpritesAnimator::Start() {
  // Its creator may have started an animation already.
  if (!SceneLoader::Current().firstSceneLoaded || playing_.IsRunning()) return;

  FullPath = Path + FileName;
  const bool hasSource = !IsFromAssetBundle || OpenBundle();
  // IsLoadOnPlay puts loading off only when the animation does not start by itself.
  if (hasSource && (IsStartOnLoad || !IsLoadOnPlay)) StartLoading();
  if (IsStartOnLoad) {
    StartPlaying();
  } else {
    StopAnimation();
  }
}

void SpritesAnimator::StartAnimation(std::string folder, std::string name, Callback whenFinished) {
  callback = std::move(whenFinished);
  FileName = std::move(name);
  FullPath = folder + FileName;
  frameCounter = 0;
  // A bundle animation loads only when it holds no frames and its bundle opens; a resource one
  // also loads anew on each play with IsLoadOnPlay. Otherwise the frames already held are
  // replayed, whatever the name, so they must be dropped before a different animation is started.
  const bool needsFrames =
      IsFromAssetBundle ? sprites.empty() && OpenBundle() : sprites.empty() || IsLoadOnPlay;
  if (needsFrames) StartLoading();
  StartPlaying();
}

void SpritesAnimator::StartBundleAnimation(Callback whenFinished) {
  IsFromAssetBundle = true;
  // Names inside a bundle have no folder, so the full path is the bare file name.
  StartAnimation("", FileName, std::move(whenFinished));
}

void SpritesAnimator::StartResourcesAnimation(Callback whenFinished) {
  IsFromAssetBundle = false;
  StartAnimation(Path, FileName, std::move(whenFinished));
}

void SpritesAnimator::StopAnimation() {
  // Ends playback without the callback. Loading is not stopped here, which Start relies on when it
  // loads frames for a later play.
  playing_.Stop();
  Get<Image>()->SetEnabled(false);
  SetEnabled(false);
}

void SpritesAnimator::FinishAnimation() {
  if (IsSetTransparentSprite) Get<Image>()->SetSprite(Resources().LoadSprite("Shared/TransparentPixel"));
  // Only this component is switched off, unlike in StopAnimation, so the image stays enabled with
  // its last sprite.
  SetEnabled(false);
  if (IsUnloadWhenDone) {
    if (IsFromAssetBundle) AssetsManager::Unload(AssetBundleName, IsUnloadAll);
    DropFrames();
  }
  // Comes last, so that an animation started by the callback is not disabled or emptied by the
  // steps above.
  callback(this);
}

void SpritesAnimator::ChangeAnimation(std::string fileName, std::string bundleName) {
  FileName = std::move(fileName);
  AssetBundleName = std::move(bundleName);
  // OpenBundle keeps a bundle it already holds, so without this the new name would not be looked
  // at.
  AnimationImageBundle = {};
  DropFrames();
  // Frames not loaded here are loaded by the next StartBundleAnimation, which finds the list
  // empty.
  if (IsLoadOnPlay || !OpenBundle()) return;
  FullPath = FileName;
  StartLoading();
}

void SpritesAnimator::ReloadAssetBundleAnimation() {
  if (sprites.empty() && OpenBundle()) StartLoading();
}

void SpritesAnimator::ReloadResourcesAnimation() {
  if (sprites.empty()) StartLoading();
}

void SpritesAnimator::Reset(bool IsKeepLastSprite) {
  DropFrames();
  if (!IsKeepLastSprite) Get<Image>()->SetSprite({});
  frameCounter = 0;
  Path.clear();
}

bool SpritesAnimator::OpenBundle() {
  if (!AnimationImageBundle && AssetsManager::IsBundleReady(AssetBundleName)) {
    AnimationImageBundle = AssetsManager::GetAssetBundle(AssetBundleName);
  }
  return static_cast<bool>(AnimationImageBundle);
}

void SpritesAnimator::DropFrames() {
  // Loading stops before the list is cleared, or a running loader would append its later numbers
  // to the new list.
  loading_.Stop();
  sprites.clear();
  IsDoneLoadingSprites = false;
}

void SpritesAnimator::StartLoading() {
  DropFrames();
  // The reload methods can get here before a start has set the full path.
  if (FullPath.empty()) FullPath = Path + FileName;
  loading_ = Run(LoadSprites());
}

void SpritesAnimator::StartPlaying() {
  playing_.Stop();
  SetEnabled(true);
  playing_ = Run(PlayAnimation());
}

Routine SpritesAnimator::LoadSprites() {
  // The first missing number ends the list: with pictures 1, 2 and 4, two frames are loaded.
  for (int number = 1;; ++number) {
    const Sprite frame = LoadFrame(number);
    if (!frame) break;
    sprites.push_back(frame);
    co_await EndOfFrame();
  }
  IsDoneLoadingSprites = true;
}

Sprite SpritesAnimator::LoadFrame(int number) {
  const std::string name = fmt::format("{} ({})", FullPath, number);
  if (!IsFromAssetBundle) return Resources().LoadSprite(name);
  // Another animator of the same bundle may have finished and unloaded it.
  if (OpenBundle()) return AnimationImageBundle.LoadSprite(name);
  // The empty sprite returned after this ends the loading, so the error is reported once per load
  // and the frames loaded so far still play.
  ErrorManager::ClientError("AnimationImageBundle is null",
                            "AssetBundleName: " + AssetBundleName + ", path: " + name);
  return {};
}

Routine SpritesAnimator::PlayAnimation() {
  int waiting = 0;
  double due = RunSeconds();
  // Disabling the component ends playback at the next pass, without the callback.
  while (IsEnabled()) {
    if (frameCounter < sprites.size()) {
      ShowNextFrame();
      // Counted from when this frame was due, so that rounding to whole steps does not slow the animation.
      due = std::max(due, RunSeconds() - FrameTime) + 1.0 / FramesPerSecond;
      // At 20 frames a second with steps of 0.02 s, a frame due at 1.00 but shown at 1.01 puts the
      // next at 1.05, not 1.06. A delay longer than one step is cut to one step, so a long pause
      // is not followed by a rush of frames.
      co_await Seconds(due - RunSeconds());
    } else if (sprites.empty() && ++waiting > MostEmptyWaits) {
      co_return GiveUp();
    } else if (sprites.empty() || !IsDoneLoadingSprites) {
      co_await EndOfFrame();
    } else if (IsLoop) {
      // The last frame has already had its time, so the first follows without another wait. The
      // list is not empty here, so the next pass does wait.
      frameCounter = 0;
    } else {
      co_return FinishAnimation();
    }
  }
}

// The image is enabled only here: without a sprite it would show as a plain rectangle.
void SpritesAnimator::ShowNextFrame() {
  const Ref<Image> image = Get<Image>();
  image->SetSprite(sprites[frameCounter]);
  image->SetEnabled(true);
  if (frameCounter == 0 && IsUseNativeSize) image->SetNativeSize();
  ++frameCounter;
}

void SpritesAnimator::GiveUp() {
  EngineLog::Error("Failed to load animation");
  GetNode()->Destroy();
  // Whoever waits for the end must not wait for good.
  if (!IsLoop) callback(this);
}

}  // namespace core
