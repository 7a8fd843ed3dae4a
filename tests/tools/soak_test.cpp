#include <fstream>
#include <sstream>

#include "core/net/http_request_helper.h"
#include "platform/io/preference_store.h"
#include "platform/io/program.h"
#include "server/direct_network.h"
#include "soak/damage.h"
#include "soak/faults.h"
#include "soak/jobs.h"
#include "soak/mishaps.h"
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
  EXPECT_NEAR(later.Count(), 2000.0 / soak::Faults::OneIn, 30);
  EXPECT_EQ(later.CountByKind().size(), 7);
}

// Mishaps come at the same moments of the world's clock for the same seed, never while off, and in every
// kind.
TEST(SoakMishaps, ComeAtSeededMomentsOnlyWhileOn) {
  soak::Mishaps first(3);
  soak::Mishaps second(3);
  first.Start(0);
  second.Start(0);
  EXPECT_FALSE(first.Due(100 * soak::Mishaps::MeanGap));
  first.SetOn(true);
  second.SetOn(true);
  int count = 0;
  for (double now = 0; now < 300 * soak::Mishaps::MeanGap; now += 10) {
    const std::optional<soak::Mishap> mishap = first.Due(now);
    const std::optional<soak::Mishap> again = second.Due(now);
    ASSERT_EQ(mishap.has_value(), again.has_value()) << now;
    if (!mishap) continue;
    ++count;
    EXPECT_EQ(std::tie(mishap->kind, mishap->seconds), std::tie(again->kind, again->seconds));
    if (mishap->kind == soak::MishapKind::Outage) {
      EXPECT_GE(mishap->seconds, soak::Mishaps::LeastOutage);
      EXPECT_LE(mishap->seconds, soak::Mishaps::MostOutage);
    }
  }
  EXPECT_NEAR(count, 300, 50);
  EXPECT_EQ(first.CountByKind().size(), 5u);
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

// A client that forgot to mask its secrets and wrote the access token into its log is caught at once.
TEST(SoakFindsAToken, InALogLine) {
  TemporaryFolder folder;
  soak::Soak run({.games = 2, .seed = 5, .rooms = {1}, .dataFolder = folder.Path()});
  const auto leak = [](server::Reply&) {
    platform::EngineLog::SetFilter({});
    platform::EngineLog::Info("polling with " + core::HttpRequestHelper::AccessToken());
  };
  run.Player().Network().Script("gameEvent", server::Fault::Edit(leak));

  std::ostringstream report;
  const soak::Figures figures = run.Run(report);
  EXPECT_EQ(figures.failures, 1);
  EXPECT_EQ(figures.games, 0);
  EXPECT_THAT(report.str(), HasSubstr("a token in a log\n  polling with "));
}

INSTANTIATE_TEST_SUITE_P(BothGames, SoakFindsADifference,
                         testing::Values(Tampering{1, "start", "cards"},
                                         Tampering{1000, "bingostart", "balls"}));

// Each seed changes exactly one value in one of the four ways, and leaves the rest of the document alone.
TEST(SoakDamage, ChangesOneValueOfADocumentAtATime) {
  const Json original = Json::Parse(
      R"({"status":"ok","events":[{"offset":3,"event":{"type":"start","cards":[2,14,15]}}],"serverTime":1.5})");
  std::map<std::string, int> byKind;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Json damaged = original;
    platform::RandomSource random(seed);
    const std::string what = soak::DamageJson(damaged, random);
    ASSERT_NE(damaged, original) << what;
    for (const char* kind : {"missing", "of the wrong kind", "huge", "negative"})
      byKind[kind] += what.ends_with(kind);
    // What is left of the document around the damage: all members but one of the top level are untouched.
    int changed = 0;
    for (const auto& [key, value] : original.Members()) changed += !damaged.Has(key) || damaged[key] != value;
    EXPECT_EQ(changed, 1) << what;
  }
  for (const auto& [kind, count] : byKind) EXPECT_GT(count, 10) << kind;

  Json empty = Json::Object();
  platform::RandomSource random(1);
  EXPECT_EQ(soak::DamageJson(empty, random), "nothing to damage");
}

