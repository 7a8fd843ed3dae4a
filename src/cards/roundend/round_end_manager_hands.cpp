// The opponent's cards, and who won each hand.
#include <algorithm>

#include "cards/roundend/round_end_manager.h"
#include "cards/roundend/round_end_manager_helper.h"
#include "cards/table/card.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int Hands = RoundEndManagerHelper::Hands;
constexpr int CardsInHand = 3;
constexpr int FirstLevelWithSkip = 10;

// A high card returns before the label is touched, so nothing is shown for it. A flush has one
// picture for each suit, picked by the number of its Shape: a flush in spades gets "2" at the end
// of its sprite name.
void ShowHandStrength(const Ref<Image>& label, const HandScore& score) {
  if (score.value <= HandValues::HighCard) return;
  std::string sprite = fmt::format("Game/HandStrengths/{}", HandValueName(score.value));
  if (score.value == HandValues::Flush) sprite += std::to_string(static_cast<int>(score.shape));
  label->SetSprite(Resources().LoadSprite(sprite));
  label->SetNativeSize();
  label->SetEnabled(true);
}

}  // namespace

void RoundEndManager::ShowTheOpponentCards() { Run(ShowCards()); }

// Turns the cards over hand by hand, names each hand's strength, then passes control to the
// helper, which steps through the comparison.
Routine RoundEndManager::ShowCards() {
  if (PlayerStats::Current().Level < FirstLevelWithSkip) {
    SkipBtn->Destroy();
  } else {
    SkipBtn->ScaleTo(1, 0.5);
  }
  OpponentCardsContainer->SetActive(true);
  Destroy(CenterHideAnimation);
  // It would peep out from under the third hand.
  if (const Ref<Node> logo = Find("TableLogo")) logo->OpacityTo(0, 0.3);

  // The loop below takes places 0 to 2 as the first hand, 3 to 5 as the second and 6 to 8 as the
  // third, so the cards must be in slot order first.
  std::ranges::stable_sort(opponentCards, {}, [](const Ref<Card>& card) { return card->actualPosition; });
  const std::vector<HandScore>& scores = IsPlayerP1() ? eventData.p2Hands : eventData.p1Hands;
  for (int hand = 0; hand < Hands; ++hand) {
    for (int place = hand * CardsInHand; place < (hand + 1) * CardsInHand; ++place) {
      // A list shorter than nine is allowed: the place is passed over, while its pause and sound
      // remain.
      if (place < std::ssize(opponentCards)) RoundEndManagerHelper::ShowCard(opponentCards[place]);
      co_await Seconds(0.15);
      SoundManager::PlayRoundEndSound(GameSounds::PopHistory);
    }
    const std::string label = fmt::format("OpponentCardsFinal/Hand{}Value", hand + 1);
    ShowHandStrength(OpponentCardsContainer->Child<Image>(label), scores.at(hand));
  }

  co_await Seconds(0.3);
  // Must be set before the call, because the helper creates its VS animation on hand 1 and reuses
  // it for the later ones.
  roundEndManager->HandIndex = 1;
  roundEndManager->ShowVsAnimation();
}

void RoundEndManager::ShowWinnerHand() {
  const int hand = roundEndManager->HandIndex;
  if (hand > Hands) return;

  // The stored results are positive when p1 won, so the sign is turned for a player who is p2: -1
  // becomes 1 and the mark goes to the player's side. Zero passes both tests below and marks both
  // sides.
  const int result = eventData.handResults.at(hand - 1) * (IsPlayerP1() ? 1 : -1);
  if (result >= 0) MarkHand(result > 0 ? "Won" : "Tie", Side::Player, hand);
  if (result <= 0) MarkHand(result < 0 ? "Won" : "Tie", Side::Opponent, hand);
  if (!IsSkipAnimation) {
    if (result > 0) CoinsAnimationHands.at(hand - 1)->SetActive(true);
    SoundManager::PlayRoundEndSound(result > 0   ? GameSounds::HandWon
                                    : result < 0 ? GameSounds::HandLose
                                                 : GameSounds::HandTie);
  }
  // The helper reads the index when a mark finishes, so it has to point at the next hand by then.
  // After hand 3 it is 4, which ends the stepping.
  ++roundEndManager->HandIndex;
}

// Builds names such as "WonPlayer2" or "TieOpponent1", whose beginnings CreateSequences looks for
// later. The player's marks hang under "HandAnimations" but the backgrounds do not, while the
// opponent's share one parent.
void RoundEndManager::MarkHand(std::string_view result, Side side, int hand) {
  const bool isPlayers = side == Side::Player;
  const Ref<Node> hands =
      isPlayers ? PlayerCardsContainer : OpponentCardsContainer->Child("OpponentCardsFinal");
  const Ref<Node> marks = isPlayers ? hands->Child("HandAnimations") : hands;
  handResults.push_back(roundEndManager->HandResultAnimation(
      result, marks->Child(fmt::format("Hand{}AnimationLocation", hand)),
      hands->Child(fmt::format("Hand{0}Container/Hand{0}ResultBackground", hand)),
      fmt::format("{}{}", isPlayers ? "Player" : "Opponent", hand)));
}

// The two routines run side by side, so the marks pulse while the popup or the tie breaker gets
// under way.
void RoundEndManager::FinishedHandWonAnimations() {
  Run(ShowWonHands(IsSkipAnimation ? 0.1 : 0.5));
  Run(ShowPopUp(0));
}

Routine RoundEndManager::ShowWonHands(double wait) {
  co_await Seconds(wait);
  HideSkipButton();

  int loops = 5;
  // TieBreaker clears IsDraw after a second of its own. The wait above is at most half a second,
  // so the draw is still seen here; a longer one would give the winner away at once.
  if (IsDraw) {
    // Both sides pulse while the tie breaker keeps its secret.
    for (const char* name : {"TiePlayer", "TieOpponent", "WonPlayer", "WonOpponent"})
      CreateSequences(name, loops);
    // A loop takes one second, so five loops fill this wait before the winner's marks start their
    // fifteen.
    co_await Seconds(5);
    loops = 15;
  }
  CreateSequences(IsWinner ? "WonPlayer" : "WonOpponent", loops);
  CreateSequences(IsWinner ? "TiePlayer" : "TieOpponent", loops);
}

void RoundEndManager::CreateSequences(std::string_view name, int numOfLoops) {
  for (const Ref<Node>& mark : handResults) {
    if (!mark || !mark->Name().starts_with(name)) continue;
    Sequence(mark).Then(mark->ScaleTo(1.05, 0.5)).Then(mark->ScaleTo(1, 0.5)).WithLoops(numOfLoops);
  }
}

}  // namespace cards
