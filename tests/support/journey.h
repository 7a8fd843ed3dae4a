// The whole game on a fresh data folder, for tests that play it.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "drive/window_shapes.h"

namespace support {
using namespace drive;

struct ClientOptions {
  uint64_t seed = 1;
  bool isDevelopment = false;
  bool isEditor = false;
  // Opened in place of the first scene.
  std::string scene;
  // Adds the scenes of tests/fixtures/content.
  bool usesFixtures = false;
  // Real time and HTTP when set.
  std::string servicesUrl;
  DateTime start = World::DefaultStart();
  int zoneOffsetSeconds = 0;
  // Another client's world, to meet that client in.
  std::shared_ptr<World> world;
};

namespace detail {
struct OwnFolder {
  TemporaryFolder folder;
};
}  // namespace detail

// A driver that fails its test on any error record, or error in the engine log, that was not expected.
// When a test fails, it prints the situation; with KESTRUNE_SHOTS set to a folder, it leaves a picture.
class Client : private detail::OwnFolder, public Driver {
 public:
  explicit Client(const ClientOptions& options = {});
  ~Client();

  // Errors whose message or details hold these words may come; with ExpectError one must.
  void AllowError(std::string words);
  void ExpectError(std::string words);
  // A screenshot NAME.png, taken only when KESTRUNE_SHOTS names a folder: 720 pixels tall, and of the shape
  // of the window that the settings give, if any.
  void Snap(const std::string& name);
  // The top bar of a lobby, the player's state and the account on the stand-in hold the same balance.
  void ExpectBalanceAgreed();

 private:
  void CheckErrors() const;

  std::vector<std::string> allowed_;
  std::vector<std::string> expected_;
};

// Spoils the packed bytes of one entry of a downloaded bundle, which still opens: the entry then fails its
// checksum as it is read.
void SpoilEntry(const FilePath& zip, const std::string& entry);

// Lays the scenes out for each of the players' window shapes in turn, and for 16:9 again after the last.
void InEachWindowShape(const std::function<void(const WindowShape&)>& check);
// Whether the two rectangles share more than an edge.
bool Overlap(const Rect& a, const Rect& b);
// The canvas's rectangle, which is the window's.
Rect CanvasRect();
// The table picture's bottom units that its rail, and the floor below it, take at every shape.
inline constexpr double TableRailHeight = 84;

// A test that is its own client: `TEST_F(Journey, ...) { UntilScene("Login"); Tap("B_Guest"); }`.
class Journey : public testing::Test, public Client {
 protected:
  using Client::Client;
};

}  // namespace support