// Replies that are not JSON, such as bundles, have a byte changed or are cut short; a text that is JSON has a
// value changed and stays JSON.
TEST(SoakDamage, SpoilsBytesThatAreNotJsonAndKeepsJsonReadable) {
  const std::string bundle = "PK\x03\x04 not a document at all";
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    platform::RandomSource random(seed);
    std::string bytes = bundle;
    soak::DamageText(bytes, random);
    EXPECT_NE(bytes, bundle);
    std::string text = R"([{"name":"bots1","version":3}])";
    soak::DamageText(text, random);
    EXPECT_TRUE(Json::TryParse(text)) << text;
  }
}

// Nothing is damaged while off; once on, every endpoint has its first reply damaged, however seldom the game
// calls it, and a busy one about one reply in `OneIn`.
TEST(SoakDamage, ReachesSeldomEndpointsAndSparesBusyOnes) {
  const server::Request poll = server::Request::For("/gameEvent?user=1");
  soak::Damage damage(4);
  for (int request = 0; request < 100; ++request) EXPECT_FALSE(damage.Next(poll).edit);
  damage.SetOn(true);
  for (const char* seldom : {"/bonus/hourly", "/bucket/Versions/Prod.json", "/geo/geo.json"})
    EXPECT_TRUE(damage.Next(server::Request::For(seldom)).edit) << seldom;
  int damaged = 0;
  for (int request = 0; request < 2400; ++request) damaged += static_cast<bool>(damage.Next(poll).edit);
  EXPECT_NEAR(damaged, 2400.0 / soak::Damage::OneIn, 50);
}

// Between runs of a client, either one stored value or one saved bundle is damaged, never both.
TEST(SoakDamage, DamagesOneStoredValueOrOneBundleBetweenRuns) {
  TemporaryFolder folder;
  const FilePath bundle = folder.Path() / "AssetBundles" / "lobby";
  std::filesystem::create_directories(bundle.parent_path());
  const std::string zip(64, 'z');
  const std::map<std::string, platform::PreferenceStore::Value> stored = {{"Id", std::string("player-1")},
                                                                          {"Chips", int64_t{500}}};
  soak::Damage damage(7);
  int damagedBundles = 0;
  for (int run = 1; run <= 12; ++run) {
    std::ofstream(bundle, std::ios::binary | std::ios::trunc) << zip;
    {
      platform::PreferenceStore store(folder.Path());
      for (const auto& [key, value] : stored) store.Set(key, value);
    }
    damage.DamageStore(folder.Path());
    std::ifstream in(bundle, std::ios::binary);
    const bool isBundleDamaged = std::string(std::istreambuf_iterator<char>(in), {}) != zip;
    const platform::PreferenceStore store(folder.Path());
    const int damagedValues = static_cast<int>(std::ranges::count_if(stored, [&store](const auto& entry) {
      const platform::PreferenceStore::Value* value = store.Find(entry.first);
      return !value || *value != entry.second;
    }));
    EXPECT_EQ(damagedValues + isBundleDamaged, 1) << damage.Latest().back();
    damagedBundles += isBundleDamaged;
    EXPECT_EQ(damage.Count(), run);
  }
  EXPECT_GT(damagedBundles, 0);
  EXPECT_LT(damagedBundles, 12);
}

TEST(SoakDamage, WatchSeesWritesOutsideTheAllowedFolderOnly) {
  TemporaryFolder root;
  const FilePath data = root.Path() / "data";
  std::filesystem::create_directories(data / "AssetBundles");
  std::ofstream(root.Path() / "kept") << "as it was";
  const soak::FolderWatch watch({root.Path()}, {data});
  std::ofstream(data / "AssetBundles" / "lobby") << "inside";
  EXPECT_THAT(watch.Changes(), testing::IsEmpty());

  std::ofstream(root.Path() / "escaped") << "outside";
  std::ofstream(root.Path() / "kept", std::ios::app) << ", and more";
  EXPECT_THAT(watch.Changes(), testing::UnorderedElementsAre(HasSubstr("added: "), HasSubstr("changed: ")));
}

