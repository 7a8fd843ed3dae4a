// Plays the end of a card round, from clearing the table until a popup stands on screen.
#pragma once

#include <string>
#include <vector>

#include "cards/roundend/round_end_base.h"
#include "core/events/game_events.h"

namespace cards {

class Card;
class RoomLogic;
class RoundEndManagerHelper;

// One road: bank, history, the opponent's cards, the three hands, a tie breaker, the popups. Each phase is
// started by the one before it, often through an animation event and `AnimationsSyncer`.
class RoundEndManager : public RoundEndBase {
 public:
  // That of the present table; empty while the round is on.
  static Ref<RoundEndManager> OfTable() { return RoundEndBase::OfTable().As<RoundEndManager>(); }

  void Declare(Declaration& declare) override;
  void Start() override;

  // Without a room, or in room 0, it raises RoundEndAnimationEnded in place of any popup. A fully
  // transparent black `particlesColor` leaves the dissolves their own colours.
  void RoundEnded(const GameEndedEvent& ge, bool isWonRound, bool isDraw, bool isGameOver,
                  Ref<RoomLogic> roomConfig, Color particlesColor);
  void SkipPressed();

  void HideHistory();
  void ShowTheOpponentCards();
  void ShowWinnerHand();
  void FinishedHandWonAnimations();
  Routine ShowPopUp(double wait) override;
  void FinishHidingMedalPopup();

  Ref<RoundEndManagerHelper> roundEndManager;
  Ref<Node> OpponentCardsContainer;
  std::vector<Ref<Node>> CoinsAnimationHands;
  Ref<Node> CoinsAnimationTie;
  Ref<Node> SkipBtn;

 private:
  enum class Side { Player, Opponent };
  struct TieBreakerPopup {
    Ref<Node> popup;
    Ref<Node> winnerSide;
    Ref<Node> loserSide;
  };

  void BeginAnimations() override;
  void ShowOpponentLeft() override;
  bool IsPlayerP1() const;
  int RoomNumber() const;
  void HideSkipButton();

  // Clearing the table.
  Routine HideAll();
  Routine HideBankCards();
  std::string BankHideBundle() const;
  Routine HideHistorySection();
  Ref<Node> CreateDissolve(const std::string& bundle, const Ref<Node>& parent,
                           std::string_view particles) const;

  // The hands.
  Routine ShowCards();
  void MarkHand(std::string_view result, Side side, int hand);
  Routine ShowWonHands(double wait);
  void CreateSequences(std::string_view name, int numOfLoops);

  // The tie breaker.
  Routine TieBreaker();
  bool SetUpTieBreaker();
  Routine DealTieBreaker();
  void MarkTieWinner();
  Routine CloseTieBreaker();

  // The popups.
  Ref<Node> CreatePopup(std::string_view name) const;
  void ShowRoundEndPopup();
  Routine CountTillNextRound(Ref<Text> text);
  Routine ShowGameEndedPopup();
  void ShowMedalPopup();

  Ref<Node> PlayerCardsContainer;
  Ref<Image> BankBackground;
  Ref<Image> BankCards;
  Ref<Node> CenterHideAnimation;
  // Taken from the history, which is out of reach once it is hidden.
  std::vector<Ref<Card>> opponentCards;
  std::vector<Ref<Node>> handResults;
  TieBreakerPopup tie;
  GameEndedEvent eventData;
  Ref<RoomLogic> RoomConfig;
  bool IsDraw = false;
  bool IsSkipAnimation = false;
  Color ParticlesColor{0, 0, 0, 0};
};

}  // namespace cards
