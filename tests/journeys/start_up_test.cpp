// From the first scene through the splash and the login to the lobby.
#include "core/config/json_loader.h"
#include "core/config/service_settings.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/user_popup.h"
#include "core/social/fb_script.h"
#include "drive/lobby_steps.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"
#include "support/server_process.h"

namespace support {
namespace {

using namespace core;
using server::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr auto GuestButton = "op:UserPopup.PlayAsGuest";
constexpr auto SocialButton = "op:FBScript.FBLogin";
constexpr auto SaveButton = "op:UserPopup.GuestLogin";
constexpr auto VersionsFile = "bucket/Versions/Prod.json";

// Typing replaces what the field held, as the test of illegal names relies on when it enters a
// good name after a bad one.
void EnterName(Driver& client, const std::string& name) {
  client.TapWhenUsable("NameInputField");
  client.Type(name);
}

void ExpectInNoFile(const FilePath& folder, const std::string& secret) {
  // An empty string is part of any text, so the search would find it in the first file. Callers
  // must therefore pass a secret that exists.
  ASSERT_THAT(secret, Not(IsEmpty()));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // A file that cannot be read counts as empty and passes.
    EXPECT_FALSE(Contains(ReadFile(entry.path()).value_or(""), secret)) << entry.path();
  }
}

class StartUp : public Journey {
 protected:
  // Looks in the files under the data folder and in the requests to services that have no need of
  // a token. Address and body are searched as one text, and the Authorization header must be
  // absent altogether.
  void ExpectKeptSecret(const std::string& secret) {
    ExpectInNoFile(DataFolder(), secret);
    for (const char* service : {"log/", "bucket/", "bucket2/", "geo/", "geo2/", "pictures/"}) {
      for (const WebRequest& request : Network().RequestsTo(service)) {
        EXPECT_THAT(request.url + request.body.value_or(""), Not(HasSubstr(secret)));
        EXPECT_FALSE(request.headers.contains("Authorization")) << request.url;
      }
    }
  }

  // For tests that have logged in: unlike TearDown it does not skip an empty token, so a missing
  // one fails the check.
  void ExpectNoTokenLeaked() {
    ExpectKeptSecret(PlayerStats::RefToken());
    ExpectKeptSecret(HttpRequestHelper::AccessToken());
  }

  // Whatever way a journey took, no token that it holds at its end may have leaked on that way.
  void TearDown() override {
    const std::array<std::string, 2> tokens = {PlayerStats::RefToken(), HttpRequestHelper::AccessToken()};
    for (const std::string& token : tokens) {
      // A journey may end before any login. Its empty tokens are skipped because ExpectInNoFile
      // refuses them.
      if (!token.empty()) ExpectKeptSecret(token);
    }
  }

