// The window that shows the current application, and the loop that runs one in real time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/draw/window_place.h"
#include "platform/io/files.h"

namespace platform {

class Application;

struct WindowOptions {
  std::string title = "Kestrune";
  // Zero: the largest 16:9 size that fits in the display's usable area, borders and all. A size that does not
  // fit there is made smaller, keeping its shape.
  int width = 0;
  int height = 0;
  // Where its top left corner goes; centred when none, or when that would put it on no display.
  std::optional<WindowCorner> corner;
  bool isFullscreen = false;
  // Keeps its place in the current application's preferences whenever it changes.
  bool keepsPlace = false;
  // Draws into memory and needs no display.
  bool isOffscreen = false;
};

// It may outlive applications, and show several one after another.
class Window {
 public:
  // Throws std::runtime_error, with one clear line, when there is no display.
  explicit Window(const WindowOptions& options = {});
  ~Window();

  // Hands pointer, key, focus and quit events to the current application, and tells how many it found. The
  // application's canvas then takes the window's shape. F11 and Alt+Enter go in and out of full screen.
  int PumpEvents();
  // Paints what has changed since the last call. False when nothing has, or the window is minimised.
  bool Draw();
  // Makes the next Draw paint everything.
  void Invalidate();
  // Draws the current application at its sharpest and writes a PNG file. Throws when it cannot.
  void SaveScreenshot(const FilePath& path);
  // How many pictures it has decoded for drawing so far.
  int PicturesDecoded() const;
  // What it draws, in the display's units.
  WindowSize Size() const;
  // Its size and corner out of full screen, and whether it is in it.
  WindowPlace Place() const;

 private:
  void FitCanvas() const;
  struct State;
  std::unique_ptr<State> state_;
};

// Opens as the current application's last window was left, and keeps its place from then on.
WindowOptions KeptWindowOptions();

// Steps sixty times a second, with sound if there is an audio device, until the application quits.
// `everyFrame` is called before each step.
void RunInWindow(Application& application, Window& window, const std::function<void()>& everyFrame = {});

}  // namespace platform
