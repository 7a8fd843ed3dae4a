// kestrune-bench: prints a line for each figure, with its target. Run it from an optimised build.
// `--size WxH` draws everything, the floor included, at that size (1280x720 when not given); `--quick` takes
// fewer samples and games, only to show that every figure can be made.
#include <fmt/format.h>

#include <charconv>
#include <optional>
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

// How often each job is timed; main lowers it to 30 for a quick run, before anything is measured.
int Rounds = 300;

class Spinner : public Component {
 public:
  void Update() override { GetNode()->SetRotation(GetNode()->Rotation() + 1); }
};

// The folder stands first because the application's settings take its path, and members are
// destroyed in reverse, so it also outlasts the application.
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

// As WIDTHxHEIGHT, each from 16 to 16000.
std::optional<ScreenSize> SizeFrom(std::string_view text) {
  const size_t by = text.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first character that is no digit, so the check of the end turns down
    // "720p", and also "1280x720x2", whose second half is "720x2". An empty half or a number too
    // big for an int sets the error.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 16 || value > 16000)
      return std::nullopt;
    return value;
  };
  const auto width = number(text.substr(0, by));
  const auto height = number(text.substr(by + 1));
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

std::string Shown(const Times& times) {
  return fmt::format("{:.3f} ms ({:.3f} ms of processor time)", times.wallSeconds * 1e3,
                     times.processorSeconds * 1e3);
}

void MeasureCards(ScreenSize size) {
  EmptyRun run;
  const Ref<Node> table = AddPicture(Sprite::FromBytes(BackgroundFile()));
  const Sprite card = Sprite::FromBytes(CardFile());
  // The cards are the table's only children, added in order, so ChildAt(i) below is card i and
  // gets the same position as the floor's card i.
  for (int i = 0; i < CardCount; ++i) AddPicture(card, table);

  Window window({.width = size.width, .height = size.height, .isOffscreen = true});
  int frame = 0;
  const auto drawWholeFrame = [&] {
    for (int i = 0; i < CardCount; ++i) table->ChildAt(i)->SetPosition(CardPosition(i, frame));
    ++frame;
    run.application.Step();
    // Marks the picture as out of date, so that this job times a whole drawing and not the check
    // that the third job times.
    window.Invalidate();
    window.Draw();
  };
  Floor floor(size);
  // The order of the jobs matters. The last one runs straight after a whole frame, with nothing
  // moved in between, so its Draw finds a still screen. The results come back in the same order:
  // times[0] is the floor, times[1] the scene tree.
  const auto times =
      MedianTimes(Rounds, {[&] { floor.DrawFrame(); }, drawWholeFrame, [&] { window.Draw(); }});

  fmt::print("background and {} cards, bare SDL (the floor): {} a frame\n", CardCount, Shown(times[0]));
  fmt::print("background and {} cards, scene tree: {} a frame, {:.2f} x the floor (target: at most 1.15)\n",
             CardCount, Shown(times[1]), times[1].wallSeconds / times[0].wallSeconds);
  fmt::print("finding that a still screen needs no drawing: {}\n", Shown(times[2]));
}

void MeasureStep() {
  constexpr int StepsARound = 100;
  EmptyRun run;
  // Each group is a spinning parent and 19 pictures without a sprite, so 50 groups make 50 x 20 =
  // 1,000 nodes.
  for (int group = 0; group < 50; ++group) {
    const Ref<Node> parent = Node::Create("Group");
    parent->Add<Spinner>();
    for (int i = 1; i < 20; ++i) AddPicture({}, parent);
  }
  // A single step is too short to time well, so a round takes 100 and the median is divided again:
  // 0.0015 s a round is 15 µs a step.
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
    } else if (const auto size =
                   argument == "--size" && i + 1 < argc ? bench::SizeFrom(argv[++i]) : std::nullopt) {
      options.size = *size;
    } else {
      // Reached by an unknown argument, by a closing --child or --size with no value after it, and
      // by a size that SizeFrom turns down.
      fmt::print(stderr, "usage: kestrune-bench [--size WIDTHxHEIGHT] [--quick]\n");
      return 2;
    }
  }
  // Checked only after the loop, since RunChild puts --size behind the mode. It must come before
  // the heading is printed: the parent takes the child's first line as the sign of its first
  // frame. An unknown mode exits with 2.
  if (!child.empty()) return bench::RunChildMode(std::string(child), options) ? 0 : 2;
  if (options.isQuick) bench::Rounds = 30;
  fmt::print(
      "drawn at {}x{}. A frame's time runs from the start of its step to its presentation, with the "
      "processor "
      "time of all threads in it beside it\n",
      options.size.width, options.size.height);
  std::fflush(stdout);
  bench::MeasureCards(options.size);
  bench::MeasureStep();
  bench::MeasureGameFrames(options);
  bench::MeasureProcesses(options);
}