  void AnnounceMaintenance(const std::string& message, double minutes) {
    // The end goes out as text, in milliseconds of UTC, counted from the moment of this call.
    const std::string end = std::to_string(UtcNow().AddMinutes(minutes).Milliseconds());
    // The message and the end are captured by copy, as the edit runs later, when the client
    // fetches the file. It serves one request, so the next fetch finds no maintenance unless it is
    // announced again.
    Network().Script(VersionsFile, Fault::EditJson([=](Json& versions) {
                       versions.Set("AndroidMaintenance", message).Set("MaintenanceDone", end);
                     }));
  }
};

TEST_F(StartUp, AGuestSignsUpAndTheNextStartNeedsNoLogin) {
  UntilScene("Splash");
  Wait(3.5);
  Snap("splash");
  UntilScene("Login");
  Wait(1);
  Snap("login");
  Tap(GuestButton);
  EnterName(*this, "Ada_7");
  Tap("op:UserPopup.NextAvatar(-1)");
  // Noted while the popup is open, to be compared with the stored avatar after the save and again
  // after the restart.
  const std::string chosenAvatar = Find<Image>("PlayerImage")->GetSprite().Name();
  Snap("profile");
  Tap(SaveButton);
  UntilScene("MainMenu");

  const std::string id = PlayerStats::Id();
  EXPECT_EQ(Services().FindAccount(id)->name, "Ada_7");
  EXPECT_EQ(PlayerStats::Avatar().Name(), chosenAvatar);
  EXPECT_EQ(PlayerStats::Current().Balance, Services().FindAccount(id)->balance);
  ExpectNoTokenLeaked();

  Restart();
  // Straight to the lobby within the limit, which leaves no room for a stop at the login.
  UntilScene("MainMenu", 5.5);
  EXPECT_EQ(PlayerStats::Id(), id);
  EXPECT_EQ(PlayerStats::Avatar().Name(), chosenAvatar);
  EXPECT_THAT(JsonLoader::loadingEngine().RoomConfig, Not(IsEmpty()));
  // Counted over both starts. The second one must live on what the first has stored and send none
  // of these again.
  for (const char* once : {"createUser", "guestLogin", "data/rooms", "geoData", "saveConversionData"}) {
    EXPECT_THAT(Network().RequestsTo(once), SizeIs(1)) << once;
  }
  ExpectNoTokenLeaked();
}

TEST_F(StartUp, AnUnfinishedSignUpGoesOnWithTheSamePlayerInTheChosenGame) {
  UntilScene("Login");
  // The choice is made after the player has been created but before the sign-up is finished. The
  // next start must take up the same player, hence the single createUser at the end.
  Preferences::SetInt(PlayerPrefsNames::PlayerLobbyChoice, 1);
  Restart();
  UntilScene("SplashBingo");
  UntilScene("LoginBingo");
  Wait(1);
  Snap("login-bingo");
  Tap(GuestButton);
  // No name is typed: the one already in the field is good enough to save.
  TapWhenUsable(SaveButton);
  UntilScene("BingoLobby");
  EXPECT_THAT(Network().RequestsTo("createUser"), SizeIs(1));
}

TEST_F(StartUp, ASocialSignInBringsItsPicture) {
  TapWhenUsable(SocialButton);
  EXPECT_EQ(TextOf("FbConnectMessage"), "CONNECTING...");
  TapWhenUsable("NameField");
  Type("Grace Hopper");
  Snap("social-sheet");
  // The message ends below the sheet's lower edge, so the two cannot overlap.
  EXPECT_LT(Find("FbConnectMessage")->WorldRect().max.y, Find("SignInSheet(Clone)")->WorldRect().min.y)
      << "the sheet covers no part of the message";
  Tap("op:SdkSheet.Accept");
  UntilUsable(SaveButton);
  Wait(1);
  Snap("social-profile");
  // After a social sign-in the profile offers no way to close it, only to save.
  EXPECT_FALSE(IsShown("op:UserPopup.ClosePopUp"));
  Tap(SaveButton);
  UntilScene("MainMenu");

  // The typed surname is cut to its initial, so "Grace Hopper" becomes "Grace H.".
  EXPECT_EQ(PlayerStats::FacebookName(), "Grace H.");
  // The picture's number is the social id itself, which marks it as the account's own and not one
  // of the avatars to choose from.
  EXPECT_EQ(std::to_string(PlayerStats::Image()), PlayerStats::FacebookId());
  EXPECT_NE(PlayerStats::Avatar(), Resources().LoadSprite("Shared/DefaultUser"));
  ExpectNoTokenLeaked();
  ExpectKeptSecret(Preferences::GetProtected(PlayerPrefsNames::FacebookToken));
}

TEST_F(StartUp, ACancelledSocialSignInGoesOnAsAGuest) {
  TapWhenUsable(SocialButton);
  TapWhenUsable("op:SdkSheet.Decline");
  TapWhenUsable(SaveButton);
  UntilScene("MainMenu");
  // Nothing may have gone out for the declined sign-in. The one login is the guest's.
  EXPECT_THAT(Network().RequestsTo("FBLogin"), IsEmpty());
  EXPECT_THAT(Network().RequestsTo("guestLogin"), SizeIs(1));
}

TEST_F(StartUp, TheSupportLinksTheIdToCopyAndAClosedProfileAnswerTheirTaps) {
  UntilScene("Login");
  Tap("op:Login.ContactSupport");
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre(ServiceSettings::Current().supportUrl));
  Tap(GuestButton);
  TapWhenUsable("op:UserPopup.ClosePopUp");
  UntilGone(SaveButton);
  Tap(GuestButton);
  TapWhenUsable(SaveButton);
  UntilScene("MainMenu");

  Restart();
  UntilScene("Splash");
  TapWhenUsable("op:Splash.CopyPlayerId");
  EXPECT_EQ(Device::ClipboardText(), PlayerStats::Id());
  EXPECT_TRUE(IsShown("Tooltip"));
  Tap("op:Splash.ContactSupport");
  // Again exactly one link, although the login's was opened earlier: the restart has cleared the
  // list.
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre(ServiceSettings::Current().supportUrl));
  UntilScene("MainMenu");
}

