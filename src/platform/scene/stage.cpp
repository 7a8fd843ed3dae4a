#include "platform/scene/stage.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/assets/scene_files.h"
#include "platform/run/application.h"
#include "platform/run/run_state.h"
#include "platform/scene/detached.h"
#include "platform/scene/scene_tree.h"

namespace platform {

struct SceneLoad::State {
  std::string name;
  int steps = 0;
  bool mayActivate = true;
  bool isDone = false;
  bool isDropped = false;
  bool isBroken = false;
};

namespace {

constexpr int BackgroundSteps = 4;
constexpr float HeldProgress = 0.9f;

struct StageState {
  std::string sceneName;
  std::optional<std::string> requested;
  std::shared_ptr<SceneLoad::State> background;
  // The background load's scene, built a part in each of its steps, so that none pays for all of it, and
  // woken only when it shows, so that what it will draw can be made ready behind the present one.
  std::unique_ptr<SceneBuild> backgroundBuild;
  // Once it is built; nothing when it could not be.
  std::optional<std::vector<Ref<Node>>> backgroundRoots;
  int shown = 0;
  Signal<const std::string&, const std::string&> changed;
  Signal<const std::string&> loaded;
};

StageState& TheStage() { return RunState<StageState>(); }

void DropBackgroundLoad() {
  StageState& stage = TheStage();
  if (const auto load = std::exchange(stage.background, nullptr)) load->isDropped = true;
  stage.backgroundBuild.reset();
  for (const Ref<Node>& root :
       std::exchange(stage.backgroundRoots, std::nullopt).value_or(std::vector<Ref<Node>>{}))
    DiscardDetached(root);
}

void ReportUnbuilt(const std::string& name, const std::exception& error) {
  EngineLog::Error(fmt::format("The scene \"{}\" cannot be loaded: {}", name, error.what()));
}

std::optional<std::vector<Ref<Node>>> TryBuild(const std::string& name) {
  try {
    if (!HasScene(name)) throw std::runtime_error("there is no such scene");
    return BuildScene(name);
  } catch (const std::exception& error) {
    ReportUnbuilt(name, error);
    return std::nullopt;
  }
}

// The next part of the background load's scene, in the step numbered `step` of its steps; the last finishes
// it. A scene that cannot be built is broken from the step that finds it.
void BuildInBackground(StageState& stage, int step) {
  SceneLoad::State& load = *stage.background;
  try {
    if (step == 0) {
      if (!HasScene(load.name)) throw std::runtime_error("there is no such scene");
      stage.backgroundBuild = std::make_unique<SceneBuild>(load.name);
    }
    if (!stage.backgroundBuild) return;
    stage.backgroundRoots = stage.backgroundBuild->Advance(BackgroundSteps - step);
    if (stage.backgroundRoots) stage.backgroundBuild.reset();
  } catch (const std::exception& error) {
    stage.backgroundBuild.reset();
    ReportUnbuilt(load.name, error);
    load.isBroken = true;
  }
}

// While the old scene is out of reach, its listeners are those that test false.
template <class... Args>
Signal<Args...> OfRetiredScene(Signal<Args...> signal) {
  signal.RemoveIf([](const Callback<Args...>& listener) { return static_cast<bool>(listener); });
  return signal;
}

bool Show(const std::string& name, const std::optional<std::vector<Ref<Node>>>& roots) {
  if (!roots) return false;

  StageState& stage = TheStage();
  SceneTree& tree = SceneTree::Current();
  tree.RetireScene();
  tree.SetRetiredSceneReachable(false);
  const auto changedForRetired = OfRetiredScene(stage.changed);
  const auto loadedForRetired = OfRetiredScene(stage.loaded);

  const std::string previous = std::exchange(stage.sceneName, name);
  ++stage.shown;
  tree.OpenScene(*roots);
  stage.changed.Raise(previous, name);
  stage.loaded.Raise(name);

  tree.SetRetiredSceneReachable(true);
  changedForRetired.Raise(previous, name);
  loadedForRetired.Raise(name);
  tree.FreeRetiredScene();
  // A second copy of something that is kept across scenes destroys itself as it wakes, and must not start.
  tree.DestroyDoomed();
  return true;
}

}  // namespace

float SceneLoad::Progress() const {
  if (!state_) return 0;
  if (state_->isDone) return 1;
  return HeldProgress * (static_cast<float>(state_->steps) / BackgroundSteps);
}

bool SceneLoad::IsDone() const { return state_ && state_->isDone; }

bool SceneLoad::IsBroken() const { return state_ && state_->isBroken; }

void SceneLoad::AllowActivation(bool allow) const {
  if (state_) state_->mayActivate = allow;
}

Wait SceneLoad::operator co_await() const {
  return {Wait::Kind::Condition, 0, [state = state_] { return !state || state->isDone || state->isDropped; }};
}

void Stage::Load(std::string_view name) {
  DropBackgroundLoad();
  TheStage().requested = name;
}

void Stage::Load(int buildNumber) {
  const std::vector<std::string>& scenes = Application::Current().Options().scenes;
  if (buildNumber >= 0 && buildNumber < std::ssize(scenes)) {
    Load(scenes[buildNumber]);
  } else {
    EngineLog::Error(fmt::format("There is no scene number {}", buildNumber));
  }
}

SceneLoad Stage::LoadInBackground(std::string_view name) {
  DropBackgroundLoad();
  TheStage().background = std::make_shared<SceneLoad::State>(SceneLoad::State{.name = std::string(name)});
  return SceneLoad(TheStage().background);
}

std::vector<Ref<Node>> Stage::LoadingRoots() {
  const StageState& stage = TheStage();
  if (!stage.background || stage.background->mayActivate) return {};
  return stage.backgroundRoots.value_or(std::vector<Ref<Node>>{});
}

int Stage::ScenesShown() { return TheStage().shown; }

const std::string& Stage::SceneName() { return TheStage().sceneName; }

int Stage::SceneNumber() {
  const std::vector<std::string>& scenes = Application::Current().Options().scenes;
  const auto found = std::ranges::find(scenes, SceneName());
  return found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin());
}

Signal<const std::string&, const std::string&>& Stage::SceneChanged() { return TheStage().changed; }

Signal<const std::string&>& Stage::SceneLoaded() { return TheStage().loaded; }

void Stage::LoadPendingScene() {
  StageState& stage = TheStage();
  if (stage.requested) {
    const std::string name = *std::exchange(stage.requested, std::nullopt);
    Show(name, TryBuild(name));
  } else if (stage.background && stage.background->steps < BackgroundSteps) {
    BuildInBackground(stage, stage.background->steps++);
  } else if (stage.background && stage.background->mayActivate) {
    const auto load = std::exchange(stage.background, nullptr);
    load->isDone = Show(load->name, std::exchange(stage.backgroundRoots, std::nullopt));
    load->isDropped = !load->isDone;
  }
}

}  // namespace platform
