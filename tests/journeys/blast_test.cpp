// Blast: the bar at the card table, the board, and the ways back, played by taps.
#include "lobby/blast/blast.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "lobby/blast/blast_rules.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using core::PlayerStats;
using server::Outcome;
namespace Keys = core::PlayerPrefsNames;

constexpr auto PlayBlast = "op:GameActions.PlayBlast";
constexpr auto PlayAgainFromBlast = "op:BlastGameOverPanel.PlayAgain";
constexpr auto LobbyFromBlast = "op:BlastGameOverPanel.BackToLobby";

class BlastJourney : public Journey {
 protected:
  int PrefInt(const char* key) {
    const Json value = Pref(key);
    return value.IsNull() ? 0 : value.AsInt();
  }

  // The player wins the next game, which the target starts.
  void StartGame(const std::string& target) {
    Services().Arrange({.outcome = Outcome::Win});
    TapWhenUsable(target);
  }

  void LookAtTheHelp() {
    TapWhenUsable("B_Help");
    UntilShown("FullTutorial(Clone)");
    EXPECT_TRUE(IsShown("Step1"));
    EXPECT_FALSE(IsUsable("B_Prev"));
    Tap("B_Next");
    Tap("B_Next");
    EXPECT_TRUE(IsShown("Step3"));
    EXPECT_FALSE(IsUsable("B_Next"));
    Wait(1);
    Snap("blast-help");
    Tap("FullTutorial(Clone)/B_Close");
    UntilGone("FullTutorial(Clone)");
  }

  // On the board with a pick ready: opens the first closed box, and again after each extra turn. Answers
  // the prize popup's title, or "" after the last empty box.
  std::string Pick() {
    UntilScene("Blast");
    UntilShown("SceneContent(Clone)");
    for (int attempt = 0; attempt < 10; ++attempt) {
      const int opened = OpenedCount();
      const int turns = PrefInt(Keys::BlastExtraTurns);
      const Ref<Node> box = FirstClosedBox();
      EXPECT_TRUE(box) << "no box is left";
      if (!box) return "";
      Tap(box->Child("Button"));
      Wait(0.35);
      if (!hasSnappedOpening_) Snap("blast-box-opening");
      hasSnappedOpening_ = true;
      Wait(2.65);
      // A jackpot has set up the next board already.
      const bool isJackpot = IsShown("GameOverPopup") && TextOf("GameOverPopup/TitleText") != "AMAZING!";
      EXPECT_EQ(OpenedCount(), isJackpot ? 0 : opened + 1);
      if (IsShown("GameOverPopup")) return TextOf("GameOverPopup/TitleText");
      // An empty box costs a turn while one is left, and ends the visit otherwise.
      if (PrefInt(Keys::BlastIsReady) == 0) {
        EXPECT_EQ(turns, 0);
        EXPECT_TRUE(IsShown("NoMoreTurns"));
        return "";
      }
      EXPECT_EQ(PrefInt(Keys::BlastExtraTurns), turns - 1);
      EXPECT_EQ(TextOf("ExtraTurns/Count/Text"), std::to_string(turns - 1));
    }
    return "";
  }

  int OpenedCount() {
    const std::string opened = Pref(Keys::BlastCurrentBoardOpenedBoxes).AsString();
    return opened.empty() ? 0 : static_cast<int>(Split(opened, ",").size());
  }

  bool hasSnappedOpening_ = false;

  Ref<Node> FirstClosedBox() {
    for (int i = 0; i < 30; ++i) {
      if (IsShown(fmt::format("box{}", i))) return Find(fmt::format("box{}", i));
    }
    return {};
  }
};

