/*
 * Checks how server replies turn into the player's state and stored preferences, along with the
 * downloads, retention events, stored queue, location and nicknames that belong to a session. Most
 * tests build a reply from a small valid base plus the few keys they care about, apply it, and
 * then read PlayerStats, Preferences and the recorded errors. The changes accumulate in one shared
 * player, so the order of calls within a test decides the totals.
 */
#include <limits>
#include <set>

#include "core/config/json_loader.h"
#include "core/session/geo_data_manager.h"
#include "core/session/lobby_services.h"
#include "core/session/login_reply.h"
#include "core/session/persistant_queue.h"
#include "core/session/player_names.h"
#include "core/session/player_stats.h"
#include "core/session/retentation_manager.h"
#include "core/session/room_keys.h"
#include "core/session/user_data_downloads.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/stand_ins.h"
#include "support/bare_core.h"

namespace core {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Replaces whole top-level values and doesn't merge nested ones: a "rooms" array in the changes
// takes the place of the base's array.
Json With(std::string_view base, std::string_view changes) {
  Json merged = Json::Parse(base);
  const Json changed = Json::Parse(changes);
  for (const auto& [key, value] : changed.Members()) merged.Set(key, value);
  return merged;
}

Json UserData(std::string_view changes = "{}") {
  return With(R"({"rooms": [], "balance": 3000, "level": 1, "tier": 1})", changes);
}

// All gains are zero unless a test names them, and the room is 2, which is why the rings are later
// looked up under room 2.
Json Gains(std::string_view changes) {
  return With(R"({"xp": 0, "level": 0, "chips": 0, "levelUpBonus": 0, "vipPoints": 0, "currentLevelXp": 0,
                  "nextLevelXp": 100, "ringBonus": 0, "ringNumber": 0, "room": 2, "levelUpMilestone": 0})",
              changes);
}

Json LoginReply(std::string_view changes = "{}") {
  return With(R"({"id": "7", "name": "Ada", "ref_token": "refresh-token", "hourlyBonusTime": 0,
                  "hourlyBonusCount": 3})",
              changes);
}

// Keeps the event names in the order of sending and drops their parameters.
struct RecordedAttribution : Attribution {
  void RequestConversionData(Callback<const std::string&>) override {}
  void TrackEvent(const std::string& name, const Json&) override { events.push_back(name); }
  std::vector<std::string> events;
};

class Session : public support::BareCoreTest {
 protected:
  Session() {
    ConnectStandInSdks();
    Connect<Attribution>(attribution);
    RunState<Configuration>().TiersConfig = {{.Index = 1, .Name = "Tin"}, {.Index = 2, .Name = "Silver"}};
  }

  // Initialised before the constructor's body runs, so the recorder already exists when it is
  // connected.
  std::shared_ptr<RecordedAttribution> attribution = std::make_shared<RecordedAttribution>();
  // A reference to the shared state, so it shows every change made through the static methods, a
  // Reset included.
  PlayerStats& player = PlayerStats::Current();
};

TEST_F(Session, UserDataStoresTheProgressOfEachRoom) {
  PlayerStats::Init(UserData(R"({"rooms": [
      {"room": 1, "wins": 3, "rings": 1, "gamesPlayed": 7},
      {"room": 1002, "wins": 0, "rings": 0, "gamesPlayed": 2, "album": [4, 9, 12],
       "albumLowPrize": 500, "albumHighPrize": 800}]})"));

  EXPECT_EQ(Preferences::GetInt("Room1_Wins"), 3);
  EXPECT_EQ(Preferences::GetInt("Room1_Rings"), 1);
  EXPECT_EQ(Preferences::GetInt("Room1_GamesPlayed"), 7);
  // A room with an album stores its numbers and its high prize instead of the games played.
  EXPECT_FALSE(Preferences::Has("Room1002_GamesPlayed"));
  EXPECT_EQ(Preferences::GetString("RAC1002"), "4,9,12");
  EXPECT_EQ(Preferences::GetString("RAP1002"), "800");
  EXPECT_EQ(PlayerStats::NextLevellPercent(), 0);
  EXPECT_THAT(Errors(), IsEmpty());
}

