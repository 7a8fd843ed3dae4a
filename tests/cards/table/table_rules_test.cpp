/*
 * Checks the table's rules by calling them directly, without a scene: who won a round, the texts
 * for rounds and picks, and the colours read from a room's JSON.
 */
#include "cards/table/table_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace cards {
namespace {

TEST(TableRules, TheResultIsSeenFromP1AndADrawGoesByItsTieBreaker) {
  struct Case {
    const char* p1;
    int result;
    const char* tieWinner;
    bool isWon;
  };
  // A positive result is a win for p1, so the sign turns round when "me" is not p1: "other" with
  // -2 is a win. At 0 the tie breaker's winner decides, and a draw without one counts as not won.
  for (const Case& c :
       {Case{"me", 2, nullptr, true}, Case{"me", -2, nullptr, false}, Case{"other", -2, nullptr, true},
        Case{"other", 1, nullptr, false}, Case{"other", 0, "me", true}, Case{"me", 0, "other", false},
        Case{"other", 0, nullptr, false}}) {
    GameEndedEvent ended{.p1 = c.p1, .result = c.result};
    if (c.tieWinner) ended.tieBreaker = TieBreaker{.winner = c.tieWinner};
    EXPECT_EQ(HasWonRound(ended, "me"), c.isWon) << c.p1 << " " << c.result;
  }
}

TEST(TableRules, NamesTheRound) {
  // A single round is also the last one, yet it gets its own title.
  EXPECT_EQ(RoundTitle(1, 1), "HEADS UP");
  EXPECT_EQ(RoundTitle(2, 3), "ROUND 2");
  EXPECT_EQ(RoundTitle(3, 3), "FINAL ROUND");
}

// The count comes from the server, and the largest that it can send must not overflow.
TEST(TableRules, CountsThePicksLeftAfterThisOne) {
  EXPECT_EQ(ExtraPicksText(true, 1), "PICK 2 CARDS");
  EXPECT_EQ(ExtraPicksText(false, 0), "PICKS 1 CARD");
  // The text counts this pick too, and 2147483647 + 1 no longer fits a 32-bit int, so the sum
  // needs a wider type.
  EXPECT_EQ(ExtraPicksText(true, std::numeric_limits<int>::max()), "PICK 2147483648 CARDS");
}

TEST(TableRules, ReadsARoomsColoursUpToTheFirstMissingMember) {
  const Color red = *Color::Parse("#ff0000");
  const Color gold = *Color::Parse("#ffe55c80");
  const RoomColors all = ReadRoomColors(
      R"({"GenericBackground": "#ff0000", "HandAnimationBackground": "#ff0000", "ParticlesColor": "#ff0000",
          "SlotHighlightBackgroundColor": "#ff0000", "SlotHighlightAnimationColor": "#ffe55c80"})");
  EXPECT_EQ(all.genericBackground, red);
  EXPECT_EQ(all.particles, red);
  EXPECT_EQ(all.slotHighlightAnimation, gold);
  EXPECT_EQ(all.error, "");

  // A value that is no colour sets nothing, and the members after it still count.
  const RoomColors unreadable = ReadRoomColors(
      R"({"GenericBackground": "#ff0000", "HandAnimationBackground": 7, "ParticlesColor": "no colour",
          "SlotHighlightBackgroundColor": "#ff0000", "SlotHighlightAnimationColor": "#ffe55c80"})");
  // The number 7 and a string that does not parse both leave their colour empty, without an error.
  EXPECT_FALSE(unreadable.handAnimationBackground);
  EXPECT_FALSE(unreadable.particles);
  EXPECT_EQ(unreadable.slotHighlightBackground, red);
  EXPECT_EQ(unreadable.slotHighlightAnimation, gold);
  EXPECT_EQ(unreadable.error, "");

  // A missing member ends the reading: those before it stay.
  const RoomColors cut = ReadRoomColors(
      R"({"GenericBackground": "#ff0000", "HandAnimationBackground": "#ff0000",
          "SlotHighlightBackgroundColor": "#ff0000", "SlotHighlightAnimationColor": "#ffe55c80"})");
  EXPECT_EQ(cut.handAnimationBackground, red);
  // The slot colours are in the text, but they are read after ParticlesColor and so are never
  // reached.
  EXPECT_FALSE(cut.slotHighlightBackground);
  EXPECT_FALSE(cut.slotHighlightAnimation);
  EXPECT_NE(cut.error.find("ParticlesColor"), std::string::npos);

  // Text that is not JSON is reported through the same error member, not thrown.
  EXPECT_NE(ReadRoomColors("not json").error, "");
}

}  // namespace
}  // namespace cards
