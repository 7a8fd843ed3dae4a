/*
 * Runs one client of the game in fixed steps and works it through input. Waiting means stepping
 * the world until a count runs out or a condition holds. Input, stage and node lookups act on
 * whichever application is current, so operations make this client current before they use them.
 * Touches and keys go through the window's hands if there are any, and otherwise straight to
 * Input. Errors are gathered by watchers added at each start of the game, and the lists, like the
 * world and its connection, outlast a restart.
 */
#include "drive/driver.h"

#include "core/log/error_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "platform/draw/window.h"
#include "platform/scene/canvas.h"
#include "platform/ui/input.h"
#include "server/direct_network.h"
#include "server/services.h"

namespace drive {
namespace {

constexpr int StrokeSteps = 12;
constexpr size_t RememberedCommands = 20;

// Rounds to the nearest step. Less than half a frame gives 0: Wait then runs no step, and Until
// tests its condition just once.
int64_t StepsIn(double seconds) { return std::llround(seconds / FrameTime); }

Vec2 PointOf(const Reach& reach, const std::string& name) {
  if (!reach) throw DriveError(name + " " + reach.obstacle);
  return reach.point;
}

}  // namespace

// The later initializers read settings_ and world_, so the members must stay declared in this
// order.
Driver::Driver(Settings settings, std::shared_ptr<World> world)
    : settings_(std::move(settings)),
      world_(world ? std::move(world) : std::make_shared<World>(settings_)),
      surroundings_(world_->Connect(settings_)) {
  StartGame();
}

// A shared world can outlive this driver, so its pointer to the game has to be taken out.
Driver::~Driver() { EndGame(); }

void Driver::StartGame() {
  // Each run has a random stream of its own, as real runs have.
  Settings run = settings_;
  // The run's number goes above the low 32 bits: with a seed of 7 the first run gets 7 and the
  // second 7 + 4294967296. Only the copy changes, so the sum does not build up over restarts.
  if (world_->IsSimulated()) run.seed = run.seed.value_or(0) + (runsStarted_++ << 32);
  game_ = CreateGame(run, surroundings_);
  world_->clients_.push_back(game_.get());

  // Both watchers are in place before the first step below, so errors made in that step are
  // caught.
  ErrorManager::Shared().ErrorSent.Add({RunOwner(), [this](const LogRecord& record) {
                                          errors_.push_back({record.message, record.details, UtcNow()});
                                          if (logWatch_) logWatch_(record.message + " " + record.details);
                                        }});
  LogWritten().Add({RunOwner(), [this](const LogLine& line) {
                      if (line.kind >= LogKind::Error)
                        engineErrors_.push_back({line.message, line.trace, UtcNow()});
                      // The watch hears lines of every kind, while the list above takes only
                      // errors and worse.
                      if (logWatch_) logWatch_(line.message + " " + line.trace);
                    }});
  FitOwnCanvas();
  Step();
}

// A window fits the canvas itself, in each step.
void Driver::FitOwnCanvas() {
  if (!hands_ && settings_.window) FitCanvasTo(settings_.window->width, settings_.window->height);
}

// The world holds a bare pointer, which must go before the game that it points to is destroyed.
void Driver::EndGame() {
  std::erase(world_->clients_, game_.get());
  game_.reset();
}

// There is no game while the callback runs, so it must not call anything that makes the client
// current or steps it. It may change the settings, which StartGame reads afterwards.
void Driver::Restart(const std::function<void()>& whileEnded) {
  Note("restart");
  EndGame();
  if (whileEnded) whileEnded();
  StartGame();
}

void Driver::ShowInWindow() { ShowInWindow(settings_.window.value_or(WindowSize{1280, 720})); }

void Driver::ShowInWindow(WindowSize size) {
  MakeCurrent();
  // Closes the old window first; the assignment alone would open the new one while the old still
  // existed.
  hands_.reset();
  hands_ = std::make_unique<WindowHands>(size.width, size.height);
  Step();
}

void Driver::Step() {
  MakeCurrent();
  if (hands_) hands_->BeforeStep();
  world_->Step();
  // The world can have several clients, so this one is made current again for the hands and for
  // the caller.
  MakeCurrent();
  if (hands_) hands_->AfterStep();
}

void Driver::Wait(double seconds) {
  MakeCurrent();
  for (int64_t left = StepsIn(seconds); left > 0; --left) Step();
}

void Driver::Until(const std::function<bool()>& condition, const std::string& what, double seconds) {
  MakeCurrent();
  // The condition is tested before the count, so success in the last step still counts. With 2
  // steps allowed there are up to 3 tests, and the throw follows the third.
  for (int64_t left = StepsIn(seconds); !condition(); --left) {
    if (left <= 0) throw DriveError(fmt::format("waited {} s in vain for {}", seconds, what));
    Step();
  }
}

void Driver::UntilScene(const std::string& name, double seconds) {
  Until([&] { return Stage::SceneName() == name; }, "the scene " + name, seconds);
  // A scene is itself only once its components have started.
  Step();
}

void Driver::UntilShown(const std::string& target, double seconds) {
  Until([&] { return IsShown(target); }, target + " to show", seconds);
}

void Driver::UntilGone(const std::string& target, double seconds) {
  Until([&] { return !IsShown(target); }, target + " to go", seconds);
}

void Driver::UntilUsable(const std::string& target, double seconds) {
  try {
    Until([&] { return IsUsable(target); }, target, seconds);
  } catch (const DriveError& error) {
    // No step has run since the last test, so the obstacle named here is the one that held at the
    // end of the wait.
    throw DriveError(fmt::format("{}, which {}", error.what(), ReachOf(target).obstacle));
  }
}

void Driver::Tap(const std::string& target) {
  // Noting comes first for two reasons: it makes this client current for ReachOf, and it leaves a
  // tap that then fails among the last commands.
  Note("tap " + target);
  TapAt(PointOf(ReachOf(target), target));
}

void Driver::Tap(const Ref<Node>& node) {
  Note("tap " + node->Path());
  TapAt(PointOf(ReachOf(node), node->Path()));
}

void Driver::TapAt(Vec2 point) {
  MakeCurrent();
  // Within one step, so that a control that is still sliding in cannot slip away from under the finger.
  if (hands_) {
    hands_->Tap(point);
  } else {
    Input::Press(point);
    Input::Release(point);
  }
  Step();
}

void Driver::TapWhenUsable(const std::string& target, double seconds) {
  UntilUsable(target, seconds);
  // No step runs between the successful test and this tap, so the target cannot have moved.
  Tap(target);
}

void Driver::Drag(const std::string& from, const std::string& to) {
  Note("drag " + from + " " + to);
  const Vec2 start = PointOf(ReachOf(from), from);
  // The start must be within reach but the end need only be shown. Both are settled before the
  // press, so a failure leaves no finger down.
  Stroke(start, FirstShown(to)->WorldRect().Centre(), 2);
}

void Driver::Drag(const Ref<Node>& from, const Ref<Node>& to) {
  Note("drag " + from->Path() + " " + to->Path());
  Stroke(PointOf(ReachOf(from), from->Path()), to->WorldRect().Centre(), 2);
}

void Driver::Swipe(const std::string& target, Vec2 distance) {
  Note(fmt::format("swipe {} {} {}", target, distance.x, distance.y));
  const Vec2 start = PointOf(ReachOf(target), target);
  Stroke(start, start + distance, 0);
}

// Moves in 12 equal parts, one a step, then stays at the end for the resting steps. From x = 0 to
// 120 with 2 resting steps, the moves go to 10, 20 and so on to 120, then twice more to 120. A
// swipe has no rest, so its release follows straight after the last part.
void Driver::Stroke(Vec2 from, Vec2 to, int restingSteps) {
  hands_ ? hands_->Press(from) : Input::Press(from);
  Step();
  for (int step = 1; step <= StrokeSteps + restingSteps; ++step) {
    const Vec2 point = from + (to - from) * std::min(1.0, static_cast<double>(step) / StrokeSteps);
    hands_ ? hands_->Move(point) : Input::Move(point);
    Step();
  }
  hands_ ? hands_->Release(to) : Input::Release(to);
  Step();
}

void Driver::Type(const std::string& text) {
  Note("type " + text);
  if (!Input::FocusedNode()) throw DriveError("no field has the focus");
  if (hands_) {
    hands_->TypeOver(text);
  } else {
    // Selecting and deleting first makes the new text replace the old, and an empty text just
    // clears the field.
    Input::PressKey(Input::Key::SelectAll);
    Input::PressKey(Input::Key::Backspace);
    Input::Type(text);
  }
  Step();
}

void Driver::Back() {
  Note("back");
  hands_ ? hands_->PressBack() : Input::PressKey(Input::Key::Back);
  Step();
}

void Driver::Focus(bool hasFocus) {
  Note(hasFocus ? "focus on" : "focus off");
  game_->SetFocus(hasFocus);
  Step();
}

void Driver::Skip(double seconds) {
  Note(fmt::format("skip {}", seconds));
  world_->Skip(seconds);
}

void Driver::Grant(const std::string& what, const std::string& argument) {
  Note("grant " + what + " " + argument);
  // The player's id is read from the current client, which Note has just set.
  Services().Grant(PlayerStats::Id(), what, argument);
  SceneLoader::LoadSplashScene();
  Step();
}

std::string Driver::Scene() {
  MakeCurrent();
  return Stage::SceneName();
}

bool Driver::IsShown(const std::string& target) {
  MakeCurrent();
  return !ShownMatches(target).empty();
}

bool Driver::IsUsable(const std::string& target) {
  MakeCurrent();
  return static_cast<bool>(ReachOf(target));
}

std::string Driver::TextOf(const std::string& target) {
  MakeCurrent();
  // Matches without a text are passed over, so the answer can come from a later match than the
  // first.
  for (const Ref<Node>& node : ShownMatches(target)) {
    if (const auto text = ShownText(node)) return *text;
  }
  throw DriveError(target + " shows no text");
}

Json Driver::Pref(const std::string& key) {
  MakeCurrent();
  return Preferences::Inspect(key);
}

Json Driver::Tree(const std::string& target) {
  MakeCurrent();
  Json list = Json::Array();
  for (const Ref<Node>& root : target.empty() ? RootNodes() : std::vector{FirstShown(target)}) {
    DescribeShown(root, list);
  }
  return list;
}

void Driver::Shot(const FilePath& file) {
  const WindowSize size = settings_.window.value_or(WindowSize{1920, 1080});
  Shot(file, size.width, size.height);
}

// The picture shows the canvas in that window's shape; the game then goes on in its own.
void Driver::Shot(const FilePath& file, int width, int height) {
  MakeCurrent();
  // Read before the window reshapes the canvas. The window is a temporary that is gone by the end
  // of its statement, so the old size is put back after it has closed.
  const Vec2 canvas = CanvasSize();
  Window({.width = width, .height = height, .isOffscreen = true}).SaveScreenshot(file);
  FitCanvasTo(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
}

std::string Driver::Situation() {
  std::string report = "scene: " + Scene() + "\ntexts:";
  for (const Ref<Node>& node : ShownMatches("text:")) {
    // Line breaks become blanks to keep all the texts on one line of the report.
    report += " [" + ReplaceAll(*ShownText(node), "\n", " ") + "]";
  }
  report += "\nlast commands: " + Join({lastCommands_.begin(), lastCommands_.end()}, "; ");
  for (const ErrorRecord& error : errors_)
    report += "\nerror record: " + error.message + " | " + error.details;
  for (const ErrorRecord& error : engineErrors_)
    report += "\nengine: " + error.message + " | " + error.details;
  return report;
}

void Driver::ForgetErrors(size_t records, size_t engineErrors) {
  // The count is capped at the list's length: asked to forget 5 of 3 records, it drops 3. Later
  // records move to the front, so positions that a caller remembers must be lowered as well.
  errors_.erase(errors_.begin(),
                errors_.begin() + static_cast<std::ptrdiff_t>(std::min(records, errors_.size())));
  engineErrors_.erase(
      engineErrors_.begin(),
      engineErrors_.begin() + static_cast<std::ptrdiff_t>(std::min(engineErrors, engineErrors_.size())));
}

server::DirectNetwork& Driver::Network() {
  // Must come before the cast, which does not check the network's type itself.
  world_->RequireSimulated();
  return static_cast<server::DirectNetwork&>(*surroundings_.network);
}

// Callers rely on this to make the client current as well. The twenty-first command pushes out the
// oldest.
void Driver::Note(std::string command) {
  MakeCurrent();
  lastCommands_.push_back(std::move(command));
  if (lastCommands_.size() > RememberedCommands) lastCommands_.pop_front();
}

Ref<Node> Driver::FirstShown(const std::string& target) {
  const std::vector<Ref<Node>> matches = ShownMatches(target);
  if (matches.empty()) throw DriveError(target + " is not shown");
  return matches.front();
}

}  // namespace drive
