// Shows the scene "Controls" in a real window and prints what happens to them, for real_events.sh.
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

void Run() {
  // Higher than the canvas, so that the pointer has the letterbox to allow for.
  Window window({.title = "Fixture", .width = 960, .height = 600});
  const TemporaryFolder folder;
  Application application({.dataFolder = folder.Path(),
                           .contentFolder = ProgramContentFolder().replace_filename("test-content"),
                           .printsLog = true});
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

}  // namespace

int main() {
  try {
    Run();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
