/*
 * Opens the game's window through SDL, or only a bitmap when it is offscreen, and runs the game's
 * loop on it. Each turn of the loop drains SDL's events into Input, fits the canvas to the window,
 * steps the application as often as real time asks, and then draws and presents what changed. The
 * state object ties this together: its bitmap, usually laid over the window surface's own memory,
 * must match that surface before the renderer paints, and the renderer is told to repaint
 * everything whenever the old pixels can no longer be relied on. The window's place is followed
 * after the events and stored once it has settled.
 */
#include "platform/draw/window.h"

#include <SDL.h>

#include <fmt/format.h>
#include <thread>

#include "platform/audio/speakers.h"
#include "platform/draw/renderer.h"
#include "platform/run/application.h"
#include "platform/run/engine_log.h"
#include "platform/scene/canvas.h"
#include "platform/ui/input.h"

namespace platform {
namespace {

// After a longer stall the game goes on from where it was, and does not race to catch up.
constexpr int MostStepsAFrame = 15;
// A window that is being dragged or resized is kept only once it has been still this long.
constexpr uint64_t StillMilliseconds = 500;

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

[[noreturn]] void ThrowNoDisplay(std::string_view reason) {
  throw std::runtime_error(fmt::format("There is no display to open a window on ({})", reason));
}

struct Video {
  Video() {
    // Left to itself SDL settles for a driver that shows nothing.
    if (!IsSet("SDL_VIDEODRIVER")) {
      // SDL reads these hints when the video subsystem starts, so the driver is chosen before
      // that. With both displays named X is tried first and Wayland second; with one, only that
      // one is tried.
      const bool hasX = IsSet("DISPLAY");
      const bool hasWayland = IsSet("WAYLAND_DISPLAY");
      if (!hasX && !hasWayland) ThrowNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
      SDL_SetHint(SDL_HINT_VIDEODRIVER, !hasWayland ? "x11" : hasX ? "x11,wayland" : "wayland");
    }
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Touches arrive as finger events of their own. Turned into mouse events as well, one tap
    // would press twice, as finger 0 and under its own number.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // By default SDL asks an X11 window manager to switch compositing off for the window; this
    // leaves it on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoDisplay(SDL_GetError());
    // X takes finished pixels through shared memory; loading OpenGL for that would only cost time and memory.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  Video(const Video&) = delete;
};

// Either Alt key will do, with either Enter key.
bool TogglesFullscreen(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT));
}

// The displays' whole areas, and the usable part of each: all of it where the system names no part.
struct Displays {
  Displays() {
    // Both lists grow together, so an index found in the whole areas also fits the usable ones. A
    // display whose bounds cannot be read is left out of both. At least one entry is certain
    // afterwards, which the window's constructor needs when it falls back to index 0.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
      SDL_Rect usable = bounds;
      if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = bounds;
      whole.push_back({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h});
      usableAreas.push_back({usable.x, usable.y, usable.x + usable.w, usable.y + usable.h});
    }
    if (whole.empty()) ThrowNoDisplay("the display has no screens");
  }

  std::vector<PixelRect> whole;
  std::vector<PixelRect> usableAreas;
};

// What the window's frame adds on each side.
struct Borders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Gives nothing for keys the game has no use for. While Control is held only the second table
// counts, so Control with an arrow gives nothing. A held key repeats, as Backspace should, except
// for Back: holding Escape goes back one time.
std::optional<Input::Key> KeyOf(const SDL_KeyboardEvent& event) {
  using enum Input::Key;
  static const std::map<SDL_Keycode, Input::Key> plain = {
      {SDLK_ESCAPE, Back},  {SDLK_AC_BACK, Back},   {SDLK_BACKSPACE, Backspace}, {SDLK_DELETE, Delete},
      {SDLK_RETURN, Enter}, {SDLK_KP_ENTER, Enter}, {SDLK_LEFT, Left},           {SDLK_RIGHT, Right},
      {SDLK_HOME, Home},    {SDLK_END, End}};
  static const std::map<SDL_Keycode, Input::Key> withControl = {{SDLK_a, SelectAll}, {SDLK_v, Paste}};
  const auto& keys = event.keysym.mod & KMOD_CTRL ? withControl : plain;
  const auto found = keys.find(event.keysym.sym);
  if (found == keys.end() || (event.repeat && found->second == Back)) return std::nullopt;
  return found->second;
}

}  // namespace

