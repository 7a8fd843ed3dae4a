/*
 * Checks how banner announcements become art files and how those files are replaced, expire and
 * are unloaded. MarketingManager keeps the banners, while MarketingAssetsManager fetches their art
 * into the marketing folder and records it as JSON under the DAMarketing preference. StartSet
 * creates the art manager, whose start also deletes expired files, so a test that needs an old
 * record writes it first.
 */
#include "core/assets/assets_manager.h"
#include "core/assets/marketing_manager.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::Field;

const std::string Marketing = "bucket/AssetBundles/android/marketing/";

class MarketingArt : public support::BareCoreTest {
 protected:
  void StartSet() {
    Node::Create("Marketing")->Add<MarketingAssetsManager>();
    // The manager does its clean-up at the start, so it needs a few frames before a test looks at
    // the files.
    Pass(0.05);
  }
  void Fetch(int version) {
    // The offer differs from call to call in its version alone, so the version decides whether art
    // is fetched.
    std::vector<BannerModel> offers = {{7, "sale", 1, 1, "", version, ""}};
    MarketingAssetsManager::Instance()->DownloadBanners(offers, MarketingBannerTypes::personaloffers);
    Pass(0.5);
  }
  static FilePath File(const std::string& name) {
    return AssetsManager::AssetsFolderPath() / "marketing" / name;
  }
  // Writes the file as well as its entry, so that a deletion can be seen on disk.
  static Json Saved(const FilePath& file, double daysAgo) {
    WriteFile(file, "art");
    return Json::Object({{"file", file.string()}, {"sd", LocalNow().AddDays(-daysAgo).ToString()}});
  }
};

TEST_F(MarketingArt, AnnouncementsMergeByIdAndOnlyMissingArtIsFetched) {
  StartSet();
  network->Script(Marketing + "dailybanners/broken", Fault::Answer(500, "oops"),
                  server::DirectNetwork::Always);
  network->Script(Marketing, Fault::Answer(200, ReadFile(ShippedBundlePath("manavatar")).value()), 9);
  // Id 3 names no bundle and is dropped. Id 4 stays as a banner, but its name leads out of the
  // folder and nothing is requested for it.
  MarketingManager::StartDownloadingDailyBanners(Json::ParseValue(R"([
      {"id": 1, "assetBundle": "broken", "priority": 2}, {"id": 2, "assetBundle": "gold"}, {"id": 3},
      {"id": 4, "assetBundle": "x/../../../outside", "priority": 0}])"));
  Pass(1);
  MarketingManager::StartDownloadingDailyBanners(
      Json::ParseValue(R"([{"id": 2, "assetBundle": "gold", "priority": 5, "showLocation": "Poker"}])"));
  Pass(1);

  auto& banners = MarketingManager::Current().DailyBanners;
  // The second announcement updates id 2 and leaves the others in place. The highest priority
  // comes first: 5, 2, 0.
  ASSERT_THAT(banners, ElementsAre(Field(&BannerModel::Id, 2), Field(&BannerModel::Id, 1),
                                   Field(&BannerModel::Id, 4)));
  EXPECT_TRUE(banners[0].IsCurrentLocationValid("Game"));
  EXPECT_FALSE(banners[0].IsCurrentLocationValid("BingoLobby"));
  // A banner without a showLocation is valid here too, unlike the one above that is bound to
  // "Poker".
  EXPECT_TRUE(banners[1].IsCurrentLocationValid("BingoLobby"));
  EXPECT_EQ(Sent(Marketing + "dailybanners/gold"), 1);
  // The art for "gold" is already there at the second announcement; "broken" was never saved and
  // is asked for again.
  EXPECT_EQ(Sent("bucket/"), 3) << "and the broken one twice";
  EXPECT_FALSE(FileSize(File("dailybanners_broken")));

  // banners refers to the shared list, so the bundle stored here is the one the list holds when
  // everything is unloaded.
  banners[0].AssetBundle =
      MarketingAssetsManager::Instance()->LoadFromFileOrCache("gold", MarketingBannerTypes::dailybanners);
  EXPECT_TRUE(banners[0].AssetBundle);
  MarketingManager::UnloadAllBundles();
  EXPECT_FALSE(banners[0].AssetBundle);
}

TEST_F(MarketingArt, AHigherVersionReplacesTheFileAndItsRecord) {
  StartSet();
  Replies(Marketing, {"old", "new"});
  // Only the first 2 and the 3 send a request: an equal or a lower version keeps the file.
  for (const int version : {2, 2, 1, 3}) Fetch(version);

  EXPECT_EQ(Sent(Marketing), 2);
  EXPECT_EQ(ReadFile(File("personaloffers_sale")), "new");
  const Json record = Json::ParseValue(Preferences::GetString("DAMarketing"));
  ASSERT_EQ(record.Size(), 1);
  EXPECT_EQ(record.At(0)["v"].AsInt(), 3);
}

TEST_F(MarketingArt, AStartDeletesTwoExpiredFiles) {
  // The limit lies between 2.9 and 3.1 days. Three files are past it, but one start deletes only
  // the first two, so "c" stays.
  Preferences::SetString("DAMarketing", Json::Array({Saved(File("fresh"), 2.9), Saved(File("a"), 3.1),
                                                     Saved(File("b"), 9), Saved(File("c"), 9)})
                                            .Dump());
  StartSet();
  EXPECT_TRUE(FileSize(File("fresh")) && FileSize(File("c")));
  EXPECT_FALSE(FileSize(File("a")) || FileSize(File("b")));
}

TEST_F(MarketingArt, ARecordCannotDeleteOutsideItsFolderAndADamagedOneStartsAfresh) {
  const FilePath precious = DataFolder() / "precious";
  // The folder has to exist for "../../precious" to lead through it to the real file; otherwise
  // the file would survive for the wrong reason.
  std::filesystem::create_directories(File(""));
  Preferences::SetString("DAMarketing",
                         Json::Array({Saved(precious, 9), Saved(File("../../precious"), 9)}).Dump());
  StartSet();
  EXPECT_TRUE(FileSize(precious));
  EXPECT_EQ(errors.size(), 2);

  // A record that cannot be parsed counts as empty, and the next fetch writes a new one with a
  // single entry.
  Preferences::SetString("DAMarketing", "[{");
  StartSet();
  Replies(Marketing, {"art"});
  Fetch(1);
  EXPECT_EQ(Json::ParseValue(Preferences::GetString("DAMarketing")).Size(), 1);
}

}  // namespace
}  // namespace core
