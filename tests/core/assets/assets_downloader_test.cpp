/*
 * Runs the bundle downloader against a scripted network and checks which files and which version
 * list are left on disk. A test announces a list, scripts the answers for the bundles and calls
 * StartDownloader, once for each start of the game that it plays through. The files and the local
 * list outlast a start, so a later one fetches only what is still due. Other tests cover damaged
 * files, names that lead elsewhere, lost connections and objects that wait for a bundle.
 */
#include "core/assets/assets_downloader.h"

#include "core/assets/assets_manager.h"
#include "core/assets/bundle_list.h"
#include "core/assets/marketing_manager.h"
#include "core/assets/waiting_for_asset.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scenes.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int Always = server::DirectNetwork::Always;
// A folder given to Script or Sent stands for the requests beneath it, so Sent(Primary) counts the
// list and the bundles together.
const std::string Primary = "bucket/AssetBundles/android/";
const std::string Secondary = "bucket2/AssetBundles/android/";

class BundleDownloads : public support::BareCoreTest {
 protected:
  BundleDownloads() {
    HttpRequestHelper::Init();
    for (const char* event : {eventNames::DoneLoadingAssets, eventNames::Restart, eventNames::ErrConnection})
      Count(event);
  }

  void Announce(const std::vector<std::string>& names, int version = 1) {
    Json list = Json::Array();
    for (const std::string& name : names) list.Add(Json::Object({{"name", name}, {"version", version}}));
    // One call scripts one answer, so a test that starts the downloader several times announces a
    // list for each start.
    network->Script(Primary + "AssetBundleInfo.json", Fault::Answer(200, list.Dump()));
  }
  // Tests call this after scripting the answers for single bundles, because the answers scripted
  // earlier are used first.
  void Serve(const std::string& folder) { network->Script(folder, Fault::Answer(200, "art"), Always); }

  // As at a start of the game: a new downloader, and a splash for it to hear of.
  void StartDownloader(double seconds = 2) {
    // With the old requests cleared, Sent counts only those of the start that follows.
    network->ClearRequests();
    downloader = persistent->Add<AssetsDownloader>();
    // The new component gets a few frames to start, so that it is there to hear of the scene.
    Pass(0.05);
    Stage::SceneLoaded().Raise(Scenes::Splash);
    Pass(seconds);
  }

  static FilePath File(const std::string& name) { return AssetsManager::AssetsFolderPath() / name; }
  static std::string LocalList() { return ReadFile(File("AssetBundleInfo.json")).value_or(""); }

  Ref<AssetsDownloader> downloader;
};