struct Window::State {
  // Members are destroyed from the last to the first, and this order relies on it: the bitmap may
  // lie over the window's pixels and goes before the window, and the window goes before SDL's
  // video shuts down. Offscreen, both this and the window stay empty.
  std::optional<Video> video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  // Straight onto the window's own pixels where their format allows.
  std::optional<Bitmap> screen;
  Renderer renderer{Renderer::GameFrameTime};
  // On the canvas, not in the window. It is remembered because the wheel is reported at the
  // mouse's last place.
  Vec2 mouse;
  // Touches are numbered from 1; the mouse is finger 0.
  std::map<SDL_FingerID, int> fingers;
  // False until the constructor has finished placing the window, and again after a failed write.
  bool keepsPlace = false;
  // As it is now, as it was last kept, and when it last changed.
  WindowPlace place;
  WindowPlace kept;
  uint64_t changedAt = 0;
  bool isClosing = false;

  // In the units of SDL's mouse events. On a high-density display the surface can have more pixels
  // than this.
  Vec2 Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return {width, height};
  }

  // Undoes the mapping with which the canvas is drawn. Where that has no inverse, the point comes
  // back unchanged.
  Vec2 OnCanvas(Vec2 point) const {
    const Vec2 size = Size();
    return CanvasToScreen(static_cast<int>(size.x), static_cast<int>(size.y))
        .Inverse()
        .value_or(Transform{})(point);
  }

  void HandleTouch(const SDL_TouchFingerEvent& event) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL gives touches as fractions of the window: 0.5 across a window 800 wide is 400, which is
    // then taken to the canvas.
    const Vec2 position = OnCanvas({event.x * Size().x, event.y * Size().y});
    // A new finger gets one more than the highest number in use, so no two share one. With 1 and 2
    // down and 1 lifted, the next is 3; once all are lifted, counting starts at 1 again. A finger
    // that is already known keeps its number.
    int unused = 1;
    for (const auto& [id, number] : fingers) unused = std::max(unused, number + 1);
    const int finger = fingers.try_emplace(event.fingerId, unused).first->second;
    if (event.type == SDL_FINGERDOWN) return Input::Press(position, finger);
    if (event.type == SDL_FINGERMOTION) return Input::Move(position, finger);
    Input::Release(position, finger);
    fingers.erase(event.fingerId);
  }

  // The renderer paints only what differs from its last frame, so an uncovered or resized window
  // needs a full repaint. When focus is lost, the presses under way are cancelled, since their
  // releases may go to another window.
  void HandleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      renderer.Invalidate();
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Current().SetFocus(true);
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      Input::Cancel();
      Application::Current().SetFocus(false);
    }
  }

  // Out of full screen, the window goes back to the size and place that it had before, which SDL alone
  // does not always do.
  void ToggleFullscreen() {
    const bool isFullscreen = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window.get(), isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      EngineLog::Warning(fmt::format("The window cannot change to or from full screen ({})", SDL_GetError()));
    // FollowPlace leaves size and corner alone in full screen, so these are still the ones from
    // before.
    if (isFullscreen && place.size) SDL_SetWindowSize(window.get(), place.size->width, place.size->height);
    if (isFullscreen && place.corner)
      SDL_SetWindowPosition(window.get(), place.corner->left, place.corner->top);
    renderer.Invalidate();
  }

  // Follows what the player does to the window, and keeps it once it has come to rest, or at once when the
  // game is closing.
  void FollowPlace() {
    const uint32_t flags = SDL_GetWindowFlags(window.get());
    // Starts from the last known place, so that a window that is maximized, minimized, hidden or
    // in full screen keeps the size and corner it last had as an ordinary one.
    WindowPlace now = place;
    now.isFullscreen = flags & SDL_WINDOW_FULLSCREEN;
    if (!(flags &
          (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
      const Vec2 size = Size();
      now.size = WindowSize{static_cast<int>(size.x), static_cast<int>(size.y)};
      WindowCorner corner;
      SDL_GetWindowPosition(window.get(), &corner.left, &corner.top);
      now.corner = corner;
    }
    // Each change starts the wait again, so a drag is written once at its end and not at every
    // step.
    if (now != place) {
      place = now;
      changedAt = SDL_GetTicks64();
    }
    if (!keepsPlace || place == kept || (!isClosing && SDL_GetTicks64() - changedAt < StillMilliseconds))
      return;
    try {
      KeepWindowPlace(place);
      kept = place;
    } catch (const std::exception& error) {
      EngineLog::Exception(error);
      // One failure ends the keeping for this window; otherwise the write would be tried and
      // logged again in every frame.
      keepsPlace = false;
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // FollowPlace runs after the events of the same pump and then writes without waiting.
        isClosing = true;
        return QuitApplication();
      case SDL_WINDOWEVENT:
        return HandleWindow(event.window);
      case SDL_MOUSEMOTION:
        mouse = OnCanvas({event.motion.x, event.motion.y});
        return Input::Move(mouse);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        mouse = OnCanvas({event.button.x, event.button.y});
        return event.type == SDL_MOUSEBUTTONDOWN ? Input::Press(mouse) : Input::Release(mouse);
      case SDL_MOUSEWHEEL:
        return Input::Wheel(mouse, {event.wheel.preciseX, event.wheel.preciseY});
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        return HandleTouch(event.tfinger);
      case SDL_KEYDOWN:
        if (TogglesFullscreen(event.key)) {
          // Repeats are swallowed here, so holding F11 does not flicker between the modes and Alt
          // with Enter never arrives as a plain Enter.
          if (!event.key.repeat) ToggleFullscreen();
        } else if (const auto key = KeyOf(event.key)) {
          Input::PressKey(*key);
        }
        return;
      case SDL_TEXTINPUT:
        return Input::Type(event.text.text);
    }
  }

  // The window's surface, with `screen` made to match it.
  SDL_Surface& Surface() {
    // Asked for anew in every frame, because SDL replaces the surface when the window's size
    // changes and its old pixels are then gone.
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface) throw std::runtime_error(fmt::format("The window cannot be drawn in ({})", SDL_GetError()));
    const bool isDirect = surface->format->format == SDL_PIXELFORMAT_RGB888;
    // The bitmap is made again when the size differs or when the surface's memory has moved. A
    // fresh bitmap does not hold the last frame, so the renderer must start over.
    if (!screen || screen->Bounds() != PixelRect{0, 0, surface->w, surface->h} ||
        (isDirect && screen->Row(0) != surface->pixels)) {
      screen.emplace(Bitmap::Format::Opaque, surface->w, surface->h, isDirect ? surface->pixels : nullptr,
                     surface->pitch);
      renderer.Invalidate();
    }
    return *surface;
  }

  void Present(SDL_Surface& surface, const std::vector<PixelRect>& areas) {
    // When the bitmap has memory of its own, the whole of it is converted to the surface's format,
    // though only the changed areas are then sent to the screen.
    if (screen->Row(0) != surface.pixels) {
      SDL_ConvertPixels(surface.w, surface.h, SDL_PIXELFORMAT_RGB888, screen->Row(0), screen->Stride(),
                        surface.format->format, surface.pixels, surface.pitch);
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) rects.push_back({area.left, area.top, area.Width(), area.Height()});
    SDL_UpdateWindowSurfaceRects(window.get(), rects.data(), static_cast<int>(rects.size()));
  }
};

