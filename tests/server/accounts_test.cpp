/*
 * Sends account requests to a server under test and checks both its replies and the accounts it
 * stores. They cover guests, social logins, access tokens, profiles, the tutorial, gifts and
 * receipts. A TestPlayer carries its own id and tokens, which some tests swap or misuse on
 * purpose. Restart and the clock of the fixture show what outlasts the process and what expires.
 */
#include "platform/base/strings.h"
#include "platform/sdk/stand_in_proofs.h"
#include "server/accounts/receipts.h"
#include "stand_in_test.h"

namespace server {
namespace {

class AccountsTest : public StandInTest {
 protected:
  Json CreateUser(const char* deviceId) {
    return AskJson("createUser", Json::Object({{"deviceId", deviceId}}));
  }

  static Json Social(const char* name) {
    // The id is read back from the token so that the two agree, as the login demands.
    const std::string token = platform::MakeSocialToken(name);
    return Json::Object({{"fb_token", token}, {"fb_id", platform::ReadSocialToken(token)->userId}});
  }
};

TEST_F(AccountsTest, ADeviceGetsItsGuestBackAfterARestartButNeverALinkedPlayer) {
  TestPlayer ann(*this, "Ann");
  Restart();
  EXPECT_EQ(CreateUser("Ann")["id"], ann.id);
  EXPECT_EQ(CreateUser("Ann")["name"], "Ann");
  EXPECT_EQ(CreateUser("other")["name"], "");

  const Json linked = ann.Post("FBLogin", Social("Ann Lee"));
  // Linking keeps the player and the id. From then on the device alone no longer leads to that
  // player, and the same device id gets a new guest.
  EXPECT_EQ(linked["id"], ann.id);
  EXPECT_EQ(linked["last_name"], "Lee");
  EXPECT_EQ(linked["image"], linked["fb_id"]);
  EXPECT_NE(CreateUser("Ann")["id"], ann.id);
}

TEST_F(AccountsTest, ASocialLoginFindsItsPlayerFromAnyDeviceAndChecksTheToken) {
  TestPlayer ann(*this, "Ann"), tablet(*this, "Tablet");
  ann.Post("FBLogin", Social("Ann Lee"));

  // The login answers with the refresh token of the player it found. Taking it over turns the
  // tablet into a second device of Ann.
  tablet.refreshToken = tablet.Post("FBLogin", Social("Ann Lee"))["ref_token"].AsString();
  EXPECT_EQ(tablet.Post("userLogin")["id"], ann.id);
  // A different social account leads to a different player, even from a device that is logged in
  // as Ann.
  EXPECT_NE(ann.Post("FBLogin", Social("Bob Ray"))["id"], ann.id);

  Json forged = Social("Eve");
  // The token is genuine but belongs to Eve, so an id taken from someone else must be refused.
  forged.Set("fb_id", Social("Ann Lee")["fb_id"]);
  EXPECT_EQ(tablet.Send("FBLogin", forged).status, 403);
}

TEST_F(AccountsTest, AnAccessTokenServesOnlyItsOwnPlayerAndOnlyForAnHour) {
  TestPlayer ann(*this, "Ann"), bob(*this, "Bob");
  EXPECT_EQ(ann.Send("heartbeat").status, 200);
  // A request can name a player under any of these keys, and each must agree with the owner of the
  // access token.
  for (const char* key : {"user", "userId", "id"}) {
    EXPECT_EQ(ann.Send("heartbeat", Json::Object({{key, bob.id}})).status, 401) << key;
  }
  // Four wrong pairings: the refresh token of another player, no access token, a refresh token in
  // its place, and the id of one player with the refresh token of another.
  EXPECT_EQ(Ask("getUserData?ref_token=" + bob.refreshToken, {}, ann.accessToken).status, 401);
  EXPECT_EQ(Ask("getUserData?ref_token=" + ann.refreshToken).status, 401);
  EXPECT_EQ(Ask("getUserData", {}, ann.refreshToken).status, 401);
  EXPECT_EQ(Ask("userAccessToken?id=" + bob.id + "&ref_token=" + ann.refreshToken).status, 401);

  // One second past the hour. The refresh token still works and buys a new access token.
  clock->Advance(3601);
  EXPECT_EQ(ann.Send("heartbeat").status, 401);
  ann.RenewToken();
  EXPECT_EQ(ann.Send("heartbeat").status, 200);
}

TEST_F(AccountsTest, NoTokenIsStoredInTheClear) {
  TestPlayer ann(*this, "Ann");
  ann.Post("geoData", Json::Object({{"city", "Palm Bay"}}));
  // Reads the files as raw bytes, so a token would be found whatever format surrounds it.
  for (const auto& file : std::filesystem::directory_iterator(data)) {
    const std::string bytes = platform::ReadFile(file).value();
    EXPECT_FALSE(platform::Contains(bytes, ann.refreshToken) || platform::Contains(bytes, ann.accessToken))
        << file;
  }
}

TEST_F(AccountsTest, AnUnknownPlayerIsToldSoInTheBodyOfA500) {
  const Reply reply = Ask("userLogin", Json::Object({{"ref_token", "made up"}}));
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "Failed to find existing user");
}

TEST_F(AccountsTest, ARefusedProfileChangesNothing) {
  TestPlayer ann(*this, "Ann");
  // Taken once and compared after each refused body, so a profile that was changed in part before
  // the refusal would show up.
  const Json before = ann.Stored().ToJson();
  for (const char* body :
       {R"({"name": "<b>", "image": 1, "isMale": true})", R"({"name": " ", "image": 1, "isMale": true})",
        R"({"name": "Zed", "image": 123456789012345, "isMale": true})",
        R"({"name": "Zed", "image": "one", "isMale": true})", R"({"name": "Zed"})"}) {
    EXPECT_EQ(ann.Send("updateUser", Json::Parse(body)).status, 400) << body;
    EXPECT_EQ(ann.Stored().ToJson(), before) << body;
  }
  EXPECT_EQ(ann.Post("updateUser", Json::Parse(R"({"name": "Zed $", "image": 25, "isMale": true})"))["name"],
            "Zed $");
}

TEST_F(AccountsTest, TutorialStepsComeBackAtLoginAndFinishingPaysOnce) {
  TestPlayer ann(*this, "Ann");
  EXPECT_FALSE(ann.Post("userLogin").Has("tutorial"));
  const Chips before = ann.Stored().balance;

  // The steps arrive out of order, and the highest one is kept, not the last.
  for (const int step : {1, 3, 2}) ann.Post("tutorial/lobbyStep", Json::Object({{"step", step}}));
  // Finishing is reported twice but pays its 5000 chips once.
  for (int times = 0; times < 2; ++times) ann.Post("tutorial/sceneFinished", Json::Object({{"step", 100}}));

  EXPECT_EQ(ann.Post("userLogin")["tutorial"],
            Json::Parse(R"({"lobby": [{"value": 3}], "completed": true})"));
  EXPECT_EQ(ann.Stored().balance, before + 5000);
}

TEST_F(AccountsTest, GiftsAreCreditedAndAnnouncedByOneUserData) {
  TestPlayer ann(*this, "Ann");
  const Chips before = ann.Stored().balance;
  // The grants wait until the player next asks for user data. That one reply announces both and
  // already contains the 750 chips; the next has the same balance and no bonus.
  services->Grant(ann.id, "admin", "700");
  services->Grant(ann.id, "invite", "50");

  const Json first = ann.UserData(), second = ann.UserData();
  EXPECT_EQ(first["adminBonus"]["bonus"], 700);
  EXPECT_EQ(first["invites"].At(0)["bonus"], 50);
  EXPECT_EQ(first["balance"], before + 750);
  EXPECT_EQ(second["balance"], before + 750);
  EXPECT_FALSE(second.Has("adminBonus"));
}

TEST_F(AccountsTest, AReceiptOutlastsARestartButNotTheNextUserData) {
  TestPlayer ann(*this, "Ann");
  // The receipt is written straight into the account. A restart leaves it there, and the next user
  // data removes it.
  services->ChangeAccount(ann.id, [](Account& account) { KeepReceipt(account, "hourly", Json(2000)); });
  Restart();
  EXPECT_EQ(FindReceipt(ann.Stored(), "hourly"), Json(2000));
  ann.UserData();
  EXPECT_FALSE(FindReceipt(ann.Stored(), "hourly"));
}

TEST_F(AccountsTest, TheBingoHelperIsForNewPlayersOnly) {
  TestPlayer ann(*this, "Ann");
  EXPECT_EQ(ann.UserData()["promotions"].At(0)["name"], "BingoHelper");

  // Twenty games in a single room are enough to stop being new. Other promotions may still be
  // offered, so only this name is ruled out.
  services->ChangeAccount(ann.id, [](Account& account) { account.rooms[1000].gamesPlayed = 20; });
  EXPECT_THAT(ann.UserData().ItemsOrNone("promotions"),
              testing::Not(testing::Contains(testing::ResultOf(
                  [](const Json& promotion) { return promotion["name"].AsString(); }, "BingoHelper"))));
}

}  // namespace
}  // namespace server
