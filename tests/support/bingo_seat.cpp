/*
 * Prepares a Bingo round with known numbers, opens its table in a client and compares what the
 * table shows with the server's view. The cards and the filler balls all come from NumberAt with
 * different starting numbers, which keeps them apart. The functions that read the table look it up
 * in the current client's scene, so with several clients the right one must be made current first.
 */
#include "support/bingo_seat.h"

#include "bingo/table/ball.h"
#include "core/events/table_state.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/play.h"
#include "server/services.h"

namespace support {
namespace {

using namespace bingo;

int NumberAt(int square, int firstOfColumn) {
  // Squares run down one column after another. With 1 as the first number, square 7 is row 2 of
  // column 1 and holds 15 + 1 + 2 = 18.
  return square / BingoSide * NumbersPerColumn + firstOfColumn + square % BingoSide;
}

server::BingoCard CardFrom(int firstOfColumn) {
  server::BingoCard card;
  for (int square = 0; square < BingoSquareCount; ++square)
    card.numbers[square] = NumberAt(square, firstOfColumn);
  return card;
}

void ExpectCard(const BingoSquares& shown, const server::BingoCard& card) {
  for (int square = 0; square < BingoSquareCount; ++square) {
    EXPECT_EQ(shown[square]->Value(), card.numbers[square]) << "square " << square;
    EXPECT_EQ(shown[square]->Mark->IsActive(), card.marks[square]) << "square " << square;
  }
}

}  // namespace

server::Arrangement KnownBingoRound(std::vector<int> balls) {
  // Starting at 11 gives 11 to 15, 26 to 30 and so on, which are on neither card. A filler that
  // the caller already listed is skipped, so this loop adds no ball twice.
  for (int drawn = 0; drawn < BingoSquareCount; ++drawn) {
    const int blank = NumberAt(drawn, 11);
    if (std::ranges::count(balls, blank) == 0) balls.push_back(blank);
  }
  server::Arrangement round;
  round.isPlayerFirst = true;
  round.bot = server::BotStyle::Idle;
  round.playerCard = CardFrom(1);
  round.opponentCard = CardFrom(6);
  round.balls = std::move(balls);
  return round;
}

void OpenBingoTable(Driver& client, int room) {
  // Must come first, as the preferences and the player's state below are reached through statics.
  client.MakeCurrent();
  Preferences::SetInt(PlayerPrefsNames::RoomNumber, room);
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  Preferences::SetInt(PlayerPrefsNames::BetMultiplier, 1);
  TableState::Current().PlayerLevelWhenEnteredTheRoom = std::to_string(PlayerStats::Current().Level);
  Stage::Load(Scenes::BingoGame);
  client.Step();
  client.UntilScene("BingoGame");
}

void UntilBingoTurn(Driver& client) {
  client.Until([&] { return CanTakeBall(client); }, "the player's turn");
}

Ref<BingoGameLogic> BingoTable() { return Find<BingoGameLogic>("Canvas"); }

std::vector<int> BingoTray() {
  std::vector<int> numbers;
  for (int slot = 0; slot < std::ssize(BingoTable()->CenterSlots); ++slot) {
    const Ref<Ball> ball = BingoTable()->BallInSlot(slot);
    numbers.push_back(ball ? ball->Value : 0);
  }
  return numbers;
}

void ExpectBingoTableAsOnServer(Driver& client) {
  client.MakeCurrent();
  // value() throws if the server has no table for this player.
  const server::TableView view = client.Services().FindTable(PlayerStats::Id()).value();
  ExpectCard(BingoTable()->PlayerSquares, view.myCard);
  ExpectCard(BingoTable()->OpponentSquares, view.opponentCard);
  if (view.isOver) return;
  EXPECT_EQ(BingoTray(), view.tray);
}

}  // namespace support