// A part that fails to parse is reported and skipped, and the parts after it still apply. The
// bonuses add up to 5 + 7.5, stored as 12 without the fraction. Tier 3 isn't among the two
// configured, so it is reported as well and the tier is Bronze.
TEST_F(Session, BrokenPartsOfTheUserDataAreReportedAndTheRestApplies) {
  PlayerStats::Init(UserData(R"({"rooms": [{}], "invites": [{"bonus": 5}, {"bonus": 7.5}], "adminBonus": {},
                                 "tier": 3, "level": 21})"));

  EXPECT_THAT(Errors(), ElementsAre(StartsWith("Failed to parse rooms data"),
                                    StartsWith("Failed to parse adminBonus data"),
                                    "PlayerStats.Init TiersConfig is missing"));
  EXPECT_EQ(player.InviteBonus, 12);
  EXPECT_EQ(player.Tier.Name, "Bronze");
  EXPECT_EQ(player.LobbyTutorialStep, 4);
  // The default of 1 makes sure that the 0 was really stored.
  EXPECT_EQ(Preferences::GetInt(PlayerPrefsNames::IsSuggestionsOn, 1), 0);
}

TEST_F(Session, AGamesJoinAndEndAddUp) {
  PlayerStats::Init(UserData());
  PlayerStats::GameJoined(Gains(R"({"xp": 10, "level": 1, "chips": -1000, "levelUpBonus": 50,
                                    "levelUpMilestone": 2, "isAdvancedTier": true})"));
  PlayerStats::GameEnded(Gains(R"({"xp": 15, "level": 1, "chips": 2000, "levelUpBonus": 60, "ringBonus": 400,
                                   "ringNumber": 1, "isAdvancedTier": true})"));

  // 3000 - 1000 + 50 from joining, then + 2000 + 60 + 400 from the end, makes 4510.
  EXPECT_EQ(player.Balance, 4510);
  EXPECT_EQ(player.Level, 3);
  // Both replies report an advance, and the player ends on Silver, the last of the two configured
  // tiers.
  EXPECT_EQ(player.Tier.Name, "Silver");
  EXPECT_EQ(player.LastMedal, 2);
  // The xp of both replies counts: 10 + 15 = 25 of the 100 needed.
  EXPECT_FLOAT_EQ(PlayerStats::NextLevellPercent(), 0.25);
  EXPECT_EQ(Preferences::GetInt(RoomKeys::RingsKeyBuilder(2)), 1);
  // The join and the end are merged into one report: the bonuses are summed, 50 + 60 = 110, and so
  // are the levels, while the chips are those of the end alone. The milestone of the join survives
  // the 0 in the end's reply.
  const std::map<std::string, int> merged = {{"oldLevel", 1},        {"xp", 10},      {"xpBonus", 15},
                                             {"level", 2},           {"chips", 2000}, {"levelUpBonus", 110},
                                             {"levelUpMilestone", 2}};
  for (const auto& [key, value] : merged) EXPECT_EQ(player.LevelUpInfo[key].AsInt(), value) << key;

  // A loss greater than the balance stops at zero: 4510 - 5000 gives 0.
  PlayerStats::UpdateScore(-5000);
  EXPECT_EQ(player.Balance, 0);
}

// The arguments are increases, not levels. The first two add 32 and pass 10, which gives one
// event, the third gives none, and the last reaches 100.
TEST_F(Session, OnlyTheFirstMilestoneOfAJumpIsReported) {
  for (const int levels : {7, 25, 1, 66}) PlayerStats::UpdateLevel(levels);
  EXPECT_THAT(attribution->events, ElementsAre("reached_level_10", "reached_level_100"));
}

