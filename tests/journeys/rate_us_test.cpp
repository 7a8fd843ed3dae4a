// The rating that is asked for after a winning streak.
#include "lobby/lobby/rate_us.h"

#include "core/assets/assets_manager.h"
#include "core/config/service_settings.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/play.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using lobby::RateUs;
using testing::ElementsAre;

constexpr auto NotNowButton = "op:RateUs.NotNow";
constexpr auto PlayAgainButton = "B_PlayAgain";
constexpr double Day = 86'400;

class Rating : public Journey {
 protected:
  // Each as "window stars", followed by what else it says.
  std::vector<std::string> Reports() {
    // Lets a report sent by the last tap arrive. The list holds every request so far, so expected
    // lists grow from the popup's opening on.
    Wait(0.5);
    std::vector<std::string> reports;
    for (const WebRequest& request : Network().RequestsTo("rateUs")) {
      const Json body = Json::Parse(*request.body);
      // Window 2 with five stars and a click on rating gives "2 5 rated". With nothing more to
      // say, the format leaves a blank at the end, which Trim removes to give "0 0".
      reports.push_back(Trim(fmt::format("{} {} {}{}{}", body.IntOr("window"), body.IntOr("stars"),
                                         body.BoolOr("rateUsClicked") ? "rated" : "",
                                         body.BoolOr("notNow") ? "not now" : "", body.StringOr("feedback"))));
    }
    return reports;
  }

  // The card game asks only when the game has also brought a new level.
  void ApproachNextLevel(int missingXp) {
    Services().ChangeAccount(PlayerStats::Id(), [=](server::Account& account) {
      // Level 10 ends at 50 * 10 * 11 = 5,500 xp, so 100 missing leaves 5,400. The change is made
      // on the server, and the restart lets the game load it.
      account.xp = 50 * account.level * (account.level + 1) - missingXp;
    });
    Restart();
    SettleInLobby(*this);
  }

  // Creates the popup directly, without asking IsNeedToShow(), so a test can start a new waiting
  // period whenever it likes.
  void OpenPopup() {
    AssetsManager::GetAssetBundle(AssetsNames::rateus).LoadTemplate("RateUs").Create(Find("Canvas"));
    Wait(1.5);
  }

  // Tells RateUs of games without playing them, which makes long streaks and high counts cheap.
  static void CountGames(int games, bool isWon) {
    for (int game = 0; game < games; ++game) {
      RateUs::GameStarted();
      RateUs::GameEnded(isWon);
    }
  }
};

class RatingInEachGame : public Rating, public testing::WithParamInterface<bool> {
 protected:
  // Two wins in a row are needed: after the first no report has been sent, and after the second
  // the popup comes up. Both tests of this fixture start from there.
  void WinUntilAsked() {
    const bool isBingo = GetParam();
    (isBingo ? StartInBingoLobby : StartInLobby)(*this, {.level = 10});
    if (!isBingo) ApproachNextLevel(100);
    Services().Arrange({.outcome = server::Outcome::Win});
    isBingo ? EnterBingoRoom(*this) : EnterRoom(*this);
    PlayToEndPopup(*this);
    EXPECT_THAT(Reports(), testing::IsEmpty());

    Services().Arrange({.outcome = server::Outcome::Win});
    Tap(PlayAgainButton);
    // The first game's end popup must be gone before play goes on, or its button could be taken
    // for the second game's.
    UntilGone(PlayAgainButton);
    PlayUntilUsable(*this, NotNowButton);
    Wait(2);
    Snap("rate-" + Scene());
  }

  void ExpectEndPopupBack() {
    UntilGone("RateUs(Clone)", 5);
    UntilUsable(PlayAgainButton, 5);
  }
};

INSTANTIATE_TEST_SUITE_P(, RatingInEachGame, testing::Bool(),
                         [](const auto& isBingo) { return isBingo.param ? "Bingo" : "Cards"; });

