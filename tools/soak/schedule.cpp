/*
 * Deals out the games of a soak from one seeded stream. Next either repeats the last plan or takes
 * a room from the queue, which Refill fills with a shuffled round whenever it runs empty.
 */
#include "soak/schedule.h"

#include <algorithm>

namespace soak {

std::vector<int> CardRooms() { return {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 103}; }

std::vector<int> BingoRooms() { return {1000, 1001, 1002, 1003}; }

std::vector<int> AllRooms() {
  std::vector<int> rooms = CardRooms();
  for (const int room : BingoRooms()) rooms.push_back(room);
  return rooms;
}

bool IsBingoRoom(int room) { return std::ranges::count(BingoRooms(), room) > 0; }

Schedule::Schedule(uint64_t seed, std::vector<int> rooms) : random_(seed), rooms_(std::move(rooms)) {}

GamePlan Schedule::Next() {
  if (last_ && Below(4) < PlayAgainInFour) {
    last_->isPlayAgain = true;
    return *last_;
  }
  // Braced initializers run in order, so the room is drawn before the bet; swapping them would
  // change every seed's games.
  last_ = GamePlan{.room = TakeRoom(), .betSteps = static_cast<int>(Below(MostBetSteps + 1))};
  return *last_;
}

int Schedule::TakeRoom() {
  if (due_.empty()) Refill();
  const int room = due_.front();
  due_.pop_front();
  // From round 7 on, a drawn 7 is played as 8, so a round holding both visits 8 twice.
  return room == GivingWayRoom && rounds_ >= SuccessorRound ? SuccessorRoom : room;
}

// A Fisher-Yates shuffle on the soak's own stream, the same on every machine.
void Schedule::Refill() {
  std::vector<int> round = rooms_;
  for (size_t i = round.size(); i > 1; --i) std::swap(round[i - 1], round[Below(i)]);
  if (++rounds_ < SuccessorRound && std::ranges::count(round, GivingWayRoom) > 0)
    std::erase(round, SuccessorRoom);
  due_.assign(round.begin(), round.end());
}

}  // namespace soak
