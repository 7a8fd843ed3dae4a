#include "bench/game_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>

#include "bench/floor.h"
#include "bench/measure.h"
#include "bench/process.h"
#include "drive/bingo_steps.h"
#include "drive/play.h"
#include "platform/draw/window.h"
#include "platform/io/device.h"
#include "soak/soak.h"

namespace bench {
using namespace drive;
namespace {

constexpr auto CardLobby = "card lobby";
constexpr auto CardTable = "card table";
constexpr auto BingoTable = "Bingo table";
constexpr auto CardEndPopup = "card game-ended popup";
constexpr auto BingoEndPopup = "Bingo game-ended popup";
constexpr auto LobbyButton = "B_Lobby";

double ClockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[values.size() / 2];
}

std::string SizeFlag(ScreenSize size) { return fmt::format("{}x{}", size.width, size.height); }

// The time that passed, and beside it the processor time of all threads.
std::string Shown(const Times& times) {
  return fmt::format("{:.3f} ms ({:.3f} ms of processor time)", times.wallSeconds * 1e3,
                     times.processorSeconds * 1e3);
}

// Sixty frames a second at the size of a laptop's screen, thirty at 1440 rows and twenty at 2160.
double LongestFrameTarget(ScreenSize size) {
  if (size.height <= 720) return 16.7;
  return size.height <= 1440 ? 33 : 50;
}

Window OffscreenWindow(ScreenSize size) {
  return Window({.width = size.width, .height = size.height, .isOffscreen = true});
}

Settings FreshSettings(const TemporaryFolder& folder) {
  Settings settings;
  settings.dataFolder = folder.Path();
  settings.seed = 1;
  return settings;
}

// Wraps every step of the game: draws it when there is a window, and keeps the times of what it was told to.
class Recorder {
 public:
  Recorder(Driver& driver, Window* window, Floor* floor) : driver_(driver), window_(window), floor_(floor) {
    driver.GetWorld()->SetStepHook([this](const std::function<void()>& step) { Frame(step); });
  }

  // A game's longest frame, and what it did.
  struct Longest {
    Times times;
    // Of which the step took this long.
    double stepSeconds = 0;
    std::string scene;
    int decodes = 0;
  };

  // Frames count towards the screen's median while it is named.
  std::string screen;
  // Frames count towards the game's longest while it is named.
  std::string game;

  std::map<std::string, std::vector<Times>> framesOf;
  std::map<std::string, int> drawnOf;
  std::map<std::string, Longest> longestOf;
  std::vector<Times> floorFrames;
  int frames = 0;
  int drawnFrames = 0;

 private:
  // From the start of the step, whose changes the frame shows, to the frame's presentation.
  void Frame(const std::function<void()>& step) {
    const int decodes = window_ ? window_->PicturesDecoded() : 0;
    const Stopwatch watch;
    step();
    const double stepSeconds = watch.Elapsed().wallSeconds;
    const bool isDrawn = window_ && window_->Draw();
    const Times times = watch.Elapsed();
    ++frames;
    if (isDrawn) ++drawnFrames;
    if (!game.empty() && times.wallSeconds > longestOf[game].times.wallSeconds) {
      longestOf[game] = {times, stepSeconds, driver_.Scene(),
                         window_ ? window_->PicturesDecoded() - decodes : 0};
    }
    if (screen.empty()) return;
    framesOf[screen].push_back(times);
    if (isDrawn) ++drawnOf[screen];
    // The floor takes its turn with the game, so that both meet the same load.
    if (floor_) {
      const Stopwatch floorWatch;
      floor_->DrawFrame();
      floorFrames.push_back(floorWatch.Elapsed());
    }
  }

