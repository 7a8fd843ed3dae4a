// Invites, ratings and the leaderboard on the stand-in.
#include "stand_in_test.h"

namespace server {
namespace {

using CommunityTest = StandInTest;

TEST_F(CommunityTest, AnInviteLinkPaysItsOwnerButNotForAReload) {
  TestPlayer ann(*this, "Ann"), bob(*this, "Bob");
  const Chips before = ann.Stored().balance;
  const std::string code = ann.Send("createInvite").body;
  // The code must outlive a restart, as links that were already sent depend on it.
  Restart();
  EXPECT_EQ(ann.Send("createInvite").body, code);
  EXPECT_NE(bob.Send("createInvite").body, code);

  EXPECT_EQ(Ask("invite?i=unknown").status, 404);
  EXPECT_EQ(Ask("invite?i=" + code).status, 200);
  // An immediate reload is answered but not counted. The visit a minute later counts again, which
  // makes two.
  Ask("invite?i=" + code);
  clock->Advance(60);
  Ask("invite?i=" + code);

  const Json paid = ann.UserData();
  EXPECT_EQ(paid["invites"].Size(), 2);
  // Two counted visits at 10000 each.
  EXPECT_EQ(paid["balance"], before + 20'000);
  // Reporting the invites also clears them, so a second request neither lists nor pays them again.
  EXPECT_EQ(ann.UserData()["invites"].Size(), 0);
  EXPECT_EQ(bob.UserData()["invites"].Size(), 0);
}

TEST_F(CommunityTest, ARatingPaysTheBonusOfThePlayersLevelOnce) {
  TestPlayer ann(*this, "Ann");
  services->Grant(ann.id, "level", "10");
  // Read after the grant, so that the later comparison holds the rating bonus alone.
  const Chips before = ann.Stored().balance;

  // Stars and feedback without the click are accepted but pay nothing, and six stars are refused
  // even with it.
  ann.Post("rateUs", Json::Object({{"stars", 3}, {"feedback", "More rooms"}}));
  EXPECT_EQ(ann.Send("rateUs", Json::Object({{"stars", 6}, {"rateUsClicked", true}})).status, 400);
  EXPECT_EQ(ann.Stored().balance, before);
  EXPECT_FALSE(ann.Post("userLogin").Has("isProvidedRatings"));

  // The second identical rating is accepted as well, yet the bonus of 50000 is paid once.
  for (int repeat = 0; repeat < 2; ++repeat)
    ann.Post("rateUs", Json::Object({{"stars", 5}, {"rateUsClicked", true}}));
  EXPECT_EQ(ann.Stored().balance, before + 50'000);
  EXPECT_TRUE(ann.Post("userLogin").Has("isProvidedRatings"));
}

TEST_F(CommunityTest, TheLeaderboardHoldsTheSevenBiggestWinners) {
  TestPlayer ann(*this, "Ann");
  // The player exists but has won nothing, and so does not appear.
  EXPECT_EQ(ann.Get("data/leaderboard")["val"].Size(), 0);
  // Eight winners in mixed order for seven places: the list must be sorted, and the one with 1
  // drops out.
  for (const int winnings : {3, 8, 1, 6, 2, 7, 4, 5}) {
    const TestPlayer winner(*this, "Winner" + std::to_string(winnings));
    // The account stays with the services after this local player has gone.
    services->ChangeAccount(winner.id, [=](Account& account) { account.winnings = winnings; });
  }

  const Json leaders = ann.Get("data/leaderboard")["val"];
  std::vector<int> sums;
  for (const Json& leader : leaders.Items()) sums.push_back(leader["sum"].AsInt());
  EXPECT_THAT(sums, testing::ElementsAre(8, 7, 6, 5, 4, 3, 2));
  EXPECT_EQ(leaders.At(0)["name"], "Winner8");
}

}  // namespace
}  // namespace server
