// Blast picks on the stand-in: only what the configuration allows, each credited once.
#include "stand_in_test.h"

namespace server {
namespace {

class BlastTest : public StandInTest {
 protected:
  // Cases vary the prize, the boxes left, the board and the session, while the chosen box stays 3
  // in all of them.
  static Json Pick(int prize, int numOfBoxes, int board = 0, int session = 1) {
    return Json::Object({{"sessionNumber", session},
                         {"prize", prize},
                         {"currentBoard", board},
                         {"numOfBoxes", numOfBoxes},
                         {"chosenBox", 3}});
  }
};

TEST_F(BlastTest, AsksForAPromotionWhichStartsFromLevelThree) {
  TestPlayer ann(*this, "Ann");
  EXPECT_EQ(ann.Send("blastPrize", Pick(15'000, 12)).status, 400);
  // Asks for the user data anew at each call, so it shows the state at that moment. The first
  // blast promotion decides, and one without an asset bundle counts as absent.
  const auto hasBlast = [&] {
    const Json userData = ann.UserData();
    for (const Json& promotion : userData.ItemsOrNone("promotions")) {
      if (promotion.StringOr("type") == "blast") return !promotion.StringOr("assetBundle").empty();
    }
    return false;
  };
  EXPECT_FALSE(hasBlast());

  // The login between the grant and the second look matters, as the test expects the promotion
  // only after both.
  services->Grant(ann.id, "level", "3");
  ann.Post("userLogin");
  EXPECT_TRUE(hasBlast());
}

TEST_F(BlastTest, CreditsEachAllowedPrizeOnceAndRepeatsTheFirstAnswer) {
  TestPlayer ann(*this, "Ann");
  services->Grant(ann.id, "level", "3");
  ann.Post("userLogin");
  const Chips before = ann.Stored().balance;

  // Board 1 holds 15000, 3000, 2000, 1500 and 1000 at level 3.
  EXPECT_EQ(ann.Post("blastPrize", Pick(3'000, 12))["prize"], 3'000);
  // The same pick with the same 12 boxes left is a repeat: it gets the first answer again, and the
  // balance below shows a single credit.
  EXPECT_EQ(ann.Post("blastPrize", Pick(3'000, 12))["prize"], 3'000);
  // A box without a prize is accepted too. It brings the count to 11, so the picks with 10 boxes
  // below are new ones and not repeats.
  ann.Post("blastPrize", Pick(0, 11));
  EXPECT_EQ(ann.Stored().balance, before + 3'000);

  // The reason is printed when a pick is wrongly accepted.
  struct Refused {
    Json pick;
    const char* why;
  };
  for (const Refused& refused :
       {Refused{Pick(3'000, 10), "a second 3000 on the board"},
        Refused{Pick(9'000, 10), "three times, a row above the player's level"},
        Refused{Pick(40'000, 10), "board 2's jackpot on board 1"},
        Refused{Pick(15'000, 10, 4), "a fifth board"}, Refused{Pick(15'000, 0), "no box left"},
        Refused{Pick(-1'000, 10), "a negative prize"}}) {
    EXPECT_EQ(ann.Send("blastPrize", refused.pick).status, 400) << refused.why;
  }
  // Checked once after the whole list, so a pick that was refused but still credited would show
  // here.
  EXPECT_EQ(ann.Stored().balance, before + 3'000);

  // A new session may win the same amount again, and so may a player who has risen to its row.
  ann.Post("blastPrize", Pick(3'000, 12, 0, 2));
  // The 9000 refused above is allowed once level 10 opens its row. The total is 3000 + 3000 + 9000
  // = 15000.
  services->Grant(ann.id, "level", "10");
  ann.Post("blastPrize", Pick(9'000, 12, 0, 3));
  EXPECT_EQ(ann.Stored().balance, before + 15'000);
}

}  // namespace
}  // namespace server