TEST_F(StartUp, AFailedSignUpOrUserDataStartsOverThroughTheSplash) {
  // A reply that succeeds by its status but holds no data. The client must treat it as a failure.
  Network().Script("createUser", Fault::Answer(200, "null"));
  ExpectError("ShowPopup RestartOnError");
  TapWhenUsable("op:ExitGame.Restart");
  UntilScene("Login");
  Tap(GuestButton);
  // Set up before the save, because the user data is fetched right after it.
  Network().Script("getUserData", Fault::Answer(200, "null"));
  TapWhenUsable(SaveButton);
  UntilScene("Splash");
  // No second stop at the login: the guest was already signed in when the user data failed.
  UntilScene("MainMenu");
  // One failed request and one good one for each of the two.
  EXPECT_THAT(Network().RequestsTo("createUser"), SizeIs(2));
  EXPECT_THAT(Network().RequestsTo("getUserData"), SizeIs(2));
  EXPECT_EQ(PlayerStats::Current().Balance, Services().FindAccount(PlayerStats::Id())->balance);
}

TEST_F(StartUp, TheProfileReopensOnTheStoredAvatarAndSavesAChange) {
  SignUp(*this, "Ada");
  const auto shownAvatar = [] {
    return Find<Image>("UserPopup/Popup/PlayerImageMask/PlayerImage")->GetSprite().Name();
  };
  const Ref<Node> popup = Resources().LoadTemplate("Prefabs/Popups/UserPopup").Create(Find("Canvas"));
  // A node made from a template gets another name, while the path in shownAvatar begins with
  // UserPopup.
  popup->SetName("UserPopup");
  popup->Get<UserPopup>()->ShowPopUp(false);
  EXPECT_EQ(shownAvatar(), PlayerStats::Avatar().Name());

  TapWhenUsable("op:UserPopup.NextAvatar(1)");
  const std::string chosenAvatar = shownAvatar();
  EXPECT_NE(chosenAvatar, PlayerStats::Avatar().Name());
  EnterName(*this, "Countess");
  Tap(SaveButton);
  // The reference turns empty when the popup's node is destroyed, which happens as the lobby's
  // scene is loaded anew.
  Until([&] { return !popup; }, "the lobby to load again");
  EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->name, "Countess");
  EXPECT_EQ(PlayerStats::Avatar().Name(), chosenAvatar);
}

TEST_F(StartUp, AGuestWhoConnectsFromTheLobbyStaysTheSamePlayer) {
  SignUp(*this, "Ada");
  const std::string id = PlayerStats::Id();
  Find<FBScript>("FB Connect")->FBLogin();
  TapWhenUsable("NameField");
  Type("Ada Lovelace");
  // The picture alone restarts the game, so this reply meets the splash's own login.
  Network().Script("FBLogin", Fault::Delay(1));
  TapWhenUsable("op:SdkSheet.Accept");
  UntilScene("Splash");
  UntilScene("MainMenu");
  EXPECT_EQ(PlayerStats::Id(), id);
  EXPECT_EQ(std::to_string(PlayerStats::Image()), PlayerStats::FacebookId());
}

TEST_F(StartUp, AnIllegalNameNeverReachesTheServer) {
  TapWhenUsable(GuestButton);
  // A name with characters that are not allowed, one of blanks only, and an empty one.
  for (const char* name : {"Zoë!", "   ", ""}) {
    EnterName(*this, name);
    Tap(SaveButton);
    EXPECT_TRUE(IsShown("AttentionArrow")) << name;
    Snap("illegal-name");
    // Typing a good name is enough to take the arrow away, with no need to save first.
    EnterName(*this, "Zoe");
    EXPECT_FALSE(IsShown("AttentionArrow"));
  }
  // Three taps on the save button have sent nothing. The first request may come only with the good
  // name.
  EXPECT_THAT(Network().RequestsTo("guestLogin"), IsEmpty());
  Tap(SaveButton);
  UntilScene("MainMenu");
}

TEST_F(StartUp, MaintenanceCountsDownUntilARetryFindsItOver) {
  AnnounceMaintenance("We are polishing the tables._NEWLINE_Back soon!", 90);
  // Ninety minutes shown as hours, minutes and seconds, ten seconds after the announcement.
  UntilShown("text:01:29:50");
  // The marker _NEWLINE_ in the server's message becomes a line break on screen.
  EXPECT_EQ(TextOf("Message"), "We are polishing the tables.\nBack soon!");
  Snap("maintenance");
  // Long enough for a splash that is merely stuck to give up.
  Wait(40);

  AnnounceMaintenance("Nearly there", 2);
  Tap("B_TryAgain");
  // Part of the text is enough, so anything from 00:01:59 down to 00:01:50 fits. The retry has to
  // take over the new end as well as the new message.
  UntilShown("text:00:01:5", 5);
  EXPECT_EQ(TextOf("Message"), "Nearly there");
  EXPECT_THAT(Network().RequestsTo("createUser"), IsEmpty());

  // Nothing is announced for this retry, so it reads the plain file and finds the maintenance
  // over.
  Tap("B_TryAgain");
  UntilUsable("B_Connect", 5);
  Snap("maintenance-over");
  Tap("B_Connect");
  UntilScene("Login");
}

