// The whole game without a window, worked through real input. What cannot be done throws DriveError.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drive/target.h"
#include "drive/window_hands.h"
#include "drive/world.h"

namespace drive {

struct ErrorRecord {
  std::string message;
  std::string details;
  // The client's wall clock when it was made.
  DateTime at;
};

// Every operation leaves this client the current application, so the caller can look at its state.
class Driver {
 public:
  static constexpr double Patience = 60;

  // Without a world to share, it makes its own from the settings.
  explicit Driver(Settings settings, std::shared_ptr<World> world = nullptr);
  ~Driver();

  // From now on in a window on the display, played by real pointer and key events; Xvfb will do. Of the size
  // that the settings give, or else 1280 x 720.
  void ShowInWindow();
  void ShowInWindow(WindowSize size);
  // Empty unless the game is in a window.
  const WindowHands* Hands() const { return hands_.get(); }
  WindowHands* Hands() { return hands_.get(); }

  void Step();
  void Wait(double seconds);
  // `what` finishes the sentence "waited in vain for ...".
  void Until(const std::function<bool()>& condition, const std::string& what, double seconds = Patience);
  void UntilScene(const std::string& name, double seconds = Patience);
  void UntilShown(const std::string& target, double seconds = Patience);
  void UntilGone(const std::string& target, double seconds = Patience);
  void UntilUsable(const std::string& target, double seconds = Patience);

  void Tap(const std::string& target);
  void Tap(const Ref<Node>& node);
  void TapAt(Vec2 point);
  // Waits for the target to come within reach, then taps it.
  void TapWhenUsable(const std::string& target, double seconds = Patience);
  void Drag(const std::string& from, const std::string& to);
  void Drag(const Ref<Node>& from, const Ref<Node>& to);
  void Swipe(const std::string& target, Vec2 distance);
  // Replaces the focused field's text.
  void Type(const std::string& text);
  void Back();
  void Focus(bool hasFocus);

  void Skip(double seconds);
  // Changes the player on the stand-in and restarts through the splash.
  void Grant(const std::string& what, const std::string& argument = "");
  // Ends the run and starts the next on the same data folder, doing what it is given in between.
  void Restart(const std::function<void()>& whileEnded = {});

  std::string Scene();
  bool IsShown(const std::string& target);
  bool IsUsable(const std::string& target);
  std::string TextOf(const std::string& target);
  Json Pref(const std::string& key);
  Json Tree(const std::string& target = "");
  // Of the size that the settings give the window, or else 1920 x 1080.
  void Shot(const FilePath& file);
  void Shot(const FilePath& file, int width, int height);

  // Of all this driver's runs: the error records sent, and the errors in the engine log.
  const std::vector<ErrorRecord>& Errors() const { return errors_; }
  const std::vector<ErrorRecord>& EngineErrors() const { return engineErrors_; }
  // Lets go of the first records of each list, which the caller has read, so that a long run keeps only
  // those it has not; the situation names only those kept.
  void ForgetErrors(size_t records, size_t engineErrors);
  // Hears every line of the engine log and every error record, of this run and of those after a restart.
  void SetLogWatch(std::function<void(std::string_view)> watch) { logWatch_ = std::move(watch); }
  // The scene, the texts on screen, the last commands and the errors: what to print when something fails.
  std::string Situation();
  // The commands that Situation names, oldest first.
  const std::deque<std::string>& LastCommands() const { return lastCommands_; }

  void MakeCurrent() { game_->MakeCurrent(); }
  Application& Game() { return *game_; }
  // Changes take effect at the next Restart.
  Settings& GetSettings() { return settings_; }
  const std::shared_ptr<World>& GetWorld() const { return world_; }
  server::Services& Services() { return world_->Services(); }
  // This client's link to the stand-in, with its scripts; it outlasts restarts. Simulated runs only.
  server::DirectNetwork& Network();

 private:
  void StartGame();
  // Without a window, the canvas takes the shape of the one in the settings.
  void FitOwnCanvas();
  void EndGame();
  void Note(std::string command);
  Ref<Node> FirstShown(const std::string& target);
  void Stroke(Vec2 from, Vec2 to, int restingSteps);

  Settings settings_;
  std::shared_ptr<World> world_;
  Surroundings surroundings_;
  std::vector<ErrorRecord> errors_;
  std::vector<ErrorRecord> engineErrors_;
  std::deque<std::string> lastCommands_;
  std::function<void(std::string_view)> logWatch_;
  uint64_t runsStarted_ = 0;
  std::unique_ptr<Application> game_;
  std::unique_ptr<WindowHands> hands_;
};

}  // namespace drive
