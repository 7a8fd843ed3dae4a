/*
 * Checks the popup that downloads the bundles of a room and then opens the room. Download creates
 * the popup under the name of the first bundle and starts it with version 3; a callback counts how
 * often the room would open. The popup can be hidden and shown again while it works. The version
 * is stored once all bundles are saved, and IsDownloaded depends on that version and on the files.
 */
#include "core/assets/rooms_assets_manager.h"

#include "core/assets/assets_manager.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;

const std::string Rooms = "bucket/AssetBundles/android/rooms/";

class RoomDownload : public support::BareCoreTest {
 protected:
  void Download(const std::vector<std::string>& bundles) {
    popup = RoomsAssetsManager::CreatePopup(bundles.front());
    popup->Download(bundles, 3, OpenRoom());
  }
  Callback<> OpenRoom() {
    return {RunOwner(), [this] { ++roomsOpened; }};
  }
  static Fault After(double seconds, std::string body) {
    Fault fault = Fault::Answer(200, std::move(body));
    // The delay lets a test act while the bundle is still on its way.
    fault.delay = seconds;
    return fault;
  }

  Ref<RoomsAssetsManager> popup;
  int roomsOpened = 0;
};

TEST(RoomDownloadPercent, GivesTheFirstOfSeveralBundlesSeventy) {
  // A single bundle fills the whole bar. Of several, the first gets 70 and the others share 30:
  // for the third of three, half done, that is 70 + 30 * 1.5 / 2 = 92.5, cut to 92.
  EXPECT_EQ(RoomDownloadPercent(0, 1, 0.5), 50);
  EXPECT_EQ(RoomDownloadPercent(0, 2, 0.5), 35);
  EXPECT_EQ(RoomDownloadPercent(1, 2, 0), 70);
  EXPECT_EQ(RoomDownloadPercent(2, 3, 0.5), 92);
  EXPECT_EQ(RoomDownloadPercent(3, 3, 0), 100);
}

TEST_F(RoomDownload, GoesOnWhileHiddenAndOpensTheRoomOnceShownAgain) {
  network->Script(Rooms + "attic", After(0, "art"));
  network->Script(Rooms + "attic_music", After(3, "music"));
  Download({"attic", "attic_music"});
  Pass(1.5);
  // The first bundle is there and the second takes 3 seconds, so the bar stands exactly at the
  // first one's share.
  EXPECT_EQ(popup->ProgressBar->PlainText(), "70%");
  Click("B_Hide");
  // Hiding moves the popup past the right edge of the canvas and keeps it alive, which lets the
  // download go on.
  EXPECT_GT(popup->GetNode()->Position().x, LaidOutCanvas.x);

  // The popup outlives the change of scene, and it is found again by its first bundle. Showing it
  // hands over a new callback for opening the room.
  Stage::Load("BareCanvas");
  Pass(0.2);
  RoomsAssetsManager::FindPopup("attic")->UnHide(OpenRoom());
  EXPECT_EQ(popup->GetNode()->Position(), Vec2());
  Pass(3);
  EXPECT_FALSE(popup);
  EXPECT_EQ(roomsOpened, 1);
  EXPECT_EQ(ReadFile(AssetsManager::AssetsFolderPath() / "attic_music"), "music");
  EXPECT_TRUE(RoomsAssetsManager::IsDownloaded({"attic", "attic_music"}, 3));
  EXPECT_FALSE(RoomsAssetsManager::IsDownloaded({"attic", "attic_music"}, 4));
  EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(RoomDownload, EndsWithoutOpeningTheRoomWhenItStaysHidden) {
  network->Script(Rooms, After(1, "art"));
  Download({"attic"});
  popup->Hide();
  Pass(3);
  EXPECT_FALSE(popup);
  EXPECT_EQ(roomsOpened, 0);
  // The download still counts: its version is stored under the first bundle's name.
  EXPECT_EQ(Preferences::GetInt("atticVersion"), 3);
}

TEST_F(RoomDownload, StoresNoVersionUnlessEveryBundleWasSaved) {
  network->Script(Rooms + "missing", Fault::Answer(404, "Not found"));
  network->Script(Rooms + "empty", After(0, ""));
  network->Script("bucket/", After(0, "art"), server::DirectNetwork::Always);
  std::filesystem::create_directories(AssetsManager::AssetsFolderPath() / "blocked/in the way");

  // The second bundle fails in four ways: an error status, an empty body, a folder in the file's
  // place and a name that leads outside.
  for (const std::string second : {"missing", "empty", "blocked", "../outside"}) {
    SCOPED_TRACE(second);
    errors.clear();
    Download({"attic", second});
    Pass(2);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(FileSize(AssetsManager::AssetsFolderPath() / second));
    // Even version 0, the lowest asked for here, is not met.
    EXPECT_FALSE(RoomsAssetsManager::IsDownloaded({"attic", second}, 0));
  }
}

TEST_F(RoomDownload, IsDownloadedAgainOnceADamagedBundleOfItIsDropped) {
  network->Script("bucket/", After(0, "no zip at all"), server::DirectNetwork::Always);
  Download({"attic", "attic_music"});
  Pass(2);
  // The download checks only that the files are saved, so the set counts as complete until a
  // bundle is opened. Dropping one of them makes the whole room due again.
  ASSERT_TRUE(RoomsAssetsManager::IsDownloaded({"attic", "attic_music"}, 3));
  EXPECT_FALSE(AssetsManager::GetAssetBundle("attic_music"));
  EXPECT_FALSE(FileSize(AssetsManager::AssetsFolderPath() / "attic_music"));
  EXPECT_FALSE(RoomsAssetsManager::IsDownloaded({"attic", "attic_music"}, 3));
}

}  // namespace
}  // namespace core
