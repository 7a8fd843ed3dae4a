// A window on a real display, and real pointer and key events sent to it through the X server, for a driver
// that plays the game as a person at a screen would.
#pragma once

#include <memory>
#include <string>

#include "drive/prelude.h"

namespace platform {
class Window;
}

namespace drive {

class WindowHands {
 public:
  // Opens the window and finds it on the display. Throws when there is no display or no xdotool.
  WindowHands(int width, int height);
  ~WindowHands();

  // A step's share of the window's work: what came from the display goes to the game before the step, and
  // the picture is painted after it.
  void BeforeStep();
  void AfterStep();

  // Positions are on the canvas. Each returns once the game's window has heard of it.
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  void Tap(Vec2 point);
  // Selects the focused field's text and types over it.
  void TypeOver(const std::string& text);
  void PressBack();
  // Keys as xdotool names them, such as "F11" or "alt+Return".
  void PressKeys(const std::string& keys);
  // As a player drags the window's edge.
  void Resize(int width, int height);

  const platform::Window& GetWindow() const { return *window_; }

  // How many pointer and key actions the display has passed on.
  int Actions() const { return actions_; }

 private:
  std::string PixelOf(Vec2 point) const;
  // Runs xdotool on the window and hands what it caused to the game.
  void Send(const std::string& actions, int events);

  std::unique_ptr<platform::Window> window_;
  std::string id_;
  std::string lastPixel_;
  int actions_ = 0;
};

}  // namespace drive