// A damaged run plays the rooms of its seed, counts its damage among the faults and, since the client finds
// its way back each time, ends without a failure.
TEST(SoakDamage, PlaysTheGamesOfTheSeedAndFindsItsWayBack) {
  const auto play = [](bool hasDamage) {
    std::optional<TemporaryFolder> folder;
    if (!hasDamage) folder.emplace();
    soak::Soak run(
        {.games = 3, .seed = 21, .dataFolder = folder ? folder->Path() : FilePath(), .hasDamage = hasDamage});
    std::ostringstream report;
    const soak::Figures figures = run.Run(report);
    EXPECT_EQ(figures.failures, 0) << report.str();
    return figures;
  };
  const soak::Figures plain = play(false);
  const soak::Figures damaged = play(true);
  EXPECT_GT(damaged.faults, 0);
  EXPECT_EQ(damaged.gamesByRoom, plain.gamesByRoom);
}

// The client plays on a copy of the content of its own, and a write there is its doing; a build that packs
// the program's content again meanwhile is not.
TEST(SoakDamage, WatchesTheClientsOwnContentAndNotTheBuilds) {
  TemporaryFolder built;
  std::filesystem::copy(ProgramContentFolder(), built.Path(), std::filesystem::copy_options::recursive);
  const auto play = [&](bool isTheClients) {
    soak::SoakOptions options{.games = 2, .seed = 21, .hasDamage = true, .contentFolder = built.Path()};
    soak::Soak* running = nullptr;
    options.afterEachGame = [&](int game) {
      const FilePath content = isTheClients ? running->Player().GetSettings().contentFolder : built.Path();
      if (game == 1) std::ofstream(content / ".packed") << "packed again";
    };
    soak::Soak run(options);
    running = &run;
    std::ostringstream report;
    const int failures = run.Run(report).failures;
    return std::pair(failures, report.str());
  };
  const auto [buildFailures, buildReport] = play(false);
  EXPECT_EQ(buildFailures, 0) << buildReport;
  const auto [clientFailures, clientReport] = play(true);
  EXPECT_EQ(clientFailures, 1);
  EXPECT_THAT(clientReport, HasSubstr("a write outside the data folder"));
  EXPECT_THAT(clientReport, HasSubstr("changed: "));
}

// A long damaged run, whose replies bring error records in every game, lets them go after each game, so that
// it stays the size of one game.
TEST(SoakDamage, KeepsNoErrorRecordsFromOneGameToTheNext) {
  soak::SoakOptions options{.games = 3, .seed = 21, .hasDamage = true};
  std::vector<size_t> kept;
  soak::Soak* running = nullptr;
  options.afterEachGame = [&](int) {
    kept.push_back(running->Player().Errors().size() + running->Player().EngineErrors().size());
  };
  soak::Soak run(options);
  running = &run;
  std::ostringstream report;
  EXPECT_EQ(run.Run(report).failures, 0) << report.str();
  EXPECT_THAT(kept, testing::ElementsAre(0, 0, 0));
}