TEST_F(BlastJourney, FromAnEmptyBarToTheLastBoardsJackpot) {
  StartInLobby(*this, {.level = 3});
  UntilShown("B_Blast");
  Snap("blast-lobby");
  OpenRoom(*this, 1);
  StartGame("op:RoomPopup.StartRound");
  UntilScene("Game");
  UntilShown("ProgressBar(Clone)/Container/Bar");
  EXPECT_EQ(PrefInt(Keys::BlastCurrentEarnings), 0);
  EXPECT_EQ(PrefInt(Keys::BlastIsReady), 0);
  // Its help comes by itself at the first table of the promotion.
  UntilShown("ProgressBarTutorial");
  Wait(1.6);
  Snap("blast-bar-tutorial");
  // A tap on the bar brings it back, once it has gone.
  UntilGone("ProgressBarTutorial", 15);
  Tap("ProgressBar(Clone)/Container/Bar/Frame");
  UntilShown("ProgressBarTutorial");

  bool hasLeftAndResumed = false;
  bool hasSnappedTransition = false;
  bool isUltimate = false;
  for (int game = 0; game < 400 && !isUltimate; ++game) {
    PlayToEndPopup(*this);
    // The Blast button comes a second after the popup's own.
    Wait(1.5);
    if (!IsShown(PlayBlast)) {
      StartGame("B_PlayAgain");
      continue;
    }
    if (game < 3) Snap("blast-result-button");
    // The host, who stands where the button comes, walks off to make room for it.
    Wait(0.5);
    EXPECT_GT(Find("Host")->WorldRect().min.x, Find("B_PlayBlast")->WorldRect().max.x);
    // The hand that filled the bar left it exactly full, and counted one more pick.
    const int picks = PrefInt(Keys::BlastStepsCount);
    EXPECT_EQ(
        PrefInt(Keys::BlastCurrentEarnings),
        lobby::NeededEarningsFor(*lobby::Blast::LoadedConfig(), PrefInt(Keys::BlastPlayerLevel), picks - 1));
    const server::Chips before = Services().FindAccount(PlayerStats::Id())->balance;
    Tap(PlayBlast);
    const std::string title = Pick();
    isUltimate = title == "UNBELIEVABLE!";
    // The next bar starts empty.
    EXPECT_EQ(PrefInt(Keys::BlastCurrentEarnings), 0);
    if (!title.empty()) {
      EXPECT_GT(Services().FindAccount(PlayerStats::Id())->balance, before) << title;
      if (PrefInt(Keys::BlastCurrentBoard) == 1 && title == "YOU DID IT!") Snap("blast-jackpot");
    }
    if (isUltimate) break;

    if (!hasLeftAndResumed && PrefInt(Keys::BlastCurrentBoard) >= 1) {
      // Leaves for the lobby, ends the process, and finds the same board on the way back in.
      const std::string opened = Pref(Keys::BlastCurrentBoardOpenedBoxes).AsString();
      TapWhenUsable(LobbyFromBlast);
      SettleInLobby(*this);
      Restart();
      SettleInLobby(*this);
      TapWhenUsable("B_Blast");
      UntilShown("SceneContent(Clone)");
      EXPECT_TRUE(IsShown("NotReady"));
      InEachWindowShape([](const WindowShape& shape) {
        EXPECT_NEAR(Find("NotReady/Panel")->WorldRect().min.y, CanvasRect().min.y, 10)
            << shape.width << ": on the bottom edge";
      });
      EXPECT_EQ(Pref(Keys::BlastCurrentBoardOpenedBoxes).AsString(), opened);
      Snap("blast-not-ready");
      // Without a pick the boxes stay shut.
      Tap(FirstClosedBox()->Child("Button"));
      Wait(3);
      EXPECT_EQ(Pref(Keys::BlastCurrentBoardOpenedBoxes).AsString(), opened);
      LookAtTheHelp();
      TapWhenUsable("B_NotReadyLobby");
      SettleInLobby(*this);
      OpenRoom(*this, 1);
      StartGame("op:RoomPopup.StartRound");
      hasLeftAndResumed = true;
      continue;
    }
    StartGame(PlayAgainFromBlast);
    UntilScene("Transition");
    if (!hasSnappedTransition) Snap("blast-transition");
    hasSnappedTransition = true;
  }
  ASSERT_TRUE(isUltimate) << "board " << PrefInt(Keys::BlastCurrentBoard) << ", steps "
                          << PrefInt(Keys::BlastStepsCount) << ", session "
                          << PrefInt(Keys::BlastSessionNumber) << ", scene " << Scene();
  EXPECT_TRUE(hasLeftAndResumed);
  Snap("blast-ultimate");
  EXPECT_EQ(PrefInt(Keys::BlastCurrentBoard), 0);
  EXPECT_EQ(PrefInt(Keys::BlastSessionNumber), 2);
  EXPECT_EQ(PrefInt(Keys::BlastPlayerLevel), PlayerStats::Current().Level);

  // Short of chips, playing again offers chips and keeps the panel.
  const double balance = PlayerStats::Current().Balance;
  PlayerStats::Current().Balance = 0;
  TapWhenUsable(PlayAgainFromBlast);
  UntilShown("InsufficientBalance(Clone)");
  Tap("op:InsufficientBalance.Close");
  UntilGone("InsufficientBalance(Clone)");
  PlayerStats::Current().Balance = balance;
  // Of two ways out tapped at once, the first is taken.
  StartGame(PlayAgainFromBlast);
  Tap(LobbyFromBlast);
  UntilScene("Transition");
  UntilScene("Game");
  PlayToEndPopup(*this);
  TapWhenUsable("B_Lobby");
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::Current().Balance, Services().FindAccount(PlayerStats::Id())->balance);
}

