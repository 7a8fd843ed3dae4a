/*
 * Draws random prizes and books them to an account. FillChest and ChipsPrize only describe prizes;
 * no balance changes until CreditPrizes reads such an array back, so types and keys must agree on
 * both sides. Album cards and wheel prizes share one weighted draw.
 */
#include "server/games/prizes.h"

namespace server {
namespace {

constexpr int MostStars = 3;

Json Prize(const char* type, int number, Chips reward) {
  return Json::Object({{"type", type}, {"number", number}, {"reward", reward}});
}

// The index of an entry, each as likely as its weight.
int DrawWeighted(RandomSource& random, const std::vector<int>& weights) {
  int total = 0;
  for (const int weight : weights) total += weight;
  int index = 0;
  // Walks the weights until the roll falls inside one: with {3, 1}, rolls 0 to 2 give index 0 and
  // roll 3 gives index 1. The list must not be empty, or at() throws.
  for (int roll = random.Int(0, total); roll >= weights.at(index); ++index) roll -= weights[index];
  return index;
}

// More stars make a card rarer. A missing card is favoured, so that every album fills in the end.
int DrawAlbumCard(RandomSource& random, const Room& room, const std::set<int>& owned) {
  std::vector<int> weights;
  for (int card = 0; card < std::ssize(room.albumStars); ++card) {
    const int commonness = std::max(1, MostStars + 1 - room.albumStars[card]);
    // A missing three-star card weighs 1 * 3 = 3, as much as an owned one-star card.
    weights.push_back(commonness * (owned.contains(card) ? 1 : 3));
  }
  return DrawWeighted(random, weights);
}

}  // namespace

Json ChipsPrize(Chips amount) { return Json::Array({Prize("chips", 0, amount)}); }

Json FillChest(RandomSource& random, const Ticket& ticket, const std::set<int>& ownedCards) {
  const Room& room = *ticket.room;
  const Chips unit = ticket.Stake() / 20;

  Json prizes = Json::Array();
  // Without an album there is no card to win, so the chips are certain and the chest is never
  // empty.
  if (room.albumStars.empty() || random.Chance(0.6)) prizes.Add(Prize("chips", 0, unit * random.Int(1, 5)));
  if (random.Chance(0.5)) prizes.Add(Prize("boosts", random.Int(1, 3), 0));
  if (!room.albumStars.empty()) {
    const int card = DrawAlbumCard(random, room, ownedCards);
    prizes.Add(Prize("cards", card, unit * room.albumStars[card]));
  }
  return prizes;
}

void CreditPrizes(Account& account, const Room& room, const Json& prizes) {
  for (const Json& prize : prizes.Items()) {
    account.balance += prize.Int64Or("reward");
    if (prize.StringOr("type") == "boosts") account.boosts += prize.IntOr("number");
    if (prize.StringOr("type") != "cards") continue;

    std::set<int>& album = account.rooms[room.number].album;
    const bool isNew = album.insert(prize.IntOr("number")).second;
    // A duplicate card still pays its own reward, but isNew keeps a full album from paying its
    // prize again.
    if (isNew && album.size() == room.albumStars.size()) account.balance += room.albumPrize;
  }
}

Chips DrawGamePrize(RandomSource& random, const Room& room) {
  if (room.wheel.empty()) return room.payout;
  std::vector<int> odds;
  for (const Room::WheelPrize& prize : room.wheel) odds.push_back(prize.odds);
  return room.wheel[DrawWeighted(random, odds)].amount;
}

}  // namespace server
