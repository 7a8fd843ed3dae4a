/*
 * Runs the game as a driver that also judges its own test. Settings and world are made from the
 * options, and the test then plays through the driver's methods. The error words it collects with
 * AllowError and ExpectError are weighed in the destructor, against both the client's error
 * records and the engine's. The free functions help with layout checks and with damaging a bundle.
 */
#include "support/journey.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "core/session/player_stats.h"
#include "platform/scene/canvas.h"
#include "server/services.h"

namespace support {
namespace {

Settings SettingsFor(const ClientOptions& options, const FilePath& folder) {
  Settings settings;
  settings.build.isDevelopment = options.isDevelopment;
  settings.build.isEditor = options.isEditor;
  settings.dataFolder = folder;
  settings.seed = options.seed;
  settings.scene = options.scene;
  settings.servicesUrl = options.servicesUrl;
  if (options.usesFixtures) settings.contentFolder.replace_filename("test-content");
  return settings;
}

std::shared_ptr<World> WorldFor(const ClientOptions& options, const FilePath& folder) {
  // A world that is passed in keeps its own time, so `start` and `zoneOffsetSeconds` have no
  // effect then.
  if (options.world) return options.world;
  return std::make_shared<World>(SettingsFor(options, folder), options.start, options.zoneOffsetSeconds);
}

bool Mentions(const ErrorRecord& error, const std::string& words) {
  return Contains(error.message, words) || Contains(error.details, words);
}

}  // namespace

// The folder sits in a base class listed before Driver, so it exists when these arguments are
// built and is removed only after the driver is gone.
Client::Client(const ClientOptions& options)
    : Driver(SettingsFor(options, folder.Path()), WorldFor(options, folder.Path())) {}

Client::~Client() {
  // Comes first, because the failures it adds must count in the test below.
  CheckErrors();
  // While an exception leaves a test body, the framework has not yet recorded a failure, so the
  // count of exceptions in flight is asked as well.
  if (!testing::Test::HasFailure() && std::uncaught_exceptions() == 0) return;
  std::cout << Situation() << std::endl;
  Snap("failure");
}

void Client::AllowError(std::string words) { allowed_.push_back(std::move(words)); }

void Client::ExpectError(std::string words) {
  AllowError(words);
  expected_.push_back(std::move(words));
}

void Client::Snap(const std::string& name) {
  const char* shots = std::getenv("KESTRUNE_SHOTS");
  if (!shots) return;
  const WindowSize window = GetSettings().window.value_or(WindowSize{1280, 720});
  // Multiplies before the integer division to keep the shape: a 1024 by 768 window gives 720 *
  // 1024 / 768 = 960 pixels of width.
  Shot(FilePath(shots) / (name + ".png"), 720 * window.width / window.height, 720);
}

void Client::ExpectBalanceAgreed() {
  const int64_t balance = core::PlayerStats::Current().Balance;
  EXPECT_EQ(TextOf("TB_Score"), WithThousands(balance));
  EXPECT_EQ(Services().FindAccount(core::PlayerStats::Id()).value().balance, balance);
}

void Client::CheckErrors() const {
  std::vector<ErrorRecord> errors = Errors();
  errors.insert(errors.end(), EngineErrors().begin(), EngineErrors().end());

  for (const ErrorRecord& error : errors) {
    if (std::ranges::none_of(allowed_, [&](const std::string& words) { return Mentions(error, words); })) {
      ADD_FAILURE() << "Unexpected error: " << error.message << " | " << error.details;
      // One unexpected error is enough to report; the expected words are still checked after it.
      break;
    }
  }
  for (const std::string& words : expected_) {
    if (std::ranges::none_of(errors, [&](const ErrorRecord& error) { return Mentions(error, words); })) {
      ADD_FAILURE() << "No error mentions: " << words;
    }
  }
}

void InEachWindowShape(const std::function<void(const WindowShape&)>& check) {
  for (const WindowShape& shape : WindowShapes()) {
    FitCanvasTo(shape.width, shape.height);
    check(shape);
  }
  FitCanvasTo(WindowShapes().front().width, WindowShapes().front().height);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect CanvasRect() {
  // The canvas has its origin in the middle, so a size of 1920 by 1440 runs from (-960, -720) to
  // (960, 720).
  const Vec2 half = CanvasSize() * 0.5;
  return {{-half.x, -half.y}, half};
}

void SpoilEntry(const FilePath& zip, const std::string& entry) {
  std::string bytes = ReadFile(zip).value();
  // The entry's local header, which comes before its bytes, is the first to name it.
  const size_t name = bytes.find(entry);
  ASSERT_NE(name, std::string::npos);
  constexpr size_t HeaderBytes = 30;
  const size_t header = name - HeaderBytes;
  // The length of the extra field is stored low byte first at offset 28 of the header. The casts
  // keep a byte above 127 from turning negative.
  const size_t extra = static_cast<uint8_t>(bytes[header + 28]) | static_cast<uint8_t>(bytes[header + 29])
                                                                      << 8;
  // The packed bytes start after the name and the extra field. The entry must have more than 16 of
  // them for the change to fall inside it.
  bytes[name + entry.size() + extra + 16] ^= 0x5a;
  WriteFile(zip, bytes);
}

}  // namespace support
