#include "platform/draw/window.h"

#include <SDL.h>

#include <fmt/format.h>
#include <thread>

#include "platform/audio/speakers.h"
#include "platform/draw/renderer.h"
#include "platform/run/application.h"
#include "platform/scene/canvas.h"
#include "platform/ui/input.h"

namespace platform {
namespace {

// After a longer stall the game goes on from where it was, and does not race to catch up.
constexpr int MostStepsAFrame = 15;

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
      const bool hasX = IsSet("DISPLAY");
      const bool hasWayland = IsSet("WAYLAND_DISPLAY");
      if (!hasX && !hasWayland) ThrowNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
      SDL_SetHint(SDL_HINT_VIDEODRIVER, !hasWayland ? "x11" : hasX ? "x11,wayland" : "wayland");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoDisplay(SDL_GetError());
    // X takes finished pixels through shared memory; loading OpenGL for that would only cost time and memory.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  Video(const Video&) = delete;
};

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
  std::optional<Video> video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  // Straight onto the window's own pixels where their format allows.
  std::optional<Bitmap> screen;
  Renderer renderer{Renderer::GameFrameTime};
  Vec2 mouse;
  // Touches are numbered from 1; the mouse is finger 0.
  std::map<SDL_FingerID, int> fingers;

  Vec2 Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return {width, height};
  }

  Vec2 OnCanvas(Vec2 point) const {
    const Vec2 size = Size();
    return CanvasToScreen(static_cast<int>(size.x), static_cast<int>(size.y))
        .Inverse()
        .value_or(Transform{})(point);
  }

  void HandleTouch(const SDL_TouchFingerEvent& event) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const Vec2 position = OnCanvas({event.x * Size().x, event.y * Size().y});
    int unused = 1;
    for (const auto& [id, number] : fingers) unused = std::max(unused, number + 1);
    const int finger = fingers.try_emplace(event.fingerId, unused).first->second;
    if (event.type == SDL_FINGERDOWN) return Input::Press(position, finger);
    if (event.type == SDL_FINGERMOTION) return Input::Move(position, finger);
    Input::Release(position, finger);
    fingers.erase(event.fingerId);
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      renderer.Invalidate();
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Current().SetFocus(true);
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      Input::Cancel();
      Application::Current().SetFocus(false);
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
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
        if (const auto key = KeyOf(event.key)) Input::PressKey(*key);
        return;
      case SDL_TEXTINPUT:
        return Input::Type(event.text.text);
    }
  }

  // The window's surface, with `screen` made to match it.
  SDL_Surface& Surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface) throw std::runtime_error(fmt::format("The window cannot be drawn in ({})", SDL_GetError()));
    const bool isDirect = surface->format->format == SDL_PIXELFORMAT_RGB888;
    if (!screen || screen->Bounds() != PixelRect{0, 0, surface->w, surface->h} ||
        (isDirect && screen->Row(0) != surface->pixels)) {
      screen.emplace(Bitmap::Format::Opaque, surface->w, surface->h, isDirect ? surface->pixels : nullptr,
                     surface->pitch);
      renderer.Invalidate();
    }
    return *surface;
  }

  void Present(SDL_Surface& surface, const std::vector<PixelRect>& areas) {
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
  if (options.isOffscreen) {
    state_->screen.emplace(Bitmap::Format::Opaque, options.width, options.height);
    return;
  }
  state_->video.emplace();
  state_->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!state_->window) ThrowNoDisplay(SDL_GetError());
  SDL_SetWindowMinimumSize(state_->window.get(), 320, 180);
}

Window::~Window() = default;

int Window::PumpEvents() {
  SDL_Event event;
  int count = 0;
  for (; state_->window && SDL_PollEvent(&event); ++count) state_->Handle(event);
  FitCanvas();
  return count;
}

void Window::FitCanvas() const {
  const Vec2 size = state_->window ? state_->Size() : Vec2(state_->screen->Width(), state_->screen->Height());
  FitCanvasTo(static_cast<int>(size.x), static_cast<int>(size.y));
}

bool Window::Draw() {
  if (!state_->window) return !state_->renderer.Draw(*state_->screen).empty();
  if (SDL_GetWindowFlags(state_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return false;
  SDL_Surface& surface = state_->Surface();
  const std::vector<PixelRect> areas = state_->renderer.Draw(*state_->screen);
  if (!areas.empty()) state_->Present(surface, areas);
  return !areas.empty();
}

void Window::Invalidate() { state_->renderer.Invalidate(); }

void Window::SaveScreenshot(const FilePath& path) {
  if (state_->window) state_->Surface();
  state_->renderer.SaveScreenshot(*state_->screen, path);
  // What was painted for the file has not been presented.
  Invalidate();
}

int Window::PicturesDecoded() const { return state_->renderer.PicturesDecoded(); }

void RunInWindow(Application& application, Window& window, const std::function<void()>& everyFrame) {
  using RealClock = std::chrono::steady_clock;
  const auto stepLength =
      std::chrono::duration_cast<RealClock::duration>(std::chrono::duration<double>(FrameTime));
  // Opening the audio device takes a while, so it waits for the first picture.
  std::optional<Speakers> speakers;
  auto due = RealClock::now();
  while (!application.IsQuitting()) {
    application.MakeCurrent();
    window.PumpEvents();
    const auto now = RealClock::now();
    for (due = std::max(due, now - stepLength * MostStepsAFrame); due <= now; due += stepLength) {
      if (everyFrame) everyFrame();
      application.Step();
    }
    window.Draw();
    if (!speakers) speakers.emplace();
    speakers->Follow();
    std::this_thread::sleep_until(due);
  }
}

}  // namespace platform