// A change as large as a reply can carry holds the total at the largest number rather than wrapping it.
TEST_F(Session, HugeChangesOfLevelAndVipPointsDoNotWrapAround) {
  PlayerStats::Init(UserData());
  constexpr int Most = std::numeric_limits<int>::max();
  // The level is already 1, so adding the largest int would overflow without a limit.
  PlayerStats::UpdateLevel(Most);
  PlayerStats::UpdateVipPoints(Most);
  EXPECT_EQ(player.Level, Most);
  EXPECT_EQ(player.VipPoints, Most);
}

TEST_F(Session, ResetLeavesNothingToTheNextPlayer) {
  const Json userData = UserData(R"({"bingoBoosts": 4, "invites": [{"bonus": 5}],
      "adminBonus": {"bonus": 1, "title": "", "subtitle": ""},
      "promotions": [{"productId": 1, "name": "x", "type": "xp", "multiplier": 2, "expireInMilli": 2e12}]})");
  PlayerStats::SetId("7");
  PlayerStats::Init(userData);
  // Applying the same data twice must replace the promotions, not append them, so one remains.
  PlayerStats::Init(userData);
  ASSERT_THAT(player.Promotions, SizeIs(1));
  // The expiry is converted to local time, two hours ahead, and brought forward by 15 seconds.
  EXPECT_EQ(player.Promotions[0].Expire, DateTime::FromMilliseconds(2e12).AddHours(2).AddSeconds(-15));

  PlayerStats::Reset();
  EXPECT_THAT(player.Promotions, IsEmpty());
  EXPECT_EQ(PlayerStats::BingoBoosts(), 0);
  EXPECT_EQ(player.InviteBonus, 0);
  EXPECT_FALSE(player.AdminBonus);
  // Unlike the values above, the id is kept by Reset.
  EXPECT_EQ(PlayerStats::Id(), "7");
}

TEST_F(Session, ALoginReplySetsTheTutorialSteps) {
  struct Case {
    const char* changes;
    int lobbyStep;
    int sceneStep;
  };
  // A tutorial that isn't completed but has lobbySkipped gives step 4, a list of lobby steps gives
  // its last value, here 3, and a reply without a tutorial leaves both at 0.
  for (const Case& c :
       {Case{R"({"tutorial": {"lobbySkipped": false, "completed": false}})", 4, 100},
        Case{R"({"tutorial": {"lobby": [{"value": 2}, {"value": 3}]}})", 3, 100}, Case{"{}", 0, 0}}) {
    ApplyLoginState(LoginReply(c.changes), false);
    EXPECT_EQ(player.LobbyTutorialStep, c.lobbyStep) << c.changes;
    EXPECT_EQ(player.SceneTutorialStep, c.sceneStep) << c.changes;
  }
}

TEST_F(Session, ALoginReplySetsTheBonusClocksAndTheSocialName) {
  ApplyLoginState(LoginReply(R"({"dailyBonusStreak": 4, "first_name": "Ab", "last_name": "Öz"})"), true);
  // An hourlyBonusTime of 0 is stored as the epoch plus five seconds.
  EXPECT_EQ(Preferences::GetString("HTEnd"), "1970-01-01 00:00:05");
  EXPECT_EQ(Preferences::GetString("HTCount"), "3");
  // This reply has no nextDailyCollect: the daily clock is set 60 hours back and the streak of 4
  // isn't kept.
  EXPECT_EQ(Preferences::GetString("DBT"), UtcNow().AddHours(-60).ToString());
  EXPECT_EQ(PlayerStats::DailyBonusStreak(), 0);
  // The last name is cut to its first letter, not its first byte: "Ö" takes two bytes in UTF-8,
  // and half of it would be invalid text.
  EXPECT_EQ(PlayerStats::FacebookName(), "Ab Ö.");

  ApplyLoginState(
      LoginReply(R"({"dailyBonusStreak": 4, "nextBonusAmount": 45000, "nextDailyCollect": 60000})"), false);
  // 60000 milliseconds plus one second makes 00:01:01 after the epoch.
  EXPECT_EQ(Preferences::GetString("DBT"), "1970-01-01 00:01:01");
  EXPECT_EQ(Preferences::GetString("DBA"), "45000");
  EXPECT_EQ(PlayerStats::DailyBonusStreak(), 4);
}