TEST_F(BundleDownloads, TheFirstStartBringsTheOpponentsPicturesWhichThenOpen) {
  EXPECT_FALSE(AssetsManager::IsBundleReady(AssetsNames::bots1));
  StartDownloader();

  for (const AssetsNames name : {AssetsNames::bots1, AssetsNames::fbusers1}) {
    ASSERT_TRUE(AssetsManager::IsBundleReady(name));
    EXPECT_GE(AssetsManager::GetAssetBundle(name).LoadSprites().size(), 20);
  }
  // The enum value, "Bots1" and "BOTS1" all mean the same bundle: letter case does not count.
  // Unloading it under one spelling also ends a handle that was opened under another.
  const Bundle bundle = AssetsManager::GetAssetBundle("Bots1");
  AssetsManager::Unload("BOTS1", false);
  EXPECT_FALSE(bundle);
  // The downloader removes itself when its run is over.
  EXPECT_FALSE(downloader);
  EXPECT_EQ(raised[eventNames::DoneLoadingAssets], 1);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(BundleDownloads, ChangedBundlesArriveTwoAStart) {
  // The first start takes a and b and leaves c for the second. The third finds nothing changed,
  // and the fourth replaces b, whose version is now 2.
  for (const int version : {1, 1, 1}) Announce({"a", "b", "c"}, version);
  Announce({"b"}, 2);
  Serve(Primary);

  StartDownloader();
  EXPECT_EQ(LocalList(), R"([{"name":"a","version":1},{"name":"b","version":1}])");
  StartDownloader();
  EXPECT_EQ(Sent(Primary + "a"), 0);
  EXPECT_EQ(ReadFile(File("c")), "art");
  StartDownloader();
  EXPECT_EQ(Sent(Primary), 1) << "only the list";
  StartDownloader();
  // The new version takes the place of the old entry for b; it is not added as a second one.
  EXPECT_EQ(LocalList(), R"([{"name":"a","version":1},{"name":"b","version":2},{"name":"c","version":1}])");
}

TEST(BundleLists, VersionsAreNumbersAndOnlyAFirstRunLeavesShippedBundlesOut) {
  const BundleList server =
      ParseBundleList(R"({"val": [{"name": "Lobby", "version": 1}, {"name": "a", "version": 2}]})");
  // With no local list this is a first run, and Lobby is left out as a bundle that ships with the
  // game. Once any list exists, as below, Lobby counts as changed because that list does not name
  // it.
  EXPECT_THAT(ChangedBundles(server, {}), ElementsAre(server[1]));
  // The local 2.0 equals the server's 2, so "a" is not fetched again. The list may be a bare array
  // or sit under "val".
  EXPECT_THAT(ChangedBundles(server, ParseBundleList(R"([{"name": "a", "version": 2.0}])")),
              ElementsAre(server[0]));
}

TEST_F(BundleDownloads, EachBucketGetsFourTriesAndAnErrorsBodyIsNeverSaved) {
  Announce({"gone", "moved"});
  network->Script(Primary + "gone", Fault::Answer(404, "Not found"), Always);
  // An empty body fails a try even with status 200, so "gone" uses up its four tries in both
  // buckets. "moved" fails in the first bucket and arrives from the second.
  network->Script(Secondary + "gone", Fault::Answer(200, ""), Always);
  network->Script(Primary + "moved", Fault::ConnectionFailure(), Always);
  Serve(Secondary);
  StartDownloader();

  EXPECT_EQ(Sent(Primary + "gone"), 4);
  EXPECT_EQ(Sent(Secondary + "gone"), 4);
  EXPECT_EQ(Errors().at(6), "Skipping. wwwBundle.bytes.Length == 0");
  EXPECT_FALSE(FileSize(File("gone")));
  EXPECT_EQ(LocalList(), R"([{"name":"moved","version":1}])");
}

TEST_F(BundleDownloads, ABundleThatCannotBeSavedNeitherBlocksTheNextNorRunsForEver) {
  // A folder that is not empty stands where the file should go, so the download succeeds but the
  // save fails.
  std::filesystem::create_directories(File("stuck") / "in the way");
  Announce({"stuck", "fine"});
  Serve(Primary);
  Serve(Secondary);
  StartDownloader(10);

  EXPECT_EQ(LocalList(), R"([{"name":"fine","version":1}])");
  // Five requests over both buckets are the limit here, although each of them is answered well.
  EXPECT_EQ(Sent(Primary + "stuck") + Sent(Secondary + "stuck"), 5);
  EXPECT_FALSE(downloader);
}

TEST_F(BundleDownloads, NamesCannotLeadOutOfTheFolder) {
  const FilePath outside = DataFolder() / "outside";
  // One name climbs out by "..", the other is an absolute path, which would replace the folder
  // when joined to it.
  Announce({"../outside", outside.string(), "fine"});
  // The whole bucket answers, so a request for a name that climbs out would also succeed, and a
  // file left outside would show up below.
  Serve("bucket/");
  StartDownloader();
  EXPECT_FALSE(FileSize(outside));
  EXPECT_EQ(LocalList(), R"([{"name":"fine","version":1}])");

  // A real bundle now lies at that place, so the refusals below come from the name and not from an
  // absent or unreadable file.
  WriteFile(outside, ReadFile(ShippedBundlePath("manavatar")).value());
  EXPECT_FALSE(AssetsManager::IsBundleReady("../outside"));
  EXPECT_FALSE(AssetsManager::GetAssetBundle("../outside"));
  EXPECT_THAT(Errors(),
              testing::AllOf(testing::SizeIs(3), testing::Each("Skipping a file outside its folder")));
}

TEST_F(BundleDownloads, AListThatCannotBeReadAsksForARestart) {
  // The name is a number, so the text is valid JSON but not a valid list.
  network->Script(Primary + "AssetBundleInfo.json", Fault::Answer(200, R"([{"name": 7}])"));
  StartDownloader();
  EXPECT_EQ(raised[eventNames::Restart], 1);
  EXPECT_THAT(Errors(), testing::Contains("Failed to download asset bundle versions file"));
}

TEST_F(BundleDownloads, ALostConnectionPausesTheRunUntilItIsBack) {
  Announce({"a"});
  // The first request is never answered. While the network is away no second one goes out, and the
  // event that the connection is back sets the run going again.
  network->Script(Primary + "a", Fault::Hang());
  Serve(Primary);
  StartDownloader(0.5);
  network->SetReachable(false);
  Pass(5);
  EXPECT_GE(raised[eventNames::ErrConnection], 1);
  EXPECT_EQ(Sent(Primary + "a"), 1);

  network->SetReachable(true);
  EventManager::TriggerEvent(eventNames::ConnectionIsBack);
  Pass(5);
  EXPECT_EQ(Sent(Primary + "a"), 2);
  EXPECT_EQ(raised[eventNames::DoneLoadingAssets], 1);
}

TEST_F(BundleDownloads, TheRunWaitsForMarketingArtButNotForASetThatIsGone) {
  const Ref<Node> marketing = Node::Create("Marketing");
  marketing->Add<MarketingAssetsManager>();
  // The art manager must be running before promotions are announced.
  Pass(0.05);
  // The promotion's art never arrives, so the run holds back its first bundle for as long as the
  // manager exists. Destroying the node ends the wait.
  network->Script(Primary + "marketing/", Fault::Hang());
  MarketingManager::StartDownloadingPromotions(Json::ParseValue(R"([{"id": 1, "assetBundle": "slow"}])"));
  StartDownloader(5);
  EXPECT_EQ(Sent(Primary + "bots1"), 0);

  marketing->Destroy();
  Pass(3);
  EXPECT_EQ(Sent(Primary + "bots1"), 1);
}

TEST_F(BundleDownloads, ABundleThatCannotBeOpenedIsDroppedAndFetchedAgain) {
  WriteFile(File("bots1"), "no zip at all");
  WriteFile(File("AssetBundleInfo.json"),
            R"([{"name": "bots1", "version": 1}, {"name": "bots2", "version": 1}])");
  // Readiness does not look into the file: this one counts as ready until it is opened. The failed
  // opening then deletes both the file and its entry in the list, so the next start sees the
  // bundle as due again.
  EXPECT_TRUE(AssetsManager::IsBundleReady(AssetsNames::bots1));
  EXPECT_FALSE(AssetsManager::GetAssetBundle(AssetsNames::bots1));
  EXPECT_FALSE(AssetsManager::IsBundleReady(AssetsNames::bots1));
  EXPECT_FALSE(FileSize(File("bots1")));
  EXPECT_EQ(ParseBundleList(LocalList()).size(), 1u);

  StartDownloader();
  EXPECT_GE(AssetsManager::GetAssetBundle(AssetsNames::bots1).LoadSprites().size(), 20);
}

TEST_F(BundleDownloads, AnEmptyFileIsFetchedAgainAndWhatWaitedForItAppears) {
  WriteFile(File("bots1"), "");
  WriteFile(File("AssetBundleInfo.json"), R"([{"name": "bots1", "version": 1}])");
  const Ref<Node> holder = Node::Create("Holder");
  const Ref<WaitingForAsset> waiting = holder->Add<WaitingForAsset>();
  waiting->AssetName = AssetsNames::bots1;
  waiting->Target = Node::Create("Target", holder);
  waiting->IsShowLoader = true;
  Pass(1);
  // An empty file does not count as a bundle, and its entry goes from the list even before a
  // downloader runs.
  EXPECT_EQ(LocalList(), "[]");
  EXPECT_FALSE(waiting->Target->IsActive());
  EXPECT_TRUE(holder->Child("SmallLoader(Clone)"));

  Announce({"bots1"});
  StartDownloader();
  EXPECT_TRUE(waiting->Target->IsActive());
  // The loader is gone, and only the target is left under the holder.
  EXPECT_EQ(holder->ChildCount(), 1);
}

}  // namespace
}  // namespace core
