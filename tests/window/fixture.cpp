// Shows the scene "Controls" in a real window and prints what happens to them, for real_events.sh. With
// `hidden`, checks that a hidden window, as a minimised one is, is not drawn. With `keeps DIR`, opens as the
// last run on that data folder left its window, and says where, and when it goes in or out of full screen,
// for keeps_place.sh.
#include <SDL.h>

#include <iostream>

#include "platform/draw/window.h"
#include "platform/io/program.h"
#include "platform/prelude.h"
#include "platform/run/application.h"
#include "platform/ui/input_field.h"

namespace {
using namespace platform;

void Say(const std::string& line) { std::cout << line << std::endl; }

class Draggable : public Component, public DragListener {
 public:
  void OnDrag(const PointerEvent& event) override { GetNode()->SetWorldPosition(event.position); }
  void OnEndDrag(const PointerEvent&) override {
    Say(fmt::format("dragged to {:.0f} {:.0f}", GetNode()->Position().x, GetNode()->Position().y));
  }
};

ApplicationOptions Options(const TemporaryFolder& folder) {
  return {.dataFolder = folder.Path(),
          .contentFolder = ProgramContentFolder().replace_filename("test-content"),
          .printsLog = true};
}

void Run() {
  // Higher than the canvas, so that the pointer has the letterbox to allow for.
  Window window({.title = "Fixture", .width = 960, .height = 600});
  const TemporaryFolder folder;
  Application application(Options(folder));
  Stage::Load("Controls");
  application.Step();
  Find<Button>("Button")->Clicked.Add({RunOwner(), [] { Say("clicked"); }});
  Find("Token")->Add<Draggable>();
  Find<InputField>("Field")->EditEnded.Add(
      {RunOwner(), [](const std::string& text) { Say("typed " + text); }});
  Say("ready");
  RunInWindow(application, window, [] {
    if (IsBackKeyPressed()) QuitApplication();
  });
  Say("quit");
}

void KeepPlace(const FilePath& dataFolder) {
  Application application({.dataFolder = dataFolder,
                           .contentFolder = ProgramContentFolder().replace_filename("test-content"),
                           .printsLog = false});
  Stage::Load("Controls");
  WindowOptions options = KeptWindowOptions();
  options.title = "Fixture";
  Window window(options);
  window.PumpEvents();
  const auto opened = [](const WindowPlace& place) {
    if (place.isFullscreen) return std::string("opened in full screen");
    return fmt::format("opened {}x{} at {},{}", place.size->width, place.size->height, place.corner->left,
                       place.corner->top);
  };
  Say(opened(window.Place()));
  bool isFullscreen = window.Place().isFullscreen;
  RunInWindow(application, window, [&] {
    if (window.Place().isFullscreen == isFullscreen) return;
    isFullscreen = !isFullscreen;
    Say(isFullscreen ? "full screen on" : "full screen off");
  });
}

// Its scene changes in every frame, and whether it is drawn is said frame by frame: "+" or "-".
bool CheckHidden() {
  Window window({.title = "Fixture", .width = 960, .height = 600});
  const TemporaryFolder folder;
  Application application(Options(folder));
  Stage::Load("Controls");
  application.Step();
  // The one window of this process.
  SDL_Window* shown = SDL_GetWindowFromID(1);
  const Ref<Node> token = Find("Token");
  std::string drawn;
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      token->SetPosition(token->Position() + Vec2{4, 0});
      window.PumpEvents();
      application.Step();
      drawn += window.Draw() ? '+' : '-';
    }
    drawn += ' ';
  };
  frames(3);
  SDL_HideWindow(shown);
  frames(3);
  SDL_ShowWindow(shown);
  frames(3);
  Say(drawn);
  return drawn == "+++ --- +++ ";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1 && std::string_view(argv[1]) == "hidden") return CheckHidden() ? 0 : 1;
    if (argc > 2 && std::string_view(argv[1]) == "keeps") {
      KeepPlace(argv[2]);
      return 0;
    }
    Run();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