// A player short of chips is sold a Blast offer; the panel's button asks for it.
TEST_F(BlastJourney, ThePanelOffersABlastDealWhenOneIsWaiting) {
  StartInLobby(*this, {.level = 3, .chips = 5'000});
  OpenRoom(*this, 1);
  Services().Arrange({.outcome = Outcome::Win});
  TapWhenUsable("op:RoomPopup.StartRound");
  for (int game = 0; game < 12; ++game) {
    PlayToEndPopup(*this);
    Wait(1.5);
    if (IsShown(PlayBlast)) break;
    Services().Arrange({.outcome = Outcome::Win});
    TapWhenUsable("B_PlayAgain");
  }
  ASSERT_TRUE(IsShown(PlayBlast));
  Tap(PlayBlast);
  Pick();
  UntilShown("PersonalOfferButton");
  Snap("blast-offer-button");
  // The regular offer of the lobby's start holds the next one back for some hours.
  Skip(5 * 3600);
  Tap("PersonalOfferButton");
  UntilShown("op:PersonalOfferPopup.Buy");
  TapWhenUsable("op:PersonalOfferPopup.Close");
  UntilGone("op:PersonalOfferPopup.Buy");
  EXPECT_TRUE(IsUsable(LobbyFromBlast));
}

// The pick is earned at the card table, but a Bingo game's end offers it too; the Bingo side has no bar.
TEST_F(BlastJourney, ABingoGameOffersThePickToo) {
  StartInLobby(*this, {.level = 3});
  OpenRoom(*this, 1);
  StartGame("op:RoomPopup.StartRound");
  for (int game = 0; game < 12 && !IsShown(PlayBlast); ++game) {
    PlayToEndPopup(*this);
    Wait(1.5);
    if (!IsShown(PlayBlast)) StartGame("B_PlayAgain");
  }
  ASSERT_TRUE(IsShown(PlayBlast));
  TapWhenUsable("B_Lobby");
  SettleInLobby(*this);
  SwitchToBingo(*this);
  EXPECT_FALSE(IsShown("B_Blast"));
  Services().Arrange({.outcome = Outcome::Win});
  EnterBingoRoom(*this, 1000);
  EXPECT_FALSE(IsShown("ProgressBar(Clone)"));
  PlayToEndPopup(*this);
  Wait(1.5);
  Snap("blast-bingo-result");
  TapWhenUsable(PlayBlast);
  Pick();
  EXPECT_EQ(PrefInt(Keys::BlastIsReady), 0);
  EXPECT_EQ(Pref(Keys::LastSceneName).AsString(), "BingoGame");
  UntilUsable(PlayAgainFromBlast);
  EXPECT_TRUE(IsShown("ArrivedFromGamePanel"));

  // With too few chips for another game, the panel offers chips, and the lobby opens its store with them.
  PlayerStats::Current().Balance = 0;
  Tap(PlayAgainFromBlast);
  UntilUsable("GetChipsButton");
  Wait(0.6);
  Snap("blast-too-few-chips");
  Tap("GetChipsButton");
  UntilUsable("op:StoreLogic.StoreClose", 30);
  EXPECT_EQ(Scene(), "BingoLobby");
}

}  // namespace
}  // namespace support
