/*
 * Checks the download, storage and expiry of profile pictures and the loading of the bundled
 * avatars. The tests script the picture server's delays and answers, let time pass, and compare
 * the order in which the callbacks reported.
 */
#include "core/net/http_request_helper.h"
#include "core/social/load_image_from_file.h"
#include "core/social/player_avatars.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::ElementsAre;
using Manager = FacebookProfilePictureManager;
constexpr auto Small = FacebookProfilePictureSizes::small;

class Pictures : public support::BareCoreTest {
 protected:
  Pictures() { HttpRequestHelper::Init(); }

  // Takes the name by value, because the callback runs long after the caller's argument is gone.
  Callback<bool> Note(std::string who) {
    return {RunOwner(),
            [this, who](bool isSaved) { results.push_back(who + (isSaved ? " saved" : " failed")); }};
  }

  std::vector<std::string> results;
};

TEST_F(Pictures, DownloadsThatOverlapKeepTheirOwnFilesAndCallbacks) {
  SignIn();
  // The player's own picture was asked for first but answers last, so a shared file name or
  // callback would mix the two up.
  network->Script("pictures/v8.0/20001/", Fault::Delay(1));
  network->Script("pictures/v8.0/20002/", Fault::Answer(200, "no picture"));
  HttpRequestHelper::GetPlayerProfilePicture("20001", true, Note("own"));
  HttpRequestHelper::GetPlayerProfilePicture("20002", false, Note("opponent"));
  Pass(6);

  EXPECT_THAT(results, ElementsAre("opponent saved", "own saved"));
  // The flag here means the opponent, whereas true in GetPlayerProfilePicture above means the
  // player's own picture. The opponent's file was saved as it came, and its text fails only when
  // read as an image.
  EXPECT_TRUE(LoadImageFromFile::LoadSprite(false));
  EXPECT_FALSE(LoadImageFromFile::LoadSprite(true));
  EXPECT_THAT(Errors(), ElementsAre(testing::StartsWith("Failed to read opponent fb image from file")));
  // The player is signed in, yet nothing of the session may go out with a picture request.
  for (const WebRequest& request : network->RequestsTo("pictures/"))
    EXPECT_THAT(request.headers, testing::IsEmpty());
}

TEST_F(Pictures, OneThatIsLateRefusedOrBadlyNamedFailsOnceAndSavesNothing) {
  network->Script("pictures/v8.0/20001/", Fault::Delay(6));
  HttpRequestHelper::GetPlayerProfilePicture("20001", true, Note("late"));
  HttpRequestHelper::GetPlayerProfilePicture("nobody", false, Note("refused"));
  HttpRequestHelper::DownloadProfilePicture("../profile", Small, Note("escaping"));
  Pass(4.9);
  // The badly named one was asked for last but fails first. The late one is still pending at 4.9
  // seconds.
  EXPECT_THAT(results, ElementsAre("escaping failed", "refused failed"));
  // The delayed answer falls due at 6 seconds, within this pass, and must not report a second
  // time.
  Pass(3);
  EXPECT_THAT(results, ElementsAre("escaping failed", "refused failed", "late failed"));
  EXPECT_FALSE(std::filesystem::exists(Manager::BasePath()));
}

TEST_F(Pictures, ThoseOfOtherPlayersAreFetchedOnceAndKeptForFourteenDays) {
  EXPECT_FALSE(Manager::GetProfilePic(20001, Small));
  for (int time = 0; time < 2; ++time) {
    Manager::SaveProfilePic(20001, Small);
    Pass(0.2);
  }
  EXPECT_EQ(Sent("pictures/"), 1);

  // One minute short of fourteen days the picture is kept. An hour later it is 59 minutes over and
  // gets removed.
  clock->Advance(14 * 86400 - 60);
  Manager::CheckForOldImages();
  EXPECT_TRUE(Manager::GetProfilePic(20001, Small));
  clock->Advance(3600);
  Manager::CheckForOldImages();
  EXPECT_FALSE(Manager::GetProfilePic(20001, Small));
}

TEST_F(Pictures, ThereAreFiftyAvatarsWhichOutliveTheUnloadingOfTheirBundles) {
  const Ref<PlayerAvatars> avatars = Find("Canvas")->Add<PlayerAvatars>();
  avatars->LoadAllBundles();
  AssetsManager::Unload(AssetsNames::manavatar, false);

  const std::vector<PlayerAvatar> all = avatars->GetAllAvailableAvatars();
  ASSERT_EQ(all.size(), 50);
  // The men come first and count from 1, so position 24 holds man 25, the last before the women.
  EXPECT_EQ(all[24], (PlayerAvatar{true, 25}));
  for (const auto& [isMale, index] : all) {
    const std::string name = fmt::format("{}Avatar ({})", isMale ? "Man" : "Woman", index);
    EXPECT_EQ(avatars->LoadAsset(index, isMale).Name(), name);
    EXPECT_EQ(PlayerAvatars::LoadSpecificAsset(index, isMale).Name(), name);
  }
  for (const int index : {-3, 0, 26}) EXPECT_FALSE(PlayerAvatars::LoadSpecificAsset(index, true));
}

}  // namespace
}  // namespace core
