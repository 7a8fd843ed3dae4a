// The cards that act by themselves when drawn, and the detonator.
#include <algorithm>

#include "server/games/cards/card_table.h"
#include "server/games/prizes.h"

namespace server {
namespace {

constexpr double BombSeconds = 5.4;
constexpr double FireballSeconds = 3.5;
constexpr double PresentSeconds = 4.2;
constexpr double ChestSeconds = 2.6;

Json EffectItem(const char* type, Json destroyInfo) {
  return Json::Object({{"type", type}, {"destroyInfo", std::move(destroyInfo)}});
}

}  // namespace

// A drawn special gives way to an ordinary card when specials are barred or the bank already holds
// the same one. The comparison covers the whole bank, with what still lies in this slot. The
// special is used up either way, since Draw has moved on.
Card CardTable::DrawIntoBank(int slot, bool mayBeSpecial) {
  Card card = deck_.Draw();
  if (card.IsSpecial() && (!mayBeSpecial || std::ranges::count(bank_, std::optional(card)) > 0)) {
    card = deck_.DrawOrdinary();
  }
  bank_[slot] = card;
  return card;
}

std::optional<CardTable::Effect> CardTable::TriggerEffect(int slot, Side onTurn) {
  // The slot must be filled. A Wildo or robber falls to the default and stays in the bank until a
  // side takes it.
  switch (bank_[slot]->value) {
    case CardValue::Bomb:
      return ExplodeBomb(slot);
    case CardValue::Fireball:
      return Effect{EffectItem("fireball", Replace(slot)), FireballSeconds};
    case CardValue::Present:
      return OpenPresent(slot, onTurn);
    case CardValue::Chest:
      WinChest(onTurn);
      return Effect{EffectItem("chest", Replace(slot)), ChestSeconds};
    default:
      return std::nullopt;
  }
}

CardTable::Effect CardTable::ExplodeBomb(int slot) {
  Json replaced = Json::Array();
  // The blast is cut off at the ends: slot 0 hits 0 and 1, slot 2 hits 1 to 3, slot 4 hits 3 and
  // 4.
  for (int hit = std::max(slot - 1, 0); hit <= std::min(slot + 1, BankSize - 1); ++hit)
    replaced.Add(Replace(hit));
  return {EffectItem("destroyCards", std::move(replaced)), BombSeconds};
}

CardTable::Effect CardTable::OpenPresent(int slot, Side receiver) {
  constexpr std::array Levels = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3};
  constexpr std::array PercentOfStake = {0, 4, 10, 40};
  const int level = Random().Pick(Levels);
  // Multiplying first keeps the fraction: level 2 on a stake of 500 gives 500 * 10 / 100 = 50,
  // where 10 / 100 alone would be 0.
  const Chips bonus = TicketOf(receiver).Stake() * PercentOfStake[level] / 100;
  WinPrizes(receiver, ChipsPrize(bonus));

  Json info = Replace(slot);
  info.Set("bonus", bonus);
  info.Set("bonusLevel", level);
  return {EffectItem("present", std::move(info)), PresentSeconds};
}

Json CardTable::Replace(int slot) {
  // An ordinary card cannot set off another effect, so no chain can start here.
  bank_[slot] = deck_.DrawOrdinary();
  return Json::Object({{"slot", slot}, {"card", CardJson(*bank_[slot])}});
}

bool CardTable::CanDetonate() const { return Rules().hasDetonator && !hasDetonated_[Turn()] && !pending_; }

// The turn and its clock run on.
void CardTable::Detonate() {
  if (!CanDetonate()) throw Refusal("The detonator is not ready");
  hasDetonated_[Turn()] = true;

  Json cards = Json::Array();
  // The list holds bare cards, so the position in it is the slot.
  for (int slot = 0; slot < BankSize; ++slot) cards.Add(Replace(slot)["card"]);
  Announce(ActionItem("detonate", Turn(), std::move(cards)));
}

}  // namespace server