TEST_P(RatingInEachGame, FiveStarsOpenTheStorePayOnceAndEndTheAsking) {
  WinUntilAsked();
  const auto before = Services().FindAccount(PlayerStats::Id())->balance;
  Tap("op:RateUs.StarClicked(5)");
  // The second tap must change nothing: the report below still says five stars.
  Tap("op:RateUs.StarClicked(2)");
  Wait(2);
  Snap("rate-five");
  EXPECT_EQ(Find<Image>("RateNowPopup/Prize")->GetSprite().Name(), "Prize2");
  Tap("op:RateUs.RateNow");
  // Tapped twice to prove that one rating is reported and one prize paid.
  Tap("op:RateUs.RateNow");
  ExpectEndPopupBack();

  // Window 0 is reported as the popup opens, 1 with the choice of stars and 2 with the rating.
  // Feedback, in the next test, is window 3.
  EXPECT_THAT(Reports(), ElementsAre("0 0", "1 5", "2 5 rated"));
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre(ServiceSettings::Current().storePageUrl));
  Restart();
  UntilScene(GetParam() ? "BingoLobby" : "MainMenu");
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::Current().Balance, before + 50'000);
  ExpectBalanceAgreed();
  Skip(100 * Day);
  // More days and wins than any other test here needs, so only the rating already given can keep
  // the popup away.
  CountGames(100, true);
  EXPECT_FALSE(RateUs::IsNeedToShow());
}

TEST_P(RatingInEachGame, ThreeStarsAskForFeedbackAndKeepThePopupAwayForAMonth) {
  WinUntilAsked();
  Tap("op:RateUs.StarClicked(3)");
  Wait(2);
  Tap("FeedbackInput");
  Type("More rooms,\nplease");
  Snap("rate-feedback");
  Tap("op:RateUs.Feedback");
  ExpectEndPopupBack();

  EXPECT_THAT(Reports(), ElementsAre("0 0", "1 3", "3 3 More rooms,\nplease"));
  Tap("op:GameActions.BackToLobby");
  SettleInLobby(*this);
  ExpectBalanceAgreed();
  // The games are counted first, so that only the days are missing: 29.9 are too few, and 0.1 more
  // makes the 30.
  CountGames(20, true);
  Skip(29.9 * Day);
  EXPECT_FALSE(RateUs::IsNeedToShow());
  Skip(0.1 * Day);
  EXPECT_TRUE(RateUs::IsNeedToShow());
}

TEST_F(Rating, TheSharedStepsGetPastItAlsoWhenItFollowsALevelUpPopup) {
  StartInLobby(*this, {.level = 5});
  // With 1 xp missing, the win brings the level-up popup too. The win counted next is the streak's
  // first, so a single played game is enough to be asked.
  ApproachNextLevel(1);
  CountGames(1, true);
  Services().Arrange({.outcome = server::Outcome::Win});
  EnterRoom(*this);
  PlayToEndPopup(*this);
  Wait(3);
  EXPECT_TRUE(IsUsable(PlayAgainButton));
  // The test never taps "not now" itself: PlayToEndPopup did so on its way to the end popup.
  EXPECT_THAT(Reports(), ElementsAre("0 0", "1 0 not now"));
}

TEST_F(Rating, IsDueOnlyWithTheLevelTheGamesTheDaysAndTheStreak) {
  StartInLobby(*this, {.level = 4});
  CountGames(2, true);
  EXPECT_FALSE(RateUs::IsNeedToShow()) << "below level 5";
  PlayerStats::Current().Level = 5;
  EXPECT_TRUE(RateUs::IsNeedToShow());

  OpenPopup();
  Tap(NotNowButton);
  // The three days are already over, so the checks that follow depend on games and streak alone.
  Skip(3 * Day);
  CountGames(19, true);
  EXPECT_FALSE(RateUs::IsNeedToShow()) << "one game short";
  // This is the twentieth game, so the count is now met but the streak is back at zero. The next
  // win makes it one, still too few, and the one after makes it two.
  CountGames(1, false);
  CountGames(1, true);
  EXPECT_FALSE(RateUs::IsNeedToShow()) << "a loss ends the streak";
  CountGames(1, true);
  EXPECT_TRUE(RateUs::IsNeedToShow());

  // Left unanswered: opening alone starts the wait again. Counted from the earlier "not now", 5.9
  // days would have passed and the popup would be due.
  OpenPopup();
  CountGames(20, true);
  Skip(2.9 * Day);
  EXPECT_FALSE(RateUs::IsNeedToShow()) << "too soon";
}

}  // namespace
}  // namespace support