TEST_F(Session, MarketingWaitsForTheLobbyTutorialAndSurvivesABrokenOffer) {
  struct BrokenOffers : PersonalOffersService {
    void StartDownloadingPersonalOffers(const Json&) override { throw JsonError("broken"); }
  };
  struct CountedInApps : InAppService {
    void StartDownloading(const Json&, bool) override { ++starts; }
    int starts = 0;
  };
  const auto inApps = std::make_shared<CountedInApps>();
  Connect<PersonalOffersService>(std::make_shared<BrokenOffers>());
  Connect<InAppService>(inApps);

  // Step 3 starts nothing. Step 4 tries the offers, whose exception is reported, and still goes on
  // to the in-apps, hence one start and one error.
  for (const int step : {3, 4}) {
    player.LobbyTutorialStep = step;
    StartAllDownloads(UserData(R"({"personalOffers": [{}], "inApps": [{}]})"), "Login", true);
  }
  EXPECT_EQ(inApps->starts, 1);
  EXPECT_THAT(Errors(), ElementsAre(StartsWith("Exception in Login personalOffer. Message: broken")));
}

// The age is cut to whole days: 0.5 is day 0 and sends nothing, 1.0 and 1.9 are both day 1 and
// send one event, 28.9 is day 28, and 29.0 is past the last day.
TEST_F(Session, RetentionIsReportedOnceADayForFourWeeks) {
  for (const double days : {0.5, 1.0, 1.9, 28.9, 29.0}) {
    Preferences::SetDateTime(PlayerPrefsNames::UtcCreateTime, UtcNow().AddDays(-days));
    RetentationManager::TrackRetention();
  }
  EXPECT_THAT(attribution->events, ElementsAre("D1", "D28"));
}

TEST_F(Session, AQueueKeepsItselfAndSkipsWhatItCannotRead) {
  Preferences::SetString("Q", "2026-01-01 10:00:00*%$#nonsense*%$#2026-01-02 10:00:00");
  PersistantQueue<DateTime> queue("Q");
  queue.Enqueue({2026, 1, 3});
  EXPECT_EQ(queue.Dequeue(), DateTime(2026, 1, 1, 10));
  // Dequeue writes the rest back at once. The unreadable entry is gone from the stored text too.
  EXPECT_EQ(Preferences::GetString("Q"), "2026-01-02 10:00:00*%$#2026-01-03 00:00:00");

  while (queue.Count() > 0) queue.Dequeue();
  // A new queue on the same key is empty as well, so the draining reached the preferences.
  EXPECT_THROW(PersistantQueue<DateTime>("Q").Dequeue(), std::out_of_range);
}

// One service nests the region under data.geo, the other puts it in state_prov at the top level. A
// reply with neither yields no location, which the helper turns into "none".
TEST(GeoLocation, IsReadFromEitherService) {
  const auto region = [](std::string_view reply) {
    return ReadGeoLocation(Json::Parse(reply)).value_or(GeoLocation{.Region = "none"}).Region;
  };
  EXPECT_EQ(region(R"({"status": "success", "data": {"geo": {"region_name": "Kent"}}})"), "Kent");
  EXPECT_EQ(region(R"({"status": "error", "country_name": "Peru", "state_prov": "Lima"})"), "Lima");
  EXPECT_EQ(region(R"({"status": "error", "country_name": ""})"), "none");
}

TEST(PlayerNames, EveryNicknameIsDistinctShortAndLegal) {
  EXPECT_THAT(std::set(Nicknames().begin(), Nicknames().end()), SizeIs(374));
  // size() counts bytes, so a letter outside ASCII would use up more than one of the ten.
  for (const std::string_view name : Nicknames()) EXPECT_TRUE(IsValidName(name) && name.size() <= 10) << name;
}

}  // namespace
}  // namespace core