// The games are shared out as evenly as they go, on the seed and those after it, and never more jobs than
// games.
TEST(SoakJobs, ShareOutTheGamesAndTheSeeds) {
  struct Case {
    int games;
    int jobs;
    std::vector<int> shares;
  };
  for (const auto& [games, jobs, shares] :
       {Case{10'000, 4, {2500, 2500, 2500, 2500}}, Case{7, 3, {3, 2, 2}}, Case{2, 5, {1, 1}}}) {
    const std::vector<soak::Job> split =
        soak::SplitIntoJobs({.games = games, .seed = 101, .jobs = jobs, .flags = {"--faults"}});
    ASSERT_EQ(split.size(), shares.size()) << games << " in " << jobs;
    for (size_t index = 0; index < split.size(); ++index) {
      EXPECT_EQ(split[index].games, shares[index]);
      EXPECT_EQ(split[index].arguments,
                (std::vector<std::string>{"--games", std::to_string(shares[index]), "--seed",
                                          std::to_string(101 + index), "--faults"}));
    }
  }
}

// Two processes side by side play what their seeds play alone, and their figures add up to both runs'.
TEST(SoakJobs, AddUpToTheRunsOfTheirSeedsAlone) {
  const soak::JobsOptions options{.program = ProgramFolder() / "kestrune-soak", .games = 5, .seed = 31};
  std::ostringstream report;
  soak::Figures together = soak::RunJobs(options, report);
  EXPECT_EQ(together.failures, 0) << report.str();
  EXPECT_THAT(report.str(), HasSubstr("job 1 of 2, seed 31, 3 games"));
  EXPECT_THAT(report.str(), HasSubstr("job 2 of 2, seed 32, 2 games"));

  soak::Figures alone;
  for (const soak::Job& job : soak::SplitIntoJobs(options)) {
    TemporaryFolder folder;
    soak::Soak run({.games = job.games, .seed = job.seed, .dataFolder = folder.Path()});
    std::ostringstream ignored;
    alone += run.Run(ignored);
  }
  EXPECT_GT(together.realSeconds, 0);
  together.realSeconds = alone.realSeconds = 0;
  EXPECT_EQ(soak::FiguresLine(together), soak::FiguresLine(alone));
  EXPECT_EQ(soak::RoomsLine(together), soak::RoomsLine(alone));
  EXPECT_EQ(together.waysBack, alone.waysBack);
}

// A job that is killed, or that fails, is one failure each, told with its seed, what it said and how to
// replay it alone; the others' figures still count.
TEST(SoakJobs, CountAJobKilledOrFailedAsOneFailureAndTellHowToReplayIt) {
  const TemporaryFolder folder;
  const FilePath program = folder.Path() / "fake-soak";
  // The arguments are --games N --seed S and, last, --figures FILE.
  WriteFile(program, R"(#!/bin/sh
eval figures=\${$#}
case "$4" in
  7) echo "last commands: tap B_Lobby" >&2; kill -KILL $$ ;;
  8) echo "game 1 of 1 failed, seed 8, room 2: the table differs"
     echo '{"games":0,"faults":0,"faultsByKind":{},"failures":1,"comparedTurns":3,"ownMoves":0,"gamesLeft":0,"wildSpells":0,"wildPresses":0,"waysBack":0,"gamesByRoom":{},"simulatedSeconds":40,"realSeconds":1}' > "$figures"
     exit 1 ;;
  *) echo '{"games":1,"faults":2,"faultsByKind":{"lost reply":2},"failures":0,"comparedTurns":5,"ownMoves":1,"gamesLeft":0,"wildSpells":0,"wildPresses":0,"waysBack":1,"gamesByRoom":{"3":1},"simulatedSeconds":60,"realSeconds":1}' > "$figures" ;;
esac
)");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  std::ostringstream report;
  const soak::Figures figures =
      soak::RunJobs({.program = program, .games = 3, .seed = 7, .jobs = 3, .flags = {"--faults"}}, report);
  EXPECT_EQ(figures.failures, 2) << report.str();
  EXPECT_EQ(figures.games, 1);
  EXPECT_EQ(figures.comparedTurns, 8);
  EXPECT_EQ(figures.simulatedSeconds, 100);
  EXPECT_EQ(figures.gamesByRoom, (std::map<int, int>{{3, 1}}));
  EXPECT_EQ(figures.faultsByKind, (std::map<std::string, int>{{"lost reply", 2}}));
  const std::string said = report.str();
  EXPECT_THAT(said, HasSubstr("job 1 of 3, seed 7, ended by signal 9"));
  EXPECT_THAT(
      said, HasSubstr("last commands: tap B_Lobby\nreplay it alone: fake-soak --games 1 --seed 7 --faults"));
  EXPECT_THAT(said, HasSubstr("job 2 of 3, seed 8, failed:\ngame 1 of 1 failed, seed 8"));
  EXPECT_THAT(said, HasSubstr("replay it alone: fake-soak --games 1 --seed 8 --faults"));
  EXPECT_THAT(said, testing::Not(HasSubstr("seed 9, failed")));
}

}  // namespace
