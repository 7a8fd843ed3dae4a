// The moves that are open to the side on turn, rated for the bots and the suggestions.
#include <algorithm>

#include "server/games/cards/card_judge.h"
#include "server/games/cards/card_table.h"

namespace server {
namespace {

constexpr double DetonationSeconds = 5.4;
// On top of what the card brings: the other side cannot have it, and a robber also breaks a hand.
constexpr double WildoDenial = 0.15;
constexpr double RobberDenial = 0.2;
// The tutorial that explains the robber needs it to be the suggestion.
constexpr double RobberLesson = 10;

Json Move(Card card, int from, int to) {
  return Json::Object({{"card", CardJson(card)}, {"from", from}, {"to", to}});
}

// The first free slot of each hand that has one.
std::vector<int> OpenSlots(const CardSlots& slots) {
  std::vector<int> open;
  for (int slot = 0; slot < std::ssize(slots); ++slot) {
    if (!slots[slot] && (open.empty() || open.back() / 3 != slot / 3)) open.push_back(slot);
  }
  return open;
}

}  // namespace

std::vector<Option> CardTable::Options() const { return pending_ ? PickOptions() : TakeOptions(); }

std::vector<Option> CardTable::TakeOptions() const {
  const CardJudge judge(slots_[Turn()], slots_[Other(Turn())]);
  const double robberBonus = IsTutorial() && !SeatAt(Turn()).bot ? RobberLesson : RobberDenial;
  const auto worth = [&](Card card, int to) {
    if (card.value == CardValue::Wildo) return judge.BestWildo(to).gain + WildoDenial;
    if (card.value == CardValue::Robber) return judge.BestSteal(to).gain + robberBonus;
    return judge.Gain(to, card);
  };

  std::vector<Option> options;
  for (int from = 0; from < BankSize; ++from) {
    const Card card = bank_[from].value();
    if (card.value == CardValue::Robber && !HasCardToSteal(Turn())) continue;
    for (const int to : OpenSlots(slots_[Turn()]))
      options.push_back({"move", Move(card, from, to), worth(card, to), card.IsSpecial()});
  }
  return options;
}

std::vector<Option> CardTable::PickOptions() const {
  const auto [value, from, to] = pending_.value();
  CardSlots mine = slots_[Turn()];
  mine[to].reset();
  const CardSlots& theirs = slots_[Other(Turn())];
  const CardJudge judge(mine, theirs);

  std::vector<Option> options;
  if (value == CardValue::Wildo) {
    for (const Card card : OrdinaryCards())
      options.push_back({"wildo", Move(card, from, to), judge.Gain(to, card), true});
    return options;
  }
  for (int slot = 0; slot < std::ssize(theirs); ++slot) {
    if (!theirs[slot]) continue;
    options.push_back({"robber", Move(*theirs[slot], from, to), judge.Gain(to, *theirs[slot]), true});
    options.back().payload.Set("stolenFrom", slot);
  }
  return options;
}

std::optional<Json> CardTable::Suggestion(const Option& option) const {
  if (pending_) return std::nullopt;
  Json item = option.payload;
  item.Set("type", "suggestion");
  if (ReadCard(item["card"]).value == CardValue::Robber) {
    const CardJudge judge(slots_[Turn()], slots_[Other(Turn())]);
    item.Set("robberValue", CardJson(judge.BestSteal(item["to"].AsInt()).card));
  }
  return item;
}

// A good bot clears a bank in which nothing helps it.
double CardTable::PlayBotExtra() {
  if (!CanDetonate()) return 0;
  if (!plan_.botTakes.empty()) {
    if (plan_.botTakes.front() != Arrangement::Detonate) return 0;
    TakeFirst(plan_.botTakes);
  } else {
    const auto helps = [](const Option& option) { return option.worth > 0; };
    if (SeatAt(Turn()).bot != BotStyle::Good || std::ranges::any_of(TakeOptions(), helps)) return 0;
  }
  Detonate();
  return DetonationSeconds;
}

}  // namespace server
