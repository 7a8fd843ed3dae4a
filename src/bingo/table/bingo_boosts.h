// One side's boost bar at the table. The server fills it; the player's button spends a boost.
#pragma once

#include <string>

#include "bingo/table/bingo_square.h"
#include "bingo/table/boost_bar.h"
#include "core/events/game_events.h"
#include "core/events/game_events_manager.h"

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
  // The mirror of that: from the press until it is known whether the boost fired, and if it did until its
  // record has been played, no ball may be taken, since the server may end the game on the boost and never
  // take the move.
  bool IsBoostUnderWay() const { return isReplyAwaited_ || isRecordAwaited_; }
  // The table has played the player's own boost record.
  void BoostPlayed() { isRecordAwaited_ = false; }

  // The table's records, in which the bar looks for its boost's. May be empty.
  Ref<GameEventsManager> Stream;

 private:
  Routine ShowButton(std::string boostType, int count);
  void BoostCallback(const std::string& status, const std::string& text);
  void BoostGivenUp();
  void AwaitStream();
  void StreamHeard();
  bool IsOwnBoostWaiting() const;

  Running showingButton_;
  int reportsHeard_ = 0;
  bool isReplyAwaited_ = false;
  bool isRecordAwaited_ = false;
  // Answers of the stream still to hear before a record that has not come will not come.
  int answersToHear_ = 0;
};

}  // namespace bingo
