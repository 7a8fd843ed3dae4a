// Which scene is showing, and the loading of the next.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/motion/routine.h"
#include "platform/scene/callback.h"
#include "platform/scene/node.h"

namespace platform {

// A scene that loads in the background. `co_await` waits until it is showing or has been dropped.
class SceneLoad {
 public:
  struct State;
  SceneLoad() = default;
  explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}

  explicit operator bool() const { return state_ != nullptr; }
  // Rises to 0.9, where it stays while activation is held, and is 1 once the scene shows.
  float Progress() const;
  bool IsDone() const;
  // The scene could not be built: it will never show, and the load is dropped once activation is allowed.
  bool IsBroken() const;
  // Allowed unless held.
  void AllowActivation(bool allow) const;
  Wait operator co_await() const;

 private:
  std::shared_ptr<State> state_;
};

namespace Stage {

// Replaces the present scene at the end of the frame; the last request of a frame wins, and background
// loads are dropped. A scene that cannot be loaded is an error in the engine log, and the present one stays.
void Load(std::string_view name);
void Load(int buildNumber);
SceneLoad LoadInBackground(std::string_view name);

// While a scene that loads in the background is held back, as behind a loading screen, its roots: built over
// its first steps, and not yet woken. Otherwise, or while it is still being built, none.
std::vector<Ref<Node>> LoadingRoots();

const std::string& SceneName();
// How many scenes have been shown in this run: it changes with each, the same one again too.
int ScenesShown();
// -1 for a scene that a bundle carries.
int SceneNumber();

// Both come after the new scene's OnCreate and before its Start, and still reach the listeners of the
// scene that is being left. The first gives the old name and the new.
Signal<const std::string&, const std::string&>& SceneChanged();
Signal<const std::string&>& SceneLoaded();

// The last phase of a step.
void LoadPendingScene();

}  // namespace Stage
}  // namespace platform
