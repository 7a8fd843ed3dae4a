// The seeded choices of a soak: the room of each game, its bet, and whether it is played again straight away.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

namespace soak {

// Every room of the world: the card rooms, the special rooms and the Bingo rooms.
std::vector<int> AllRooms();
std::vector<int> CardRooms();
std::vector<int> BingoRooms();
bool IsBingoRoom(int room);

// A room that gives way to its successor once completed, and that successor.
inline constexpr int GivingWayRoom = 7;
inline constexpr int SuccessorRoom = 8;

struct GamePlan {
  int room = 1;
  // Taps on the room popup's arrow to the next bet, which comes round again after the highest.
  int betSteps = 0;
  // From the last game's popup, with its room and bet.
  bool isPlayAgain = false;
};

// Rooms come in seeded rounds, each of which holds every room once, so that a short soak already visits many
// and a long one all. The room that gives way has the first rounds to itself; its successor comes from the
// round `SuccessorRound` on, and since the completed room's tile is gone, the room then stands for it.
class Schedule {
 public:
  static constexpr int PlayAgainInFour = 1;
  static constexpr int MostBetSteps = 3;
  static constexpr int SuccessorRound = 7;

  Schedule(uint64_t seed, std::vector<int> rooms);

  GamePlan Next();

 private:
  int TakeRoom();
  void Refill();
  uint64_t Below(uint64_t count) { return random_() % count; }

  std::mt19937_64 random_;
  std::vector<int> rooms_;
  std::deque<int> due_;
  std::optional<GamePlan> last_;
  int rounds_ = 0;
};

}  // namespace soak
