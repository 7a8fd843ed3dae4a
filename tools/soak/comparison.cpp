/*
 * Reads the cards, balls, marks and account figures that the running client holds and sets them
 * against the server's own record. Each comparison starts an empty list and hands it down to
 * Expect, which adds a line for each mismatch, so an empty answer means that both sides agree.
 * Client values are looked up by node name at the moment of the call, so the table in question has
 * to be on screen. A missing Bingo table is itself reported as a difference, while a missing card
 * node reads as an empty slot.
 */
#include "soak/comparison.h"

#include <algorithm>
#include <set>

#include "bingo/album/room_album.h"
#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_logic.h"
#include "cards/table/card.h"
#include "core/session/player_stats.h"

namespace soak {

using namespace drive;

namespace {

// Turns a slot into text such as "5/2", value then shape, so that an empty slot compares as "none"
// and prints in the same message as a card.
std::string Describe(const std::optional<rules::CardFullValue>& card) {
  return card ? fmt::format("{}/{}", card->value, static_cast<int>(card->shape)) : "none";
}

// Both sides need to be comparable with each other and printable by fmt, which is why callers turn
// cards and lists into text first.
template <class Shown, class Kept>
void Expect(Differences& differences, const std::string& what, const Shown& shown, const Kept& kept) {
  if (shown != kept)
    differences.push_back(fmt::format("{}: the client shows {}, the server has {}", what, shown, kept));
}

// Joins row and slot into a node name, so "Center" and 0 look for "Center0". A missing node and a
// node without a card both come back as nullopt.
std::optional<rules::CardFullValue> CardIn(std::string_view row, int slot) {
  const Ref<Node> node = Find(fmt::format("{}{}", row, slot));
  const Ref<cards::Card> card = node ? node->GetBelow<cards::Card>() : Ref<cards::Card>();
  return card ? std::optional(card->FullValue()) : std::nullopt;
}

// Places cards by their own actualPosition, not by their order under the node. Positions outside
// the slots are skipped, since they would write past the array, and slots that no card claims stay
// empty.
server::CardSlots OpponentCards() {
  server::CardSlots slots;
  const Ref<Node> history = Find("OpponentHistory");
  if (!history) return slots;
  for (const Ref<cards::Card>& card : history->GetAllBelow<cards::Card>()) {
    if (card->actualPosition >= 0 && card->actualPosition < std::ssize(slots))
      slots[card->actualPosition] = card->FullValue();
  }
  return slots;
}

// Runs over the length of `shown`, so `kept` must be at least as long.
void CompareSlots(Differences& differences, const std::string& what,
                  const std::vector<std::optional<rules::CardFullValue>>& shown,
                  const std::vector<std::optional<rules::CardFullValue>>& kept) {
  for (size_t slot = 0; slot < shown.size(); ++slot) {
    Expect(differences, fmt::format("{} {}", what, slot), Describe(shown[slot]), Describe(kept[slot]));
  }
}

template <size_t Size>
std::vector<std::optional<rules::CardFullValue>> ListOf(
    const std::array<std::optional<rules::CardFullValue>, Size>& slots) {
  return {slots.begin(), slots.end()};
}

void CompareBingoCard(Differences& differences, const std::string& whose, const bingo::BingoSquares& shown,
                      const server::BingoCard& kept) {
  // Unequal sizes end the comparison with a single line, because the loop below uses one index for
  // both sides.
  if (shown.size() != kept.numbers.size()) {
    Expect(differences, whose + " squares", shown.size(), kept.numbers.size());
    return;
  }
  for (size_t square = 0; square < shown.size(); ++square) {
    const std::string what = fmt::format("{} square {}", whose, square);
    Expect(differences, what, shown[square]->Value(), kept.numbers[square]);
    Expect(differences, what + " marked", shown[square]->Mark->IsActive(),
           static_cast<bool>(kept.marks[square]));
  }
}

// A set sorts the cards and drops duplicates, so {3, 1, 3} becomes 1,3 and neither order nor
// repeats count as a difference.
std::set<int> Shown(const std::vector<int>& cards) { return {cards.begin(), cards.end()}; }

}  // namespace

Differences CompareCardTable(const server::TableView& view) {
  Differences differences;
  std::vector<std::optional<rules::CardFullValue>> bank, hands;
  for (int slot = 0; slot < std::ssize(view.bank); ++slot) bank.push_back(CardIn("Center", slot));
  for (int slot = 0; slot < std::ssize(view.myCards); ++slot) hands.push_back(CardIn("Right", slot));
  CompareSlots(differences, "player's slot", hands, ListOf(view.myCards));
  if (view.isOver) return differences;
  CompareSlots(differences, "bank slot", bank, ListOf(view.bank));
  CompareSlots(differences, "opponent's slot", ListOf(OpponentCards()), ListOf(view.opponentCards));
  return differences;
}

Differences CompareBingoTable(const server::TableView& view) {
  Differences differences;
  const Ref<bingo::BingoGameLogic> table = Find<bingo::BingoGameLogic>("Canvas");
  if (!table) return {"no Bingo table is showing"};
  CompareBingoCard(differences, "player's", table->PlayerSquares, view.myCard);
  CompareBingoCard(differences, "opponent's", table->OpponentSquares, view.opponentCard);
  if (view.isOver) return differences;
  std::vector<int> tray;
  for (int slot = 0; slot < std::ssize(table->CenterSlots); ++slot) {
    const Ref<bingo::Ball> ball = table->BallInSlot(slot);
    // An empty slot is written as 0 to keep the later balls in their places: balls 12 and 40 with
    // a gap between them read "12 0 40". The whole tray is then compared as one text and gives at
    // most one difference.
    tray.push_back(ball ? ball->Value : 0);
  }
  Expect(differences, "tray", fmt::format("{}", fmt::join(tray, " ")),
         fmt::format("{}", fmt::join(view.tray, " ")));
  return differences;
}

Differences CompareBoostBar(const server::TableView& view) {
  Differences differences;
  const Ref<bingo::BingoGameLogic> table = Find<bingo::BingoGameLogic>("Canvas");
  if (!table) return {"no Bingo table is showing"};
  // Only whether a boost is on offer is compared, not which one.
  const bool isOffered = table->PlayerBoosts->BoostActivationProgress >= bingo::BoostBar::FullBar;
  Expect(differences, "a boost on offer", isOffered, !view.offeredBoost.empty());
  return differences;
}

Differences CompareAccount(const server::Account& account, const std::vector<int>& albumRooms) {
  Differences differences;
  Expect(differences, "balance", static_cast<int64_t>(core::PlayerStats::Current().Balance), account.balance);
  Expect(differences, "boosts", core::PlayerStats::BingoBoosts(), account.boosts);
  for (const int room : albumRooms) {
    const std::set<int> kept = account.Room(room).album;
    Expect(differences, fmt::format("album of room {}", room),
           fmt::format("{}", fmt::join(Shown(bingo::RoomAlbum::StoredCards(room)), ",")),
           fmt::format("{}", fmt::join(kept, ",")));
  }
  return differences;
}

}  // namespace soak
