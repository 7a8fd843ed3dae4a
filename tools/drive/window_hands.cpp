/*
 * Drives the game's window with xdotool, so that input takes the same way through the display as a
 * person's. Canvas positions become window pixels, and each action goes through Send, which runs
 * the command and pumps the window's events until the expected number has arrived. The window must
 * be found and focused first, which the constructor does. The last pixel is remembered across
 * calls, because a move that changes nothing would leave Send waiting.
 */
#include "drive/window_hands.h"

#include <array>
#include <cstdio>
#include <thread>

#include "platform/draw/renderer.h"
#include "platform/draw/window.h"

namespace drive {
namespace {

constexpr auto Title = "Kestrune";
// The display is given this long to pass an event on, which is far more than it takes.
constexpr auto EventPatience = std::chrono::seconds(3);
// Once the events that were asked for have come, stragglers of the same action are waited for this long.
constexpr auto Straggling = std::chrono::milliseconds(30);

// The exit status is not looked at, so a failed command shows only as missing output.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw DriveError("cannot run: " + command);
  std::string output;
  std::array<char, 256> chunk{};
  while (fgets(chunk.data(), chunk.size(), pipe.get())) output += chunk.data();
  return Trim(output);
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw DriveError("failed: " + command);
}

// Closes the quotes around each inner one: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) { return "'" + ReplaceAll(text, "'", "'\\''") + "'"; }

}  // namespace

WindowHands::WindowHands(int width, int height)
    : window_(std::make_unique<platform::Window>(platform::WindowOptions{.width = width, .height = height})) {
  window_->PumpEvents();
  id_ =
      Output(fmt::format("xdotool search --sync --onlyvisible --name '^{}$' 2>/dev/null | head -n 1", Title));
  // Also reached when xdotool is missing, since its error output is discarded.
  if (id_.empty()) throw DriveError("the game's window is not on the display");
  Run("xdotool windowfocus --sync " + id_);
  window_->PumpEvents();
}

// Defined here because the header only declares Window, and unique_ptr needs the full type to
// delete it.
WindowHands::~WindowHands() = default;

void WindowHands::BeforeStep() { window_->PumpEvents(); }

void WindowHands::AfterStep() { window_->Draw(); }

std::string WindowHands::PixelOf(Vec2 point) const {
  const auto [width, height] = window_->Size();
  const Vec2 pixel = platform::CanvasToScreen(width, height)(point);
  // The canvas's far edge would map to pixel 1280 of a window 1280 wide, so it is held at 1279.
  return fmt::format("{} {}", std::clamp(static_cast<int>(pixel.x), 0, width - 1),
                     std::clamp(static_cast<int>(pixel.y), 0, height - 1));
}

void WindowHands::Send(const std::string& actions, int events) {
  Run(fmt::format("xdotool {}", actions));
  ++actions_;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + EventPatience;
  int heard = 0;
  auto lastHeard = Clock::now();
  // Ends once enough events have come and 30 ms have passed in silence. At the deadline, a stream
  // that has not fallen silent is accepted, but too few events are an error.
  while (heard < events || Clock::now() - lastHeard < Straggling) {
    if (Clock::now() > deadline) {
      if (heard < events) throw DriveError(fmt::format("the window did not hear: xdotool {}", actions));
      return;
    }
    if (const int count = window_->PumpEvents(); count > 0) {
      heard += count;
      lastHeard = Clock::now();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

void WindowHands::Press(Vec2 point) {
  lastPixel_ = PixelOf(point);
  // Only the button is counted, as the pointer may already be on that pixel.
  Send(fmt::format("mousemove --window {} {} mousedown 1", id_, lastPixel_), 1);
}

void WindowHands::Move(Vec2 point) {
  const std::string pixel = PixelOf(point);
  // A move within the same pixel is no event at all.
  if (pixel == std::exchange(lastPixel_, pixel)) return;
  Send(fmt::format("mousemove --window {} {}", id_, pixel), 1);
}

void WindowHands::Release(Vec2 point) {
  Move(point);
  Send("mouseup 1", 1);
}

void WindowHands::Tap(Vec2 point) {
  lastPixel_ = PixelOf(point);
  Send(fmt::format("mousemove --window {} {} click 1", id_, lastPixel_), 2);
}

void WindowHands::TypeOver(const std::string& text) {
  // Keys go to the window with the focus, as a keyboard's do.
  Send("key ctrl+a BackSpace", 2);
  // Typing nothing would cause no event and run into the deadline; the field is already cleared by
  // then.
  if (!text.empty()) Send("type --delay 0 " + Quoted(text), 1);
}

void WindowHands::PressBack() { Send("key Escape", 1); }

void WindowHands::PressKeys(const std::string& keys) { Send("key " + keys, 1); }

void WindowHands::Resize(int width, int height) {
  Send(fmt::format("windowsize --sync {} {} {}", id_, width, height), 1);
}

}  // namespace drive
