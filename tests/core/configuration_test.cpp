/*
 * Checks how the game's configuration is parsed, fetched and cached. The first tests give JSON
 * straight to the parsers. The others run JsonLoader against a scripted network: it reads the
 * versions file first, fetches the sections whose version has risen and takes the rest from the
 * preferences. Those preferences last from one Load to the next within a test, which is how
 * several starts of the game are played through.
 */
#include "core/config/config_parsers.h"
#include "core/config/json_loader.h"
#include "core/config/versions_file.h"
#include "core/net/http_request_helper.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

Json Room(int number, std::string_view changes = "{}") {
  // These keys make a valid poker room. A test changes or removes single keys, so a failure can be
  // put down to that key.
  Json room = Json::Parse(R"({"rounds": 1, "buyin": 10, "payout": 20, "albumPrize": 0, "albumSize": 0,
                              "SpecialCards": [], "level": 1, "rings": []})");
  room.Set("number", number);
  const Json changed = Json::Parse(changes);
  for (const auto& [key, value] : changed.Members()) room.Set(key, value);
  return room;
}

Json FileOf(std::vector<Json> entries) { return Json::Object({{"val", Json::Array(std::move(entries))}}); }

TEST(ConfigParsers, SortsTheRoomsDropsTheLowestAndReadsTheLooseKeys) {
  Configuration config;
  // The rooms come as 1000, 1, 2. Room 1 is dropped as the lowest number and the others are
  // sorted, which puts room 2 at index 0.
  SetRooms(config,
           FileOf({Room(1000, R"({"RoomType": "Bingo", "SpecialBalls": [], "minNumOfCards": 4,
                                         "NeededBundle": ["a", "b"], "IsAndroidUnderMaintenance": "True"})"),
                   Room(1), Room(2, R"({"rings": [3, "5", 10.9], "NeededBundle": "a", "minNumOfCards": 4,
                                      "IsAndroidUnderMaintenance": "true", "IsRandomPrize": "true"})")}));

  ASSERT_THAT(config.RoomConfig, SizeIs(2));
  const auto cards = config.FindRoom<PokerRoomConfig>(2);
  ASSERT_EQ(cards, config.RoomConfig[0]);
  // A room without a RoomType gets this one.
  EXPECT_EQ(cards->RoomType, "3CardsShowdown");
  // The text "5" is read as a number, and 10.9 loses its fraction.
  EXPECT_THAT(cards->Rings, ElementsAre(3, 5, 10));
  EXPECT_THAT(cards->NeededBundle, ElementsAre("a"));
  EXPECT_EQ(cards->NeededBundleVersion, 1);
  // The file says 4, but only the bingo room takes this key.
  EXPECT_EQ(cards->MinNumOfCards, 0);
  // The text "true" counts for maintenance, while "True" in the other room does not. For
  // IsRandomPrize not even "true" as text counts.
  EXPECT_TRUE(cards->IsUnderMaintenance());
  EXPECT_FALSE(cards->IsRandomPrize);

  // The room exists, but as another type, so the lookup finds nothing.
  EXPECT_FALSE(config.FindRoom<PokerRoomConfig>(1000));
  const auto bingo = config.FindRoom<BingoRoomConfig>(1000);
  ASSERT_TRUE(bingo);
  EXPECT_THAT(bingo->NeededBundle, ElementsAre("a", "b"));
  EXPECT_EQ(bingo->MinNumOfCards, 4);
  EXPECT_FALSE(bingo->IsUnderMaintenance());
}

TEST(ConfigParsers, OneBadRoomFailsTheFileAndKeepsTheOldRooms) {
  Configuration config;
  SetRooms(config, FileOf({Room(0), Room(1)}));
  for (const char* key : {"SpecialCards", "albumPrize", "buyin", "number"}) {
    Json broken = Room(2);
    // Each key is tried twice, first absent and then with text in place of its value; both must
    // throw. Room 0 is in the file to be the lowest, so that the broken room is not the one
    // dropped.
    broken.Remove(key);
    EXPECT_THROW(SetRooms(config, FileOf({Room(0), broken})), JsonError) << key;
    broken.Set(key, "text");
    EXPECT_THROW(SetRooms(config, FileOf({Room(0), broken})), JsonError) << key;
  }
  // Room 1 is not in the broken files, so finding it shows that a failed call left the old rooms
  // alone.
  EXPECT_TRUE(config.FindRoom(1));
}

TEST(VersionsFile, RefusesOldAndBadVersions) {
  const Json versions = Json::Parse(R"({"AndroidVersion": 120, "AndroidBadVersions": [118, 122]})");
  // 119 is below the minimum and 122 is above it but on the bad list. The minimum itself, 120, is
  // accepted.
  for (const auto& [code, isRefused] : {std::pair{119, true}, {120, false}, {122, true}, {123, false}}) {
    EXPECT_EQ(IsVersionRefused(versions, code), isRefused) << code;
  }
}

class ConfigLoading : public support::BareCoreTest {
 protected:
  // Plays one start of the game and tells whether the loader reported success within two seconds.
  // The requests are cleared first, so Sent counts this start only.
  bool Load() {
    network->ClearRequests();
    isLoaded_ = false;
    HttpRequestHelper::Init();
    JsonLoader::Init({RunOwner(), [this] { isLoaded_ = true; }});
    Pass(2);
    return isLoaded_;
  }

  void PublishRoomsVersion(int version) {
    // The edit runs later, when the file is requested, so it must hold the version by value.
    network->Script("bucket/Versions/", Fault::EditJson([=](Json& file) { file.Set("Rooms", version); }));
  }

 private:
  bool isLoaded_ = false;
};

TEST_F(ConfigLoading, FetchesASectionOnlyWhenItsVersionRises) {
  PublishRoomsVersion(5);
  ASSERT_TRUE(Load());
  // Nothing is cached at first, so all four sections are fetched.
  EXPECT_EQ(Sent("data/"), 4);
  EXPECT_EQ(JsonLoader::loadingEngine().TiersConfig.at(0).Index, 1);
  EXPECT_TRUE(JsonLoader::loadingEngine().BlastConfigs);

  // The lower 3 fetches nothing and is not stored either; otherwise the 5 after it would look like
  // a rise. The 6 fetches the rooms alone.
  for (const auto& [version, fetches] : {std::pair{5, 0}, {3, 0}, {5, 0}, {6, 1}}) {
    PublishRoomsVersion(version);
    EXPECT_TRUE(Load());
    EXPECT_EQ(Sent("data/"), fetches) << version;
  }
}

TEST_F(ConfigLoading, AStartThatEndsBeforeANewTextArrivesFetchesItTheNextTime) {
  PublishRoomsVersion(5);
  ASSERT_TRUE(Load());

  PublishRoomsVersion(6);
  network->Script("data/rooms", Fault::Hang());
  EXPECT_FALSE(Load());
  // The new version is stored only once its text has arrived. Stored earlier, it would make the
  // next start keep the old rooms.
  EXPECT_EQ(Preferences::GetInt(JsonLoader::RoomsVersionKey), 5);

  PublishRoomsVersion(6);
  EXPECT_TRUE(Load());
  EXPECT_EQ(Sent("data/rooms"), 1);
}

TEST_F(ConfigLoading, FetchesAnUnreadableCacheAgain) {
  ASSERT_TRUE(Load());
  // The stored version is still current, so only the failed parse can cause the new request.
  Preferences::SetString("roomsConfig", "not JSON");
  EXPECT_TRUE(Load());
  ASSERT_THAT(Errors(), ElementsAre("Error setting config"));
  EXPECT_THAT(errors[0].details, testing::AllOf(HasSubstr("type: rooms"), HasSubstr("retry count: 1")));
}

TEST_F(ConfigLoading, GivesUpAfterTenRetries) {
  Count(eventNames::ErrConnection);
  // The answer is valid JSON but no usable store section, so it fails again at every retry. One
  // first try and ten retries make 11 requests.
  network->Script("data/store", Fault::Answer(200, "{}"), server::DirectNetwork::Always);
  EXPECT_FALSE(Load());
  EXPECT_EQ(Sent("data/store"), 11);
  EXPECT_EQ(raised[eventNames::ErrConnection], 1);
}

TEST_F(ConfigLoading, AFailedVersionsFileAsksForARestart) {
  Count(eventNames::Restart);
  // The request itself succeeds and "null" is valid JSON, yet it counts as a failed versions file.
  network->Script("bucket/Versions/", Fault::Answer(200, "null"));
  EXPECT_FALSE(Load());
  EXPECT_EQ(raised[eventNames::Restart], 1);
  EXPECT_EQ(Sent("data/"), 0);
}

TEST_F(ConfigLoading, AVersionsFileWithoutOneOfItsKeysFetchesNothing) {
  // All the keys are checked before the first section is requested, so no section is fetched and
  // no version stored on the strength of half a file.
  for (const char* key : {"Rooms", "General", "AndroidVersion", "AndroidBadVersions"}) {
    network->Script("bucket/Versions/", Fault::EditJson([=](Json& file) { file.Remove(key); }));
    EXPECT_FALSE(Load()) << key;
    EXPECT_EQ(Sent("data/"), 0) << key;
    EXPECT_EQ(Preferences::GetInt(JsonLoader::RoomsVersionKey), 0) << key;
  }
  EXPECT_THAT(Errors(), SizeIs(4));
}

}  // namespace
}  // namespace core
