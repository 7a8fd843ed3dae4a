// The player's side of the card table. It follows the table's hint, and without one its own rough judgement.
#include <algorithm>
#include <optional>

#include "cards/table/card.h"
#include "cards/table/drag_handler.h"
#include "cards/table/game_logic.h"
#include "cards/table/robber.h"
#include "cards/table/suggestion_manager.h"
#include "drive/play.h"
#include "rules/hand_score.h"

namespace drive {
namespace {

using cards::Card;
using cards::GameLogic;

constexpr auto NextPageButton = "op:GameTutorial.ShowNextStep";
constexpr auto WildoDoneButton = "op:Wildo.DoneClicked";

// `from` numbers a "Center" slot and `to` a "Right" slot, both from 0.
struct Pick {
  int from = 0;
  int to = 0;
};

// What the player has in mind between dropping a special card and making its choice.
struct Plan {
  int slot = 0;
  // Empty when the pick was not the hint's or the hint named no value. An empty one equals no
  // card, so Steal then goes by Worth alone.
  std::optional<CardFullValue> loot;
};

Ref<Node> SlotNode(std::string_view row, int slot) { return Find(fmt::format("{}{}", row, slot)); }
// Null for an empty slot, which is how the callers tell that a place is free.
Ref<Card> CardIn(std::string_view row, int slot) { return SlotNode(row, slot)->GetBelow<Card>(); }

// The ordinary cards in the hand that the slot belongs to.
std::vector<CardFullValue> HandOf(int slot) {
  std::vector<CardFullValue> hand;
  // Integer division finds the first of the hand's three places: slot 7 gives 6, so 6, 7 and 8 are
  // looked at.
  for (int place = slot / 3 * 3; place < slot / 3 * 3 + 3; ++place) {
    const Ref<Card> card = CardIn("Right", place);
    if (card && !card->FullValue().IsSpecial()) hand.push_back(card->FullValue());
  }
  return hand;
}

// A special card is worth 60, 80 or 100 beside none, one or two ordinary cards, so it is drawn to
// the fuller hand.
int Worth(CardFullValue card, const std::vector<CardFullValue>& hand) {
  if (card.IsSpecial()) return 60 + 20 * static_cast<int>(hand.size());
  if (hand.size() == 2)
    return card.value + 25 * (static_cast<int>(ScoreHand({hand[0], hand[1], card}).value) - 1);
  // With a value of 10, an empty hand gives 18. Beside one card it gives 10 if they are unrelated,
  // 30 if the values are at most one apart, 25 for the same shape and 45 for both.
  if (hand.empty()) return card.value + 8;
  const int gap = std::abs(card.value - hand[0].value);
  return card.value + (gap <= 1 ? 20 : 0) + (card.shape == hand[0].shape ? 15 : 0);
}

// Hints go through this test too, so one that no longer fits the table is dropped in favour of
// BestPick.
bool IsPlayable(const Pick& pick) {
  const Ref<Card> card = CardIn("Center", pick.from);
  if (!card || CardIn("Right", pick.to) || card->value > CardValue::Robber) return false;
  // A robber needs a card in one of the first two history slots.
  return card->value != CardValue::Robber || CardIn("HistorySlot", 0) || CardIn("HistorySlot", 1);
}

std::optional<Pick> BestPick() {
  std::optional<Pick> best;
  int bestWorth = -1;
  for (int from = 0; from < GameLogic::BankSlots; ++from) {
    for (int to = 0; to < GameLogic::HandSlots; ++to) {
      if (!IsPlayable({from, to})) continue;
      const int worth = Worth(CardIn("Center", from)->FullValue(), HandOf(to));
      // The comma keeps both assignments under the `if`. Only a greater worth replaces the pick,
      // so ties stay with the lowest bank slot, then the lowest hand slot.
      if (worth > bestWorth) best = Pick{from, to}, bestWorth = worth;
    }
  }
  return best;
}

bool IsBankReady(Driver& driver) {
  if (!GameLogic::IsPlayerTurn() || !driver.IsShown("PlayerTurnIndicator")) return false;
  for (int slot = 0; slot < GameLogic::BankSlots; ++slot) {
    const Ref<Card> card = CardIn("Center", slot);
    if (!card || card->IsFlipping() || !card->Get<cards::DragHandler>()->AllowDrag) return false;
  }
  return true;
}

bool DragCard(Driver& driver, const Ref<GameLogic>& table) {
  const Ref<cards::SuggestionManager> hints = table->SuggestionManagerScript;
  const std::optional<SuggestionModel> hint = hints ? hints->CurrentSuggestion() : std::nullopt;
  const bool followsHint = hint && IsPlayable({hint->from, hint->to});
  const std::optional<Pick> pick = followsHint ? Pick{hint->from, hint->to} : BestPick();
  if (!pick) return false;

  const Ref<Node> card = CardIn("Center", pick->from)->GetNode();
  if (!ReachOf(card)) return false;
  // Stored before the drag, because the drop may open a choice that TurnWildo or Steal makes in a
  // later step, when the hint may be gone.
  RunState<Plan>() = {pick->to, followsHint ? hint->robberValue : std::nullopt};
  driver.Drag(card, SlotNode("Right", pick->to));
  return true;
}

// The picker opens on the best value, so only the suit is left to choose.
bool TurnWildo(Driver& driver) {
  const std::vector<CardFullValue> hand = HandOf(RunState<Plan>().slot);
  const Shape suit = hand.empty() ? Shape::Heart : hand.front().shape;
  const std::string suitButton = fmt::format("op:Wildo.ShapeClicked({})", static_cast<int>(suit));
  if (!driver.IsUsable(suitButton)) return false;
  driver.Tap(suitButton);
  // If the done button is still not usable after this pause, the step counts all the same, and a
  // later one taps the suit again.
  driver.Wait(0.3);
  if (driver.IsUsable(WildoDoneButton)) driver.Tap(WildoDoneButton);
  return true;
}

bool Steal(Driver& driver) {
  const Plan& plan = RunState<Plan>();
  // The planned card gets a flat 1000 to put it ahead of the others, which are judged by what they
  // add to the hand where the robber was dropped.
  const auto appeal = [&](const Ref<Card>& card) {
    return card->FullValue() == plan.loot ? 1000 : Worth(card->FullValue(), HandOf(plan.slot));
  };
  Ref<Card> best;
  for (int slot = 0; slot < GameLogic::HandSlots; ++slot) {
    const Ref<Card> card = CardIn("HistorySlot", slot);
    if (card && (!best || appeal(card) > appeal(best))) best = card;
  }
  if (!best || !ReachOf(best->GetNode())) return false;
  driver.Tap(best->GetNode());
  return true;
}

}  // namespace

bool TakeCardStep(Driver& driver) {
  driver.MakeCurrent();
  const Ref<GameLogic> table = Find<GameLogic>("Canvas");
  if (!table || table->IsRoundEnded()) return false;
  // Comes before the turn check, so a tutorial page can be tapped away while it is not the
  // player's turn.
  if (GameLogic::Shared().IsTutorial && driver.IsUsable(NextPageButton)) {
    driver.Tap(NextPageButton);
    return true;
  }
  if (!GameLogic::IsPlayerTurn()) return false;
  // An open choice ends the step here whether or not it can be made yet, so no bank card is
  // dragged meanwhile.
  if (table->RobberManager->IsStealOpen()) return driver.IsShown("RobberPrompt") && Steal(driver);
  if (driver.IsShown(WildoDoneButton)) return TurnWildo(driver);
  return IsBankReady(driver) && DragCard(driver, table);
}

}  // namespace drive
