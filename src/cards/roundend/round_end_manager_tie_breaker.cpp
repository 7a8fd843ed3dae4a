// The three cards a side that settle a drawn round.
#include "cards/roundend/round_end_manager.h"
#include "cards/roundend/round_end_manager_helper.h"
#include "cards/table/card_generator.h"
#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/sound/sound_manager.h"
#include "core/ui/background_adder.h"

namespace cards {
namespace {

constexpr int Pairs = 3;

// Answers whether the action went through, so steps joined by && stop at the first that fails.
bool GuardStep(std::string_view step, std::invocable auto&& action) {
  return Guard("Tiebreaker error", fmt::format("{} message: ", step), action);
}

// Clones the box that stands on the table, with whatever it shows at this moment, and leaves the
// original in place.
Ref<Node> CopyBox(std::string_view name, const Ref<Node>& location) {
  const Ref<Node> box = Find(name)->Clone(location);
  box->SetPosition({});
  return box;
}

void StripBoxes(const Ref<Node>& player, const Ref<Node>& opponent) {
  for (const char* name : {"Timer", "PlayerLastMedal"}) Destroy(player->Child(name));
  for (const char* name : {"Timer", "OpponentMedal"}) Destroy(opponent->Child(name));
}

void ShowCard(const Ref<Node>& container, CardFullValue cardFullValue) {
  const Ref<Node> card = CardGenerator::GenerateCard(cardFullValue);
  card->SetParent(container);
  card->SetPosition({});
  card->SetScale(0);
  card->ScaleTo(1, 0.5);
}

}  // namespace

// Whatever goes wrong in it, the game still reaches its popup.
Routine RoundEndManager::TieBreaker() {
  co_await Seconds(1);
  // Cleared before any step that can fail. If it were still set at the end, ShowPopUp would start
  // another tie breaker instead of the closing popup.
  IsDraw = false;
  if (SetUpTieBreaker()) {
    co_await Seconds(3);
    co_await DealTieBreaker();
    if (GuardStep("3", [this] { MarkTieWinner(); })) co_await CloseTieBreaker();
  }
  Run(ShowPopUp(0));
}

bool RoundEndManager::SetUpTieBreaker() {
  // A draw that came without a tie breaker counts as lost, and there is nothing to show.
  const auto& cards = eventData.tieBreaker;
  // DealTieBreaker indexes three cards a side without a check of its own, so shorter lists must be
  // turned away here.
  if (!cards || std::ssize(cards->winnerCards) < Pairs || std::ssize(cards->loserCards) < Pairs) return false;

  const auto create = [&] {
    tie.popup = Resources().LoadTemplate("Prefabs/RoundEnd/TieBreaker").Create(PopupsContainer);
    BackgroundAdder::Add(tie.popup, "");
  };
  Ref<Node> player;
  Ref<Node> opponent;
  const auto copyBoxes = [&] {
    player = CopyBox("Player", tie.popup->Child("PlayerLocation"));
    opponent = CopyBox("Opponent", tie.popup->Child("OpponentLocation"));
  };
  const auto findSides = [&] {
    // P1Cards is the local player's side, whether or not the player is p1 in the event. A player
    // who lost therefore has the loser's cards dealt there.
    tie.winnerSide = tie.popup->Child(IsWinner ? "P1Cards" : "P2Cards");
    tie.loserSide = tie.popup->Child(IsWinner ? "P2Cards" : "P1Cards");
    // Thrown inside the guard, so a missing side becomes a failed step.
    if (!tie.winnerSide || !tie.loserSide) throw MissingObject("A side of cards is missing");
  };
  // The order matters: the copies need the popup as their parent, and stripping needs both copies.
  const bool isSetUp = GuardStep("1", create) && GuardStep("2", copyBoxes) &&
                       GuardStep("2.3", [&] { StripBoxes(player, opponent); }) && GuardStep("2.5", findSides);
  if (!isSetUp) Destroy(tie.popup);
  return isSetUp;
}

Routine RoundEndManager::DealTieBreaker() {
  for (int pair = 0; pair < Pairs; ++pair) {
    const std::string place = fmt::format("Card{}", pair + 1);
    ShowCard(tie.winnerSide->Child(place), eventData.tieBreaker->winnerCards[pair]);
    ShowCard(tie.loserSide->Child(place), eventData.tieBreaker->loserCards[pair]);
    co_await Seconds(1.5);
  }
}

void RoundEndManager::MarkTieWinner() {
  // The mark is not added to handResults, so it doesn't pulse with those of the hands.
  roundEndManager->HandResultAnimation("Won", tie.winnerSide->Child("WinnerLocation"), {}, "");
  CoinsAnimationTie->SetActive(IsWinner);
  SoundManager::PlayRoundEndSound(IsWinner ? GameSounds::HandWon : GameSounds::HandLose);
}

Routine RoundEndManager::CloseTieBreaker() {
  co_await Seconds(4);
  tie.popup->Get<Animator>()->SetBool("Out", true);
  // Gives the closing animation time to play before the popup is destroyed.
  co_await Seconds(2);
  GuardStep("4", [this] {
    AssetsManager::Unload("handanimations/handanimation_won", false);
    tie.popup->Destroy();
  });
}

}  // namespace cards
