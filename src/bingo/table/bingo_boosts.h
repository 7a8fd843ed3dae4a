// One side's boost bar at the table. The server fills it; the player's button spends a boost.
#pragma once

#include <string>

#include "bingo/table/bingo_square.h"
#include "bingo/table/boost_bar.h"
#include "core/events/game_events.h"

namespace bingo {

namespace BoostTypes {
inline constexpr char Chips[] = "chips";
inline constexpr char Chests[] = "chests";
inline constexpr char Marks[] = "marks";
}  // namespace BoostTypes

class BingoBoosts : public BoostBar {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void ChangeBoostProgress(const BingoBoostInfo& info);
  void ButtonClicked();
  Routine MarkCells(BingoSquares squares);
  void Reset();
  // Where a ball that fits no open square goes: the next empty step, or the bar itself when it is full.
  Ref<Node> EmptyCheckbox() const;

  std::vector<Ref<Node>> BoostCheckboxes;
  Ref<Node> Chip;
  Ref<Node> Chest;
  bool IsBoostCallMade = false;
  // Between the player's take and its record the turn flag is still set, but the server would refuse a boost.
  bool IsMoveUnderWay = false;
  // The mirror of that: from the press until the reply and the boost's record have both come, no ball may be
  // taken, since the server may end the game on the boost and never take the move.
  bool IsBoostUnderWay() const { return isReplyAwaited_ || isRecordAwaited_; }
  // The table has played the player's own boost record.
  void BoostPlayed() { isRecordAwaited_ = false; }

 private:
  Routine ShowButton(std::string boostType, int count);
  void BoostCallback(const std::string& status, const std::string& text);

  Running showingButton_;
  int reportsHeard_ = 0;
  bool isReplyAwaited_ = false;
  bool isRecordAwaited_ = false;
};

}  // namespace bingo
