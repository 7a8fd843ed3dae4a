#include <sstream>

#include "server/direct_network.h"
#include "soak/schedule.h"
#include "soak/soak.h"
#include "support/journey.h"

namespace {
using namespace support;
using soak::GamePlan;
using soak::Schedule;
using testing::HasSubstr;

// The room that gives way to its successor is played in the first rounds, and the successor after them.
TEST(SoakSchedule, VisitsEveryRoomOnceARoundAndTheSuccessorOnlyLater) {
  const std::vector<int> rooms = soak::AllRooms();
  std::vector<int> early = rooms;
  std::erase(early, soak::SuccessorRoom);
  std::vector<int> late = rooms;
  std::erase(late, soak::GivingWayRoom);
  late.push_back(soak::SuccessorRoom);
  std::ranges::sort(late);

  for (const uint64_t seed : {1, 2, 3, 4}) {
    Schedule schedule(seed, rooms);
    const auto round = [&](size_t size) {
      std::vector<int> played;
      while (played.size() < size) {
        const GamePlan plan = schedule.Next();
        EXPECT_LE(plan.betSteps, Schedule::MostBetSteps);
        if (!plan.isPlayAgain) played.push_back(plan.room);
      }
      std::ranges::sort(played);
      return played;
    };
    for (int first = 1; first < Schedule::SuccessorRound; ++first)
      EXPECT_EQ(round(early.size()), early) << seed;
    EXPECT_EQ(round(rooms.size()), late) << "seed " << seed;
  }
}

TEST(SoakSchedule, TheSameSeedMakesTheSamePlans) {
  Schedule first(7, soak::AllRooms());
  Schedule second(7, soak::AllRooms());
  Schedule other(8, soak::AllRooms());
  int differences = 0;
  for (int game = 0; game < 50; ++game) {
    const GamePlan plan = first.Next();
    const GamePlan again = second.Next();
    const GamePlan elsewhere = other.Next();
    EXPECT_EQ(std::tie(plan.room, plan.betSteps, plan.isPlayAgain),
              std::tie(again.room, again.betSteps, again.isPlayAgain));
    differences += plan.room != elsewhere.room;
  }
  EXPECT_GT(differences, 10);
}

struct Tampering {
  int room;
  std::string type;
  std::string list;
};

class SoakFindsADifference : public testing::TestWithParam<Tampering> {};

// The client is told the opening bank or tray in reverse, and the soak must see it at the first turn.
TEST_P(SoakFindsADifference, InTheTableAndReportsTheSeedAndTheLastCommands) {
  const Tampering tampering = GetParam();
  TemporaryFolder folder;
  soak::Soak run({.games = 2, .seed = 5, .rooms = {tampering.room}, .dataFolder = folder.Path()});
  const auto reverse = [tampering](Json& reply) {
    std::vector<Json> items = reply.ItemsOrNone("events");
    for (Json& item : items) {
      Json event = item["event"];
      if (event["type"].AsString() != tampering.type) continue;
      std::vector<Json> list = event[tampering.list].Items();
      std::ranges::reverse(list);
      event.Set(tampering.list, Json::Array(list));
      item.Set("event", event);
    }
    if (!items.empty()) reply.Set("events", Json::Array(items));
  };
  run.Player().Network().Script("gameEvent", server::Fault::EditJson(reverse), server::DirectNetwork::Always);

  std::ostringstream report;
  const soak::Figures figures = run.Run(report);
  EXPECT_EQ(figures.failures, 1);
  EXPECT_EQ(figures.games, 0);
  EXPECT_THAT(report.str(), HasSubstr("game 1 of 2 failed, seed 5"));
  EXPECT_THAT(report.str(), HasSubstr("the table differs"));
  EXPECT_THAT(report.str(), HasSubstr("last commands: "));
}

INSTANTIATE_TEST_SUITE_P(BothGames, SoakFindsADifference,
                         testing::Values(Tampering{1, "start", "cards"},
                                         Tampering{1000, "bingostart", "balls"}));

}  // namespace
