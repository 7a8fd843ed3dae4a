/*
 * Plays the end of a round on the table and leads to whatever comes next. RoundEnded stores the
 * result and calls Begin; BeginAnimations then shows the quit popup or runs HideAll, which marks
 * the winning line and both cards. HideAll ends in ShowPopUp, which offers to continue or creates
 * the game-ended popup and fills it.
 */
#include "bingo/roundend/bingo_round_end_manager.h"

#include "bingo/roundend/bingo_game_ended_popup.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoundEndManager);

namespace {

constexpr int BallSlots = 5;

void ShrinkBalls() {
  const Ref<Node> tray = Find("CenterCards");
  for (int slot = 0; slot < BallSlots; ++slot) tray->Child(fmt::format("Center{}", slot))->ScaleTo(0, 0.2);
}

// The position is zeroed after the new parent is set, so the animation sits at the card's own
// origin wherever the card lies.
void LayOver(const Ref<Node>& card, const Ref<Node>& animation) {
  animation->SetParent(card, Keep::Local);
  animation->SetPosition({});
  animation->SetActive(true);
}

}  // namespace

void BingoRoundEndManager::Declare(Declaration& declare) {
  RoundEndBase::Declare(declare);
  declare.Field("BoardWinAnimation", BoardWinAnimation);
  declare.Field("BoardLoseAnimation", BoardLoseAnimation);
  declare.Field("WinningFrame", WinningFrame);
  declare.Field("ContinueControl", ContinueControl);
  declare.Operation("ShowGameEndedPopupButtons", this, &BingoRoundEndManager::ShowGameEndedPopupButtons);
}

void BingoRoundEndManager::Start() {
  RoundEndBase::Start();
  PlayerSquares = Find("PlayerSquares");
  OpponentSquares = Find("OpponentSquares");
}

void BingoRoundEndManager::RoundEnded(const BingoGameEndedEvent& ge, bool isWonRound, bool isGameOver,
                                      std::shared_ptr<const BingoRoomConfig> roomConfig,
                                      Color particlesColor) {
  // The fields are set before Begin, because the steps that follow read them.
  eventData = ge;
  RoomConfig = std::move(roomConfig);
  ParticlesColor = particlesColor;
  Begin(isWonRound, isGameOver);
}

void BingoRoundEndManager::BeginAnimations() {
  if (eventData.isQuit) {
    ShowQuitPopup(eventData.isTimeOut);
  } else {
    Run(HideAll());
  }
}

void BingoRoundEndManager::ShowOpponentLeft() {
  QuitPopup->Child("Message2")->SetActive(false);
  QuitPopup->Child<Text>("Message")->SetText(fmt::format("YOUR OPPONENT{0}FORFEITED", '\n'));
  Destroy(QuitPopup->Child("OutOfTimeImages"));
  QuitPopup->Child("QuitImages")->SetActive(true);
}

// The balls shrink and the line starts to pulse at 0.2 seconds, the cards get their animations at
// 0.7, and ShowPopUp starts at 2.7.
Routine BingoRoundEndManager::HideAll() {
  co_await Seconds(0.2);
  ShrinkBalls();
  PulseWinningLine();
  co_await Seconds(0.5);

  LayOver(IsWinner ? PlayerSquares : OpponentSquares, BoardWinAnimation);
  LayOver(IsWinner ? OpponentSquares : PlayerSquares, BoardLoseAnimation);
  co_await Seconds(2);
  Run(ShowPopUp(0));
}

void BingoRoundEndManager::PulseWinningLine() const {
  const Ref<Node> card = IsWinner ? PlayerSquares : OpponentSquares;
  for (const int square : eventData.line) {
    // Squares count from 0 and the children from 1, so square 24 is "25/Marked". Widening before
    // the addition keeps the largest int from overflowing. A square without a child is logged and
    // the others still pulse.
    const Ref<Node> marked = card->Child(fmt::format("{}/Marked", int64_t{square} + 1));
    if (!marked) {
      ErrorManager::ClientError("Winning square out of range", std::to_string(square));
      continue;
    }
    WinningFrame.Create(marked->Parent());
    Sequence(marked).Then(marked->ScaleTo(1.1, 1)).Then(marked->ScaleTo(1, 1)).WithLoops(Endless);
  }
}

Routine BingoRoundEndManager::ShowPopUp(double wait) {
  co_await Seconds(wait);
  // Without a room, or in room 0, no popup is made: the event is all that tells others that the
  // round end is over.
  if (!RoomConfig || RoomConfig->Room == 0) {
    EventManager::TriggerEvent(eventNames::RoundEndAnimationEnded);
    co_return;
  }
  co_await MakeRoomForPopups();
  if (!IsGameOver) {
    ContinueControl->SetActive(true);
    co_return;
  }

  ErrorManager::ClientLog("BingoRoundEndManager - Show BingoGameEnded");
  const Ref<Node> popup = CreateGameEndedPopup("BingoGameEnded");
  if (!popup) co_return;
  co_await EndOfFrame();
  // Inside this class the plain name means the static method, so the type needs its namespace. The
  // bonuses are passed as a copy, and the manager keeps its own.
  popup->Get<bingo::BingoGameEndedPopup>()->Init(IsWinner, CollectedBonuses, Prize(), RoomConfig);
}

void BingoRoundEndManager::ShowGameEndedPopupButtons() {
  // Here the plain name is the static method, so this reaches the popup created last and needs one
  // to exist.
  BingoGameEndedPopup()->Get<GameEndedPopupBase>()->ShowGameEndedPopupButtons();
}

}  // namespace bingo
