/*
 * Runs the game in fixed steps and keeps the list of living applications, whose last entry is what
 * static operations reach. Construction takes the folder lock, registers the application and then
 * creates the platform's own states, which need a current application. Each step passes input and
 * network results to components before routines and animations run. Destruction ends all activity
 * and empties the states from newest to oldest.
 */
#include "platform/run/application.h"

#include "platform/motion/animator.h"
#include "platform/motion/scheduler.h"
#include "platform/run/folder_lock.h"
#include "platform/run/run_slots.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/stage.h"
#include "platform/ui/input.h"
#include "platform/ui/layout.h"

namespace platform {
namespace {

// States whose destructors keep making each other anew are given up on after this many.
constexpr int MostStatesToEmpty = 10'000;

// The current one is the last. Never freed, so that an application may itself be a static.
std::vector<Application*>& Living() {
  static auto* const living = new std::vector<Application*>;
  return *living;
}

// Keeps a std::exception from one phase from ending the whole step: it is logged and the next
// phase runs.
void Guarded(const auto& phase) {
  try {
    phase();
  } catch (const std::exception& error) {
    EngineLog::Exception(error);
  }
}

}  // namespace

struct Application::State {
  // The lock reads the options member, since `given` has been moved from; options must therefore
  // be declared before lock.
  explicit State(ApplicationOptions given) : options(std::move(given)), lock(options.dataFolder) {}

  ApplicationOptions options;
  FolderLock lock;
  RunSlots slots;
  std::unique_ptr<Object> owner = std::make_unique<Object>();
  size_t platformStateCount = 0;
  bool hasFocus = true;
  bool isQuitting = false;
};

Application::Application(ApplicationOptions options) : state_(std::make_unique<State>(std::move(options))) {
  if (!state_->options.clock) state_->options.clock = std::make_shared<SystemClock>();
  Living().push_back(this);
  // Made first, so that they go last.
  LogWritten();
  SceneTree::Current();
  Scheduler::Current();
  KillAllTweens();
  // Marks where the platform's states end and later ones begin; the destructor compares against
  // it.
  state_->platformStateCount = state_->slots.FilledCount();
}

Application::~Application() {
  MakeCurrent();
  // Nobody is left to report to, and half of a game is no place to run its listeners in.
  LogWritten().Clear();
  state_->owner.reset();
  EndActivity();
  EngineLog::SetFilter({});
  state_->options.printsLog = false;

  RunSlots& slots = state_->slots;
  for (int emptied = 0; slots.FilledCount() > 0 && emptied < MostStatesToEmpty; ++emptied) {
    // Emptying a state may start new activity, which is ended while the platform's states are all
    // there. With 4 of them and 6 filled, this runs at 6, 5 and 4, but not at 3, where it could
    // call on a state already gone.
    if (slots.FilledCount() >= state_->platformStateCount) EndActivity();
    slots.EmptyNewest();
  }
  std::erase(Living(), this);
}

void Application::EndActivity() {
  // Routines end before the objects they may use. The second call takes any that were started
  // while the tree was being destroyed.
  Scheduler::Current().EndAllRoutines();
  SceneTree::Current().DestroyEverything();
  Scheduler::Current().EndAllRoutines();
  KillAllTweens();
}

bool Application::Exists() { return !Living().empty(); }

Application& Application::Current() {
  if (!Exists()) throw std::logic_error("No application is running");
  return *Living().back();
}

void Application::MakeCurrent() {
  if (Living().back() == this) return;
  std::erase(Living(), this);
  Living().push_back(this);
}

const ApplicationOptions& Application::Options() const { return state_->options; }

void Application::Step() {
  MakeCurrent();
  SceneTree& tree = SceneTree::Current();
  Scheduler& scheduler = Scheduler::Current();
  scheduler.BeginStep();
  tree.lastFailedSearch.clear();

  Guarded(Input::Dispatch);
  if (const auto& network = state_->options.network) Guarded([&] { network->Pump(); });
  tree.StartNewComponents();
  tree.UpdateComponents();
  Guarded(ArrangeAllLayouts);
  scheduler.ResumeTimedRoutines();
  AdvanceAnimators();
  AdvanceTweens();
  scheduler.ResumeEndOfFrameRoutines();
  tree.DestroyDoomed();
  Stage::LoadPendingScene();
  // Routines, animations and a scene loaded just now come after the first pass, so layouts are
  // arranged again.
  Guarded(ArrangeAllLayouts);
}

void Application::SetFocus(bool hasFocus) {
  MakeCurrent();
  // Focus starts as true, so a first SetFocus(true) tells nobody.
  if (std::exchange(state_->hasFocus, hasFocus) == hasFocus) return;
  SceneTree& tree = SceneTree::Current();
  tree.ForEachActiveComponent([hasFocus](Component& component) { component.OnFocus(hasFocus); });
  // A separate pass, so every OnFocus call comes before the first OnPause.
  tree.ForEachActiveComponent([hasFocus](Component& component) { component.OnPause(!hasFocus); });
}

void Application::Quit() { state_->isQuitting = true; }

bool Application::IsQuitting() const { return state_->isQuitting; }

RunSlots& Application::Slots() { return state_->slots; }

Ref<Object> Application::Owner() const { return state_->owner.get(); }

}  // namespace platform
