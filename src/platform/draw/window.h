// The window that shows the current application, and the loop that runs one in real time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/io/files.h"

namespace platform {

class Application;

struct WindowOptions {
  std::string title = "Kestrune";
  int width = 1280;
  int height = 720;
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
  // application's canvas then takes the window's shape.
  int PumpEvents();
  // Paints what has changed since the last call. False when nothing has, or the window is minimised.
  bool Draw();
  // Makes the next Draw paint everything.
  void Invalidate();
  // Draws the current application at its sharpest and writes a PNG file. Throws when it cannot.
  void SaveScreenshot(const FilePath& path);
  // How many pictures it has decoded for drawing so far.
  int PicturesDecoded() const;

 private:
  void FitCanvas() const;
  struct State;
  std::unique_ptr<State> state_;
};

// Steps sixty times a second, with sound if there is an audio device, until the application quits.
// `everyFrame` is called before each step.
void RunInWindow(Application& application, Window& window, const std::function<void()>& everyFrame = {});

}  // namespace platform
