/*
 * Runs one round of two-player Bingo. Play handles a take: it marks the mover's square or fills
 * its boost bar, renews the tray, passes the turn, and announces the take before any bonus or
 * ending. Boosts start in Boost, on request, or in PlayBotExtra, for a bot, and both meet in
 * FireBoost. Bonuses and finished lines go through PaySquareBonus and EndIfLine from either path.
 * An arrangement steers the drawn balls, the boost offers and the ending.
 */
#include "server/games/bingo/bingo_table.h"

#include <algorithm>

#include "server/games/bingo/bingo_card.h"
#include "server/games/prizes.h"

namespace server {
namespace {

constexpr int TraySize = 5;
constexpr int FullBar = 2;
constexpr int BoostsOfABot = 2;
constexpr double ReplaySeconds = 0.5;
constexpr double DrawSeconds = 1.9;
constexpr double BoostSeconds = 2.5;

}  // namespace

BingoTable::BingoTable(Backend& backend, TableSetup setup) : Table(backend, std::move(setup)) {
  // Only the last round's chests are opened. An arranged winner needs numbers that the loser lacks.
  cards_[0] = plan_.playerCard.value_or(DealBingoCard(Random(), IsLastRound()));
  // The argument of value_or is worked out even when a card is arranged, so random numbers are
  // spent on a deal either way.
  cards_[1] = plan_.opponentCard.value_or(
      DealBingoCard(Random(), IsLastRound(), plan_.outcome ? cards_[0] : BingoCard()));
  // An arranged card may come without its free square marked.
  for (BingoCard& card : cards_) card.marks[rules::FreeSquare] = true;
}

Json BingoTable::Deal() {
  while (tray_.size() < TraySize) DrawIntoTray({});

  Json item = Json::Object({{"type", "bingostart"}, {"balls", Json::ArrayOf(tray_)}});
  // The keys are numbered by who is P1, not by side: when side 1 is P1, its card goes out as
  // "board1".
  for (const Side side : {P1(), Other(P1())}) {
    const std::string number = side == P1() ? "1" : "2";
    item.Set("p" + number, SeatAt(side).id);
    item.Set("board" + number, Json::ArrayOf(cards_[side].numbers));
    item.Set("chests" + number, Json::ArrayOf(cards_[side].chests));
    item.Set("coins" + number, Json::ArrayOf(cards_[side].coins));
  }
  return item;
}

std::vector<Option> BingoTable::Options() const {
  // One flag for all the options: a ball in the tray that would complete a line for either side
  // makes the whole choice decisive.
  const bool isDecisive = CanWinNow(0) || CanWinNow(1);
  std::vector<Option> options;
  // Needs a full tray. Play leaves it short only on a take that ends the round.
  for (int slot = 0; slot < TraySize; ++slot) {
    options.push_back({"bingomove", Json::Object({{"ball", tray_[slot]}, {"from", slot}}),
                       WorthOfTake(cards_[Turn()], cards_[Other(Turn())], tray_, slot), isDecisive});
  }
  return options;
}

void BingoTable::Play(const std::string& actionName, const Json& payload) {
  if (actionName != "bingomove") throw Refusal("There is no such action");
  const int from = IndexIn(payload, "from", tray_.size());
  const int ball = tray_[from];
  // The slot and the ball must agree, so a request made for an earlier tray is refused instead of
  // taking whatever lies there now.
  if (payload["ball"].AsInt() != ball) throw Refusal("That ball is not in the tray");

  const Side mover = Turn();
  // Judged before the mark is set. Once the square is marked, SquareFor no longer finds it and the
  // line would go unnoticed.
  const bool isWinning = CompletesLine(cards_[mover], ball);
  const std::optional<int> square = SquareFor(cards_[mover], ball);
  if (square) {
    cards_[mover].marks[*square] = true;
  } else {
    FillBoostBar(mover);
  }

  // A taken ball never comes back; the oldest other ball goes back to the drum, though not into this draw.
  taken_.insert(ball);
  // Two balls must follow each take that does not win, from the drum or the arrangement. One in
  // the drum and none arranged gives 1 < 2, so the round ends. The whole old tray still counts as
  // out of the drum here, as it does in the draws below.
  const bool isDrumDry = !isWinning && std::ssize(BallsInDrum(tray_)) + std::ssize(plan_.balls) < 2;
  Json take = Json::Object({{"ball", ball}, {"from", from}});
  if (isWinning || isDrumDry) {
    tray_.erase(tray_.begin() + from);
  } else {
    // `before` keeps the old tray, so the ball that goes back to the drum cannot return in either
    // draw. The second draw also avoids the first, which is in the tray by then.
    const std::vector<int> before = std::exchange(tray_, TrayAfterTake(tray_, from));
    take.Set("drawnBall", DrawIntoTray(before));
    take.Set("drawnBallSecondary", DrawIntoTray(before));
    PassTurn(Other(mover), Replay(ReplaySeconds) + DrawSeconds);
  }

  // Read after FillBoostBar, so the item shows the step that this take has just added.
  const BoostBar& bar = bars_[mover];
  const Json boostInfo =
      Json::Object({{"boostCount", bar.steps}, {"boostType", bar.offer}, {"quantity", bar.quantity}});
  Json item = Json::Object({{"type", "bingoaction"},
                            {"action", "bingomove"},
                            {"user", SeatAt(mover).id},
                            {"boostInfo", boostInfo},
                            {"payload", std::move(take)}});
  StampTurn(item, isWinning || isDrumDry);
  Announce(item);
  // The bonus announces its own item, so it follows that of the take, and it is paid before a line
  // can end the round.
  if (square) PaySquareBonus(mover, *square);
  EndIfLine(mover);
  if (isDrumDry && !IsOver()) EndWithDryDrum(mover);
}

std::optional<Json> BingoTable::Suggestion(const Option& option) const {
  Json item = option.payload;
  item.Set("type", "bingosuggestion");
  return item;
}

void BingoTable::Describe(Side side, TableView& view) const {
  view.tray = tray_;
  view.myCard = cards_[side];
  view.opponentCard = cards_[Other(side)];
  view.offeredBoost = bars_[side].offer;
}

bool BingoTable::CanWinNow(Side side) const {
  return std::ranges::any_of(tray_, [&](int ball) { return CompletesLine(cards_[side], ball); });
}

int BingoTable::DrawIntoTray(const std::vector<int>& justLeft) {
  const std::optional<int> arranged = TakeFirst(plan_.balls);
  // The random stream is touched only when no arranged ball is left.
  return tray_.emplace_back(arranged ? *arranged : Random().Pick(BallsToDraw(justLeft)));
}

std::vector<int> BingoTable::BallsInDrum(const std::vector<int>& justLeft) const {
  std::vector<int> balls;
  for (int ball = 1; ball <= rules::HighestBall; ++ball) {
    if (!taken_.contains(ball) && std::ranges::count(tray_, ball) + std::ranges::count(justLeft, ball) == 0) {
      balls.push_back(ball);
    }
  }
  if (const std::optional<Side> winner = ArrangedWinner()) {
    // Only numbers still open on the loser's card are held back; one whose square is already
    // marked does it no good and may be drawn.
    std::erase_if(balls, [&](int ball) { return SquareFor(cards_[Other(*winner)], ball).has_value(); });
  }
  return balls;
}

std::vector<int> BingoTable::BallsToDraw(const std::vector<int>& justLeft) const {
  const std::vector<int> balls = BallsInDrum(justLeft);
  const std::optional<Side> winner = ArrangedWinner();
  if (!winner) return balls;
  std::vector<int> helpful = balls;
  std::erase_if(helpful, [&](int ball) { return !SquareFor(cards_[*winner], ball); });
  // When nothing in the drum helps the winner, any ball in it will do, so the list is empty only
  // if the drum is.
  return helpful.empty() ? balls : helpful;
}

void BingoTable::FillBoostBar(Side side) {
  BoostBar& bar = bars_[side];
  // The first ball without a square brings the bar to 1 and returns; the second brings it to 2 and
  // settles the offer. A full bar stops at the left test and keeps the offer it has.
  if (bar.steps == FullBar || ++bar.steps < FullBar) return;
  bar.offer = DrawBoostOffer(side);
  bar.quantity = Random().Int(2, 4);
}

std::string BingoTable::DrawBoostOffer(Side side) {
  if (side == 0 && !plan_.boosts.empty()) return *TakeFirst(plan_.boosts);

  std::vector<std::string> offers = {"chips"};
  if (IsLastRound()) offers.emplace_back("chests");
  // Entered twice, "marks" is two of the four entries in a last round and two of three before it.
  // A side arranged to lose does not draw it, since the marks could complete a line.
  if (ArrangedWinner() != Other(side)) offers.insert(offers.end(), 2, "marks");
  return Random().Pick(offers);
}

void BingoTable::Boost(Side side) {
  // Every boost request of a round reads the same, so one that finds the bar used is a repeat.
  const BoostBar& bar = bars_[side];
  // A bar that is not full counts as a repeat only after an earlier boost, and then nothing is
  // spent. Before the first boost the same request reaches the refusal below.
  if (IsOver() || (bar.steps < FullBar && bar.timesFired > 0)) return;
  if (!IsRunning() || side != Turn()) throw Refusal("It is not your turn");
  if (bar.steps < FullBar) throw Refusal("The boost bar is not full");
  Account& account = backend_.accounts.Edit(SeatAt(side).id);
  if (account.boosts < 1) throw Refusal("No boosts are left");

  // Spent only after all the checks, so a refused request costs no boost.
  --account.boosts;
  FireBoost(side);
  Advise();
}

// The client does not show a bot's boost while its winning ball lies in the tray.
double BingoTable::PlayBotExtra() {
  const BoostBar& bar = bars_[Turn()];
  const bool canWin = CanWinNow(Turn());
  if (SeatAt(Turn()).bot != BotStyle::Good || bar.steps < FullBar || bar.timesFired >= BoostsOfABot ||
      canWin) {
    return 0;
  }
  FireBoost(Turn());
  return BoostSeconds;
}

// Draws as many as there are, so that an arrangement leaves the random stream as it was.
std::vector<int> BingoTable::DrawBoostSquares(Side side, int count, bool isBare) {
  std::vector<int> squares = DrawOpenSquares(Random(), cards_[side], rules::BingoSquareCount, isBare);
  if (side == 0) {
    // Moves the arranged squares to the front and keeps the random order otherwise. If 9, 4, 17, 2
    // are drawn and 17 is arranged, the order becomes 17, 9, 4, 2, and a count of 2 keeps 17 and
    // 9.
    std::stable_partition(squares.begin(), squares.end(),
                          [this](int square) { return std::ranges::count(plan_.boostSquares, square) > 0; });
  }
  if (std::ssize(squares) > count) squares.resize(count);
  return squares;
}

void BingoTable::FireBoost(Side side) {
  // Empties the bar but carries the count of boosts on, which Boost and PlayBotExtra both rely on.
  // The old offer and quantity live on in the local copy.
  const BoostBar bar = std::exchange(bars_[side], {.timesFired = bars_[side].timesFired + 1});
  BingoCard& card = cards_[side];
  const bool isMarks = bar.offer == "marks";
  // Chips and chests fall only on bare squares, so none lands on another bonus. Marks may cover a
  // bonus, which is then paid below.
  const std::vector<int> squares = DrawBoostSquares(side, bar.quantity, !isMarks);

  rules::BingoMarks& changed = isMarks ? card.marks : bar.offer == "chests" ? card.chests : card.coins;
  for (const int square : squares) changed[square] = true;
  // The quantity sent is the number of squares found, which is less than the bar's when too few
  // are open.
  Announce(Json::Object({{"type", "bingoboost"},
                         {"user", SeatAt(side).id},
                         {"boostType", bar.offer},
                         {"quantity", squares.size()},
                         {"squares", Json::ArrayOf(squares)}}));
  if (!isMarks) return;

  for (const int square : squares) PaySquareBonus(side, square);
  EndIfLine(side);
}

void BingoTable::PaySquareBonus(Side side, int square) {
  // Reading a bonus also clears it, so a square pays once.
  const bool isChest = std::exchange(cards_[side].chests[square], false);
  const bool isChip = std::exchange(cards_[side].coins[square], false);
  if (!isChest && !isChip) return;

  // With a stake of 1,000, a draw of 3 pays 1,000 / 20 * 3 = 150 chips.
  const Json prizes = isChest ? WinChest(side) : ChipsPrize(TicketOf(side).Stake() / 20 * Random().Int(1, 4));
  if (!isChest) WinPrizes(side, prizes);
  Announce(Json::Object({{"type", "bingosquarebonus"},
                         {"user", SeatAt(side).id},
                         {"bonusType", isChest ? "chest" : "chip"},
                         {"square", square},
                         {"data", prizes}}));
}

// The side with more marks wins, the one that took the last ball on a tie; an arranged winner wins anyway.
void BingoTable::EndWithDryDrum(Side lastTaker) {
  const auto marks = [this](Side side) { return std::ranges::count(cards_[side].marks, true); };
  const Side winner =
      ArrangedWinner().value_or(marks(Other(lastTaker)) > marks(lastTaker) ? Other(lastTaker) : lastTaker);
  // The result is told from P1's side, 1 for a win and -1 for a loss, and the line is empty
  // because nobody completed one.
  EndRound(winner, Json::Object({{"type", "bingoGameEnded"}}),
           Json::Object({{"result", winner == P1() ? 1 : -1}, {"line", Json::Array()}}));
}

// Does nothing without a complete line, so it can follow any change of marks.
void BingoTable::EndIfLine(Side side) {
  const std::optional<rules::BingoLine> line = rules::CompletedLine(cards_[side].marks);
  if (!line) return;
  EndRound(side, Json::Object({{"type", "bingoGameEnded"}}),
           Json::Object({{"result", side == P1() ? 1 : -1}, {"line", Json::ArrayOf(*line)}}));
}

}  // namespace server