Window::Window(const WindowOptions& options) : state_(std::make_unique<State>()) {
  // A size counts only when both sides are positive.
  const std::optional<WindowSize> asked = options.width > 0 && options.height > 0
                                              ? std::optional(WindowSize{options.width, options.height})
                                              : std::nullopt;
  // No SDL video is started here. The other methods tell this case by the missing window.
  if (options.isOffscreen) {
    const WindowSize size =
        asked.value_or(WindowSize{static_cast<int>(LaidOutCanvas.x), static_cast<int>(LaidOutCanvas.y)});
    state_->screen.emplace(Bitmap::Format::Opaque, size.width, size.height);
    return;
  }
  state_->video.emplace();
  const Displays displays;
  std::optional<WindowCorner> corner = options.corner;
  std::optional<int> display;
  // A remembered corner may belong to a display that is no longer there. It is used only if a
  // window at that corner would lie on a display; otherwise it is dropped and the window is
  // centred on the first.
  if (corner) {
    const WindowSize size = asked.value_or(SmallestWindow);
    display = DisplayUnder({corner->left, corner->top, corner->left + size.width, corner->top + size.height},
                           displays.whole);
  }
  if (!display) corner.reset();
  const PixelRect usable = displays.usableAreas[display.value_or(0)];
  // What fits within the usable area once the frame is around it.
  const auto fitting = [&](const Borders& borders) {
    const WindowSize area{usable.Width() - borders.left - borders.right,
                          usable.Height() - borders.top - borders.bottom};
    return asked ? ShrunkToFit(*asked, area) : LargestWidescreen(area);
  };
  // The frame's size is not known yet, so this first fit takes it as nothing.
  const WindowSize size = fitting({});
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display.value_or(0)));
  state_->window.reset(SDL_CreateWindow(options.title.c_str(), corner ? corner->left : centred,
                                        corner ? corner->top : centred, size.width, size.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                            (options.isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!state_->window) ThrowNoDisplay(SDL_GetError());
  SDL_Window* window = state_->window.get();
  SDL_SetWindowMinimumSize(window, SmallestWindow.width, SmallestWindow.height);
  SDL_ShowWindow(window);

  // The frame is known only once the window is shown. A window that it pushes past the usable area is made
  // smaller, and one whose place was not given is centred, frame and all.
  Borders borders;
  if (!options.isFullscreen &&
      SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0) {
    const WindowSize framed = fitting(borders);
    if (framed != size) SDL_SetWindowSize(window, framed.width, framed.height);
    if (!corner && (borders.top || borders.left || borders.bottom || borders.right)) {
      // The position is that of the content, so the frame's left and top are added. With a usable
      // width of 1920 from 0, borders of 10 and a content of 1600, it is 10 + (1920 - 20 - 1600) /
      // 2 = 160, and the frame has 150 free on both sides.
      SDL_SetWindowPosition(
          window,
          usable.left + borders.left + (usable.Width() - borders.left - borders.right - framed.width) / 2,
          usable.top + borders.top + (usable.Height() - borders.top - borders.bottom - framed.height) / 2);
    }
  }
  state_->keepsPlace = options.keepsPlace;
  // Set even for a window that opens in full screen, so that leaving it has a size to go back to.
  state_->place = {.size = size, .corner = corner, .isFullscreen = options.isFullscreen};
}

Window::~Window() = default;

// Returns how many events were handled, which offscreen is 0. The place is looked at after all of
// them, and the canvas is fitted before the game's next step.
int Window::PumpEvents() {
  SDL_Event event;
  int count = 0;
  for (; state_->window && SDL_PollEvent(&event); ++count) state_->Handle(event);
  if (state_->window) state_->FollowPlace();
  FitCanvas();
  return count;
}

void Window::FitCanvas() const {
  const WindowSize size = Size();
  FitCanvasTo(size.width, size.height);
}

// Tells whether anything was painted. A minimized or hidden window is not drawn at all.
bool Window::Draw() {
  if (!state_->window) return !state_->renderer.Draw(*state_->screen).empty();
  if (SDL_GetWindowFlags(state_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return false;
  // Must come before the renderer draws, since it may replace the bitmap that is painted into.
  SDL_Surface& surface = state_->Surface();
  const std::vector<PixelRect> areas = state_->renderer.Draw(*state_->screen);
  if (!areas.empty()) state_->Present(surface, areas);
  return !areas.empty();
}

void Window::Invalidate() { state_->renderer.Invalidate(); }

void Window::SaveScreenshot(const FilePath& path) {
  // Brings the bitmap in line with the window's present surface before it is painted.
  if (state_->window) state_->Surface();
  state_->renderer.SaveScreenshot(*state_->screen, path);
  // What was painted for the file has not been presented.
  Invalidate();
}

int Window::PicturesDecoded() const { return state_->renderer.PicturesDecoded(); }

WindowSize Window::Size() const {
  if (!state_->window) return {state_->screen->Width(), state_->screen->Height()};
  const Vec2 size = state_->Size();
  return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

WindowPlace Window::Place() const { return state_->place; }

WindowOptions KeptWindowOptions() {
  const WindowPlace kept = KeptWindowPlace();
  WindowOptions options{.corner = kept.corner, .isFullscreen = kept.isFullscreen, .keepsPlace = true};
  if (kept.size) {
    options.width = kept.size->width;
    options.height = kept.size->height;
  }
  return options;
}

void RunInWindow(Application& application, Window& window, const std::function<void()>& everyFrame) {
  using RealClock = std::chrono::steady_clock;
  const auto stepLength =
      std::chrono::duration_cast<RealClock::duration>(std::chrono::duration<double>(FrameTime));
  // Opening the audio device takes a while, so it waits for the first picture.
  std::optional<Speakers> speakers;
  auto due = RealClock::now();
  while (!application.IsQuitting()) {
    // First in the turn, because the event handlers reach the application through
    // Application::Current().
    application.MakeCurrent();
    window.PumpEvents();
    const auto now = RealClock::now();
    // Steps have a fixed length, however long drawing takes. With steps of 20 ms and one due 50 ms
    // ago, three are run, for 50, 30 and 10 ms ago, and the next is due in 10 ms. After a long
    // stall the due time is first moved up, which drops the time before it.
    for (due = std::max(due, now - stepLength * MostStepsAFrame); due <= now; due += stepLength) {
      if (everyFrame) everyFrame();
      application.Step();
    }
    window.Draw();
    if (!speakers) speakers.emplace();
    speakers->Follow();
    // Returns at once when drawing has already run past the due time, and the next turn catches
    // up.
    std::this_thread::sleep_until(due);
  }
}

}  // namespace platform
