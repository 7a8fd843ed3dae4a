/*
 * Tests the command language that drives a client, mostly on a playground scene made of fixtures.
 * Send runs one line through Execute and gives the reply as JSON text, so the tests compare whole
 * replies or look for words in them. Other checks call the driver's own functions directly.
 */
#include "drive/commands.h"

#include "platform/scene/canvas.h"
#include "support/journey.h"

namespace {
using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

class DriveCommands : public Journey {
 protected:
  DriveCommands() : Journey({.scene = "DriverPlayground", .usesFixtures = true}) { Wait(0.1); }

  std::string Send(std::string_view line) { return Execute(*this, line).Dump(); }
};

TEST(SplitWords, SplitsAsAShellDoes) {
  // Quoted and bare parts that touch form one word, so 'a\b' followed by "\"" gives a\b". A
  // backslash stays as it is within single quotes, and an empty pair of quotes still makes a word.
  EXPECT_THAT(SplitWords(R"( tap  "text:YOU WON" it\'s 'a\b'"\"" '')"),
              ElementsAre("tap", "text:YOU WON", "it's", "a\\b\"", ""));
  EXPECT_THROW(SplitWords("tap 'open"), DriveError);
}

TEST_F(DriveCommands, ReachesAControlByNamePathTextAndOperation) {
  for (const std::string target :
       {"Free", "Canvas/Free", "text:GO ON", "op:Paging.NextStep", "op:Paging.NextStep(1)"}) {
    EXPECT_TRUE(IsUsable(target)) << target;
  }
  // A name must match whole, a path must lead to the control, and an operation's argument, when
  // given, must agree.
  for (const std::string target : {"ree", "List/Free", "op:Paging.NextStep(-1)"}) {
    EXPECT_FALSE(IsShown(target)) << target;
  }

  EXPECT_EQ(Send("tap 'text:GO ON'"), R"({"ok":true})");
  EXPECT_TRUE(IsShown("Page2"));
}

TEST_F(DriveCommands, SaysWhyACommandFails) {
  // A failing command comes back as a reply with its reason, not as an exception out of Send.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap Disabled", "is disabled"},     {"tap Covered", "is covered by Canvas/Cover"},
      {"tap Hidden", "is not shown"},      {"tap Away", "is not shown"},
      {"type hello", "no field"},          {"until shown Hidden 1", "in vain"},
      {"wait -1", "no number of seconds"}, {"tap", "usage: tap TARGET"},
      {"dance", "unknown command"}};
  for (const auto& [line, reason] : cases) {
    EXPECT_THAT(Send(line), testing::AllOf(HasSubstr(R"("ok":false)"), HasSubstr(reason))) << line;
  }
}

TEST_F(DriveCommands, ScrollsATargetIntoViewBeforeTappingIt) {
  int taps = 0;
  Find<Button>("LastRow")->Clicked.Add({RunOwner(), [&taps] { ++taps; }});
  Tap("LastRow");
  EXPECT_EQ(taps, 1);
}

TEST_F(DriveCommands, LaysTheScenesOutForTheWindowOfTheSettings) {
  EXPECT_EQ(CanvasSize(), LaidOutCanvas);
  // The new window counts from the restart on. The canvas keeps its shape: 1920 * 720 / 960 =
  // 1440.
  GetSettings().window = WindowSize{960, 720};
  Restart();
  EXPECT_EQ(CanvasSize(), Vec2(1920, 1440));
}

TEST_F(DriveCommands, TypingReplacesTheFieldsText) {
  // Typing needs a field chosen by a tap; without one it fails with "no field". The text is the
  // rest of the line, so its space needs no quotes.
  Send("tap Field");
  Send("type New name");
  EXPECT_EQ(Send("text Field"), R"({"ok":true,"value":"New name"})");
}

TEST_F(DriveCommands, ReadsStoredValuesOfEachKind) {
  Preferences::SetInt("whole", 1);
  Preferences::SetFloat("real", 0.5);
  Preferences::SetString("words", "7");
  // The string "7" must stay a string and not become a number, and a key that was never stored
  // gives null.
  EXPECT_EQ(Json::Array({Pref("whole"), Pref("real"), Pref("words"), Pref("none")}).Dump(),
            R"([1,0.5,"7",null])");
}

TEST_F(DriveCommands, SkippingMovesTheWallClockButNotTheGame) {
  const DateTime before = UtcNow();
  const double played = RunSeconds();
  Send("skip 3600");
  EXPECT_NEAR(UtcNow().SecondsSince(before), 3600, 0.01);
  // Exact equality holds because skipping runs no frames.
  EXPECT_EQ(RunSeconds(), played);
}

}  // namespace