TEST_F(StartUp, ARefusedVersionAsksForAnUpdate) {
  Network().Script(VersionsFile, Fault::EditJson([](Json& versions) {
                     // The list holds the last four digits of a version code: 120345 would be
                     // listed as 345.
                     versions.Set("AndroidBadVersions", Json::Array({Build().versionCode % 10000}));
                   }));
  UntilUsable("op:VersionControl.UpdateVersion");
  // Long enough to see that the splash does not go on behind the request to update.
  Wait(15);
  Snap("update");
  Tap("op:VersionControl.UpdateVersion");
  EXPECT_THAT(Device::OpenedLinks(), testing::ElementsAre(ServiceSettings::Current().storePageUrl));
  EXPECT_EQ(Scene(), "Splash");
  EXPECT_THAT(Network().RequestsTo("createUser"), IsEmpty());
}

TEST_F(StartUp, APlayerWhomTheServerDoesNotKnowStartsOver) {
  SignUp(*this, "Ada");
  const std::string oldId = PlayerStats::Id();
  // The server can find a player again by the device, as a reinstall does. Both the device and the
  // token have to be wrong for the login to fail.
  Services().ChangeAccount(oldId, [](server::Account& account) { account.deviceId = "another device"; });
  PlayerStats::SetRefToken("a token that was never issued");
  ExpectError("Failed to login");
  AllowError("userLogin");

  Restart();
  UntilScene("Login");
  // The old player's name must be gone before the new sign-up, or it could be taken for the new
  // one's.
  EXPECT_EQ(PlayerStats::Name(), "");
  SignUp(*this, "Bea");
  EXPECT_NE(PlayerStats::Id(), oldId);
  ExpectNoTokenLeaked();
}

TEST_F(StartUp, AReinstallGetsTheDevicesPlayerBack) {
  SignUp(*this, "Ada");
  // Wipes what the client remembers, as a reinstall does. Only the device is left to tell the
  // server who is playing.
  Preferences::RemoveAll();
  Restart();
  UntilScene("MainMenu");
  EXPECT_EQ(PlayerStats::Name(), "Ada");
}

TEST_F(StartUp, AStuckSplashTriesAgainOnceAndThenBlamesTheConnection) {
  SignUp(*this, "Ada");
  // Two useless answers: one for the first attempt and one for the single silent retry.
  Network().Script("userAccessToken", Fault::Answer(200, "null"), 2);
  ExpectError("Loader didnt complete");
  ExpectError("ShowPopup NoConnection");

  Restart();
  Wait(28);
  // After 28 seconds the splash is still waiting, its bar held at 0.9. Two seconds more bring the
  // first error, so the limit lies between the two.
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_NEAR(Find<Image>("Loader")->Fill(), 0.9, 0.001);
  Wait(2);
  EXPECT_THAT(Errors(), SizeIs(1));
  UntilScene("MainMenu");
  // Two logins that met the useless token and a third that got through.
  EXPECT_THAT(Network().RequestsTo("userLogin"), SizeIs(3));
}

TEST(FirstScene, RunsBeforeAnyOtherThatIsOpenedFirst) {
  for (const char* scene : {"SplashBingo", "LoginBingo"}) {
    Client client({.scene = scene});
    // The short limit shows that the client turns to the splash at once, whichever scene it was
    // told to open.
    client.UntilScene("Splash", 1);
    client.UntilScene("Login");
  }
}

TEST(StartUpOverHttp, AGuestSignsUpAndComesBack) {
  // A server in a process of its own, reached over HTTP, in place of the direct network used
  // above. It is declared before the client and so outlives it.
  const ServerProcess server;
  Client client({.isEditor = true, .servicesUrl = server.Url()});
  SignUp(client, "Ada");
  const std::string id = PlayerStats::Id();

  client.Restart();
  client.UntilScene("MainMenu");
  EXPECT_EQ(PlayerStats::Id(), id);
  EXPECT_GT(PlayerStats::Current().Balance, 0);
  // Shows that the client's log has reached the server's folder, so the search for tokens below
  // covers real log lines.
  EXPECT_THAT(ReadFile(server.Folder() / "remote-log.jsonl").value_or(""), HasSubstr("GetUserDataResult"));
  for (const FilePath& folder : {DataFolder(), server.Folder()}) {
    ExpectInNoFile(folder, PlayerStats::RefToken());
    ExpectInNoFile(folder, HttpRequestHelper::AccessToken());
  }
}

}  // namespace
}  // namespace support
