#include <sstream>

#include "server/direct_network.h"
#include "soak/faults.h"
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

// A stream that is off for a while draws all the same, so the faults after it are those of a run that had
// them all along; and about one request in `OneIn` is troubled, never a bundle from the bucket.
TEST(SoakFaults, StayInStepWhileOffAndLeaveTheBucketAlone) {
  const server::Request move = server::Request::For("/gameMove?user=1");
  const server::Request bundle = server::Request::For("/bucket/AssetBundles/lobby.zip");
  soak::Faults always(9);
  soak::Faults later(9);
  always.SetOn(true);
  for (int request = 0; request < 500; ++request) {
    always.Next(move);
    EXPECT_EQ(later.Next(move).kind, server::Fault::Kind::None);
  }
  EXPECT_EQ(later.Count(), 0);
  later.SetOn(true);
  int bundleFaults = 0;
  for (int request = 0; request < 2000; ++request) {
    const server::Fault expected = always.Next(move);
    const server::Fault fault = later.Next(move);
    EXPECT_EQ(std::tie(fault.kind, fault.delay), std::tie(expected.kind, expected.delay)) << request;
    for (soak::Faults* faults : {&always, &later}) {
      const server::Fault fault = faults->Next(bundle);
      bundleFaults += fault.kind != server::Fault::Kind::None || fault.delay > 0;
    }
  }
  EXPECT_EQ(bundleFaults, 0);
  EXPECT_NEAR(later.Count(), 2000 / soak::Faults::OneIn, 30);
  EXPECT_EQ(later.CountByKind().size(), 6);
}

// With faults, the seed still picks the same rooms, and the faults are counted in the figures.
TEST(SoakFaults, LeaveTheGamesOfTheSeedAsTheyWere) {
  const auto play = [](bool hasFaults) {
    TemporaryFolder folder;
    soak::Soak run({.games = 3, .seed = 21, .dataFolder = folder.Path(), .hasFaults = hasFaults});
    std::ostringstream report;
    const soak::Figures figures = run.Run(report);
    EXPECT_EQ(figures.failures, 0) << report.str();
    return figures;
  };
  const soak::Figures plain = play(false);
  const soak::Figures troubled = play(true);
  EXPECT_EQ(plain.faults, 0);
  EXPECT_GT(troubled.faults, 0);
  EXPECT_EQ(troubled.gamesByRoom, plain.gamesByRoom);
  EXPECT_THAT(soak::FiguresLine(troubled),
              HasSubstr(fmt::format("3 games, {} faults, 0 failures", troubled.faults)));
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
