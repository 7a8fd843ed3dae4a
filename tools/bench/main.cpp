// kestrune-bench: prints a line for each figure, with its target. Run it from an optimised build.
// `--quick` takes fewer samples and games, only to show that every figure can be made.
#include <fmt/format.h>

#include <string_view>

#include "bench/floor.h"
#include "bench/game_run.h"
#include "bench/measure.h"
#include "platform/draw/window.h"
#include "platform/io/program.h"
#include "platform/run/application.h"
#include "platform/ui/image.h"

namespace bench {
using namespace platform;
namespace {

int Rounds = 300;

class Spinner : public Component {
 public:
  void Update() override { GetNode()->SetRotation(GetNode()->Rotation() + 1); }
};

struct EmptyRun {
  TemporaryFolder folder;
  Application application{{.dataFolder = folder.Path(), .contentFolder = ProgramContentFolder()}};
};

Ref<Node> AddPicture(const Sprite& sprite, const Ref<Node>& parent = {}) {
  const Ref<Node> node = Node::Create("Picture", parent);
  const Ref<Image> image = node->Add<Image>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  return node;
}

void MeasureCards() {
  EmptyRun run;
  const Ref<Node> table = AddPicture(Sprite::FromBytes(BackgroundFile()));
  const Sprite card = Sprite::FromBytes(CardFile());
  for (int i = 0; i < CardCount; ++i) AddPicture(card, table);

  Window window({.width = ScreenWidth, .height = ScreenHeight, .isOffscreen = true});
  int frame = 0;
  const auto drawWholeFrame = [&] {
    for (int i = 0; i < CardCount; ++i) table->ChildAt(i)->SetPosition(CardPosition(i, frame));
    ++frame;
    run.application.Step();
    window.Invalidate();
    window.Draw();
  };
  Floor floor;
  const auto seconds =
      MedianSeconds(Rounds, {[&] { floor.DrawFrame(); }, drawWholeFrame, [&] { window.Draw(); }});

  fmt::print("background and {} cards, bare SDL (the floor): {:.3f} ms a frame\n", CardCount,
             seconds[0] * 1e3);
  fmt::print(
      "background and {} cards, scene tree: {:.3f} ms a frame, {:.2f} x the floor (target: at most 1.15)\n",
      CardCount, seconds[1] * 1e3, seconds[1] / seconds[0]);
  fmt::print("finding that a still screen needs no drawing: {:.3f} ms\n", seconds[2] * 1e3);
}

void MeasureStep() {
  constexpr int StepsARound = 100;
  EmptyRun run;
  for (int group = 0; group < 50; ++group) {
    const Ref<Node> parent = Node::Create("Group");
    parent->Add<Spinner>();
    for (int i = 1; i < 20; ++i) AddPicture({}, parent);
  }
  const auto steps = [&] {
    for (int i = 0; i < StepsARound; ++i) run.application.Step();
  };
  fmt::print("a step without drawing, 1,000 nodes of which 50 update: {:.2f} µs (target: at most 20)\n",
             MedianSeconds(Rounds, {steps}).front() / StepsARound * 1e6);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::GameBenchOptions options;
  std::string_view child;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--quick") {
      options.isQuick = true;
    } else if (argument == "--child" && i + 1 < argc) {
      child = argv[++i];
    } else {
      fmt::print(stderr, "usage: kestrune-bench [--quick]\n");
      return 2;
    }
  }
  if (!child.empty()) return bench::RunChildMode(std::string(child), options) ? 0 : 2;
  if (options.isQuick) bench::Rounds = 30;
  bench::MeasureCards();
  bench::MeasureStep();
  bench::MeasureGameFrames(options);
  bench::MeasureProcesses(options);
}