  Driver& driver_;
  Window* window_;
  Floor* floor_;
};

void BackToLobby(Driver& driver) {
  driver.TapWhenUsable(LobbyButton);
  SettleInLobby(driver);
}

// From a table's first frame, through the game-ended popup, back to the lobby.
void PlayToLobby(Driver& driver, Recorder& recorder, double sampleSeconds, const char* table,
                 const char* popup) {
  recorder.screen = table;
  PlayToEndPopup(driver);
  recorder.screen = popup;
  driver.Wait(sampleSeconds);
  recorder.screen = "";
  BackToLobby(driver);
  recorder.game = "";
}

// One game of each kind, from the card lobby: the screens are named while they show.
void PlayOneOfEach(Driver& driver, Recorder& recorder, double sampleSeconds) {
  StartInLobby(driver, {.level = 5, .chips = 90'000});
  recorder.screen = CardLobby;
  driver.Wait(sampleSeconds);
  recorder.screen = "";

  recorder.game = "card game";
  EnterRoom(driver, 1);
  PlayToLobby(driver, recorder, sampleSeconds, CardTable, CardEndPopup);

  SwitchToBingo(driver);
  recorder.game = "Bingo game";
  EnterBingoRoom(driver, 1000);
  PlayToLobby(driver, recorder, sampleSeconds, BingoTable, BingoEndPopup);
}

// The share of frames drawn while the screen is left alone.
std::string DrawnWhile(Driver& driver, Recorder& recorder, double seconds) {
  const int frames = recorder.frames;
  const int drawn = recorder.drawnFrames;
  driver.Wait(seconds);
  return fmt::format("drawn in {} of {} frames", recorder.drawnFrames - drawn, recorder.frames - frames);
}

void MeasureManyGames(int games) {
  const int early = std::max(1, games / 10);
  double earlyMegabytes = 0;
  double lateMegabytes = 0;
  soak::SoakOptions options{.games = games, .seed = 1};
  options.afterEachGame = [&](int played) {
    if (played == early) earlyMegabytes = platform::Device::ResidentMegabytes();
    if (played == games) lateMegabytes = platform::Device::ResidentMegabytes();
  };
  soak::Soak soak(options);
  std::ostringstream report;
  const double start = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const soak::Figures figures = soak.Run(report);
  const double processorSeconds = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - start;
  if (figures.failures > 0) throw std::runtime_error(report.str());

  // The stand-in shares the process, as it does in a game that has no services named.
  fmt::print(
      "memory after {} games without drawing, the stand-in's included: {:.1f} MB, after {}: {:.1f} MB, "
      "{:+.1f} % "
      "(target: within 5 %)\n",
      games, lateMegabytes, early, earlyMegabytes, (lateMegabytes / earlyMegabytes - 1) * 100);
  fmt::print(
      "simulated play without drawing, one core: {:.0f} simulated s in {:.1f} processor s, {:.0f} x real "
      "time "
      "(target: at least 500)\n",
      figures.simulatedSeconds, processorSeconds, figures.simulatedSeconds / processorSeconds);
}

}  // namespace

void MeasureGameFrames(const GameBenchOptions& options) {
  const TemporaryFolder folder;
  Driver driver(FreshSettings(folder));
  Window window = OffscreenWindow(options.size);
  Floor floor(options.size);
  Recorder recorder(driver, &window, &floor);
  PlayOneOfEach(driver, recorder, options.isQuick ? 1 : 5);

  const Times floorMedian = MedianOf(recorder.floorFrames);
  for (const char* screen : {CardLobby, CardTable, BingoTable, CardEndPopup, BingoEndPopup}) {
    const Times median = MedianOf(recorder.framesOf[screen]);
    fmt::print(
        "a frame of the {}, median of {}, {} of them drawn: {}, {:.2f} x the floor's {:.3f} (target: at most "
        "1.0)\n",
        screen, recorder.framesOf[screen].size(), recorder.drawnOf[screen], Shown(median),
        median.wallSeconds / floorMedian.wallSeconds, floorMedian.wallSeconds * 1e3);
  }
  for (const auto& [game, longest] : recorder.longestOf) {
    fmt::print(
        "the longest frame of a {}, scene loads included: {:.1f} ms ({:.1f} ms of processor time), its step "
        "{:.1f} ms, in {}, with {} pictures decoded (target: at most {})\n",
        game, longest.times.wallSeconds * 1e3, longest.times.processorSeconds * 1e3,
        longest.stepSeconds * 1e3, longest.scene, longest.decodes, LongestFrameTarget(options.size));
  }

  const double still = options.isQuick ? 2 : 10;
  const std::string drawnWhenStill = DrawnWhile(driver, recorder, still);
  driver.Focus(false);
  const std::string drawnWhenAway = DrawnWhile(driver, recorder, still);
  driver.Focus(true);
  // Every scene of the game has animations of its own (glows, sparkles, bobbing pictures), so none is still;
  // the scene tree's line above shows that a still one is not drawn again.
  fmt::print(
      "the Bingo lobby, which its own animations keep moving, left alone for {} s: {}; with the focus lost: "
      "{} "
      "(drawn as when it has the focus)\n",
      still, drawnWhenStill, drawnWhenAway);
}

void MeasureProcesses(const GameBenchOptions& options) {
  const int starts = options.isQuick ? 1 : 5;
  const std::vector<std::string> sizeFlags{"--size", SizeFlag(options.size)};
  // They take turns, as the frames do.
  std::vector<double> floorStarts;
  std::vector<double> gameStarts;
  for (int i = 0; i < starts; ++i) {
    floorStarts.push_back(RunChild("floor-start", sizeFlags).secondsToFirstLine);
    gameStarts.push_back(RunChild("game-start", sizeFlags).secondsToFirstLine);
  }
  const double floorStart = Median(floorStarts);
  const double gameStart = Median(gameStarts);
  fmt::print(
      "process start to first frame, median of {}: {:.0f} ms, {:.2f} x the floor's {:.0f} (target: at most "
      "1.3)\n",
      starts, gameStart * 1e3, gameStart / floorStart, floorStart * 1e3);

  const double floorPeak = RunChild("floor-frames", sizeFlags).peakMegabytes;
  const double gamePeak = RunChild("game-games", sizeFlags).peakMegabytes;
  fmt::print(
      "peak memory over one game of each kind: {:.1f} MB, {:.2f} x the floor's {:.1f} (target: at most "
      "1.6)\n",
      gamePeak, gamePeak / floorPeak, floorPeak);

  RunChild(options.isQuick ? "many-games-quick" : "many-games");
}

bool RunChildMode(const std::string& mode, const GameBenchOptions& options) {
  if (mode == "floor-start" || mode == "floor-frames") {
    Floor floor(options.size);
    floor.DrawFrame();
    SignalFirstFrame();
    if (mode == "floor-frames") {
      for (int frame = 0; frame < 600; ++frame) floor.DrawFrame();
    }
  } else if (mode == "game-start" || mode == "game-games") {
    const TemporaryFolder folder;
    Window window = OffscreenWindow(options.size);
    Driver driver(FreshSettings(folder));
    window.Draw();
    SignalFirstFrame();
    if (mode == "game-games") {
      Recorder recorder(driver, &window, nullptr);
      PlayOneOfEach(driver, recorder, options.isQuick ? 1 : 5);
    }
  } else if (ThisBuild().isDevelopment && (mode == "hold-end-popup" || mode == "hold-bingo-end-popup")) {
    // For a profiler, which is attached once the line is written: a game-ended popup, drawn for a minute as
    // a player's build draws it, without the debug console.
    const TemporaryFolder folder;
    Window window = OffscreenWindow(options.size);
    Settings settings = FreshSettings(folder);
    settings.build.isDevelopment = false;
    Driver driver(settings);
    Recorder recorder(driver, &window, nullptr);
    StartInLobby(driver, {.level = 5, .chips = 90'000});
    if (mode == "hold-bingo-end-popup") {
      SwitchToBingo(driver);
      EnterBingoRoom(driver, 1000);
    } else {
      EnterRoom(driver, 1);
    }
    PlayToEndPopup(driver);
    SignalFirstFrame();
    // The first seconds, as the bench measures them, and then the popup once its celebration is over.
    for (const double seconds : {5, 55}) {
      recorder.framesOf.clear();
      recorder.screen = CardEndPopup;
      driver.Wait(seconds);
      fmt::print("a frame of the held popup over {} s, median of {}: {}\n", seconds,
                 recorder.framesOf[CardEndPopup].size(), Shown(MedianOf(recorder.framesOf[CardEndPopup])));
    }
  } else if (mode == "many-games" || mode == "many-games-quick") {
    SignalFirstFrame();
    MeasureManyGames(mode == "many-games" ? 200 : 10);
  } else {
    return false;
  }
  SignalPeak();
  return true;
}

}  // namespace bench
