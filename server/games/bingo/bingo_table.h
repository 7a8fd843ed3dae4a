// Two-player Bingo: the sides take balls from a tray of five until one has a line.
#pragma once

#include <set>

#include "server/games/table.h"

namespace server {

class BingoTable : public Table {
 public:
  BingoTable(Backend& backend, TableSetup setup);

  void Boost(Side side) override;

 private:
  struct BoostBar {
    int steps = 0;
    // Settled when the bar fills: "chips", "chests" or "marks", and on how many squares.
    std::string offer;
    int quantity = 0;
    int timesFired = 0;
  };

  Json Deal() override;
  double DealSeconds() const override { return 3.75; }
  std::vector<Option> Options() const override;
  void Play(const std::string& actionName, const Json& payload) override;
  std::optional<Json> Suggestion(const Option& option) const override;
  double PlayBotExtra() override;
  void Describe(Side side, TableView& view) const override;

  bool CanWinNow(Side side) const;
  // Returns the ball, which is none of those in the tray or in `justLeft`.
  int DrawIntoTray(const std::vector<int>& justLeft);
  // Neither taken, nor in the tray or in `justLeft`, nor, with an arranged winner, on the loser's card.
  std::vector<int> BallsInDrum(const std::vector<int>& justLeft) const;
  // Of those, the ones that help an arranged winner while there are any.
  std::vector<int> BallsToDraw(const std::vector<int>& justLeft) const;
  void FillBoostBar(Side side);
  std::string DrawBoostOffer(Side side);
  std::vector<int> DrawBoostSquares(Side side, int count, bool isBare);
  void FireBoost(Side side);
  void PaySquareBonus(Side side, int square);
  void EndIfLine(Side side);
  // When a take leaves too few balls in the drum for the next draw, the round ends on it.
  void EndWithDryDrum(Side lastTaker);

  std::array<BingoCard, 2> cards_;
  std::array<BoostBar, 2> bars_;
  std::vector<int> tray_;
  // The balls that either side took. They are out of the drum for the rest of the round.
  std::set<int> taken_;
};

}  // namespace server
