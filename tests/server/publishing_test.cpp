/*
 * Checks what the server publishes to clients: content versions, bundle lists and files, room data
 * and pictures, and also the remote log that clients send to it. Tests write files into the
 * fixture's content folder, ask over the protocol and compare the replies; the log tests read the
 * file in the data folder directly. The fixture gives each test its own folders, so the files and
 * log lines of one test do not show up in another.
 */
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/base/strings.h"
#include "platform/io/device.h"
#include "stand_in_test.h"

namespace server {
namespace {

using PublishingTest = StandInTest;

TEST_F(PublishingTest, AVersionRisesExactlyWhenItsContentChanges) {
  platform::WriteFile(content / "bucket/rooms/room2", "old art");
  const Json first = AskJson("bucket/Versions/Prod.json");
  const Json firstRooms = AskJson("data/rooms?p=1")["val"];
  // Neither a new Services object nor ten simulated minutes may raise a version, so it cannot come
  // from a start count or the time of asking. The other bucket must report the same versions too.
  Restart();
  clock->Advance(600);
  EXPECT_EQ(AskJson("bucket2/Versions/Dev.json"), first);

  platform::WriteFile(content / "bucket/rooms/room2", "new art");
  const Json second = AskJson("bucket/Versions/Prod.json");
  const Json secondRooms = AskJson("data/rooms?p=2")["val"];
  EXPECT_GT(second["Rooms"].AsInt(), first["Rooms"].AsInt());
  EXPECT_EQ(second["Store"], first["Store"]);
  EXPECT_GT(secondRooms.At(2)["NeededBundleVersion"].AsInt(),
            firstRooms.At(2)["NeededBundleVersion"].AsInt());
  EXPECT_EQ(secondRooms.At(3), firstRooms.At(3));
}

TEST_F(PublishingTest, BothBucketsListTheOpponentsPicturesFirstAndServeNothingOutside) {
  // The files are written in an order that is neither the expected one nor alphabetical, so the
  // list cannot pass by accident. ElementsAre also rejects extra entries: rooms/room2 is missing
  // from the list, yet can be fetched by its path.
  for (const char* name : {"blast", "bots2", "fbusers1", "bots1", "rooms/room2"}) {
    platform::WriteFile(content / "bucket" / name, name);
  }
  for (const std::string folder : {"bucket/AssetBundles/android/", "bucket2/AssetBundles/Dev/android/"}) {
    const Json list = AskJson(folder + "AssetBundleInfo.json");
    std::vector<std::string> names;
    for (const Json& entry : list.Items()) names.push_back(entry["name"].AsString());
    EXPECT_THAT(names, testing::ElementsAre("bots1", "fbusers1", "bots2", "blast"));

    EXPECT_EQ(Ask(folder + "rooms/room2").body, "rooms/room2");
    // The config folder lies beside the bucket, so the two parent paths, plain and
    // percent-encoded, point out of the bucket and must get the same 404 as a missing file. A
    // folder is not served either.
    for (const char* name :
         {"missing", "rooms", "../config/rooms.json", "%2e%2e/config/rooms.json", "/etc/passwd"}) {
      EXPECT_EQ(Ask(folder + name).status, 404) << name;
    }
  }
}

TEST_F(PublishingTest, TheRoomsFitWhatTheClientAssumes) {
  const Json rooms = AskJson("data/rooms")["val"];
  for (const Json& room : rooms.Items()) {
    SCOPED_TRACE(room["name"].AsString());
    EXPECT_EQ(room["albumSize"], room.ItemsOrNone("albumCardsStars").size());
    EXPECT_LE(room.IntOr("minNumOfCards"), room.IntOr("albumSize"));
    EXPECT_NE(room["NextRoom"], 0);

    // A multiset keeps repeats, so a wedge listed under two prizes is noticed. With 15 twice and
    // 16 missing the size is still 16, but the counts below fail. A room without a random prize
    // has no wedges, and that loop does not run.
    std::multiset<int> wedges;
    for (const Json& prize : room.ItemsOrNone("RandomPrizeOdds")) {
      for (const Json& wedge : prize["wedges"].Items()) wedges.insert(wedge.AsInt());
    }
    EXPECT_EQ(wedges.size(), room.BoolOr("IsRandomPrize") ? 16 : 0);
    for (int wedge = 1; wedge <= std::ssize(wedges); ++wedge) EXPECT_EQ(wedges.count(wedge), 1);
  }
}

TEST_F(PublishingTest, TheRemoteLogKeepsItsNewestLinesWithinItsCap) {
  // Fifty records of 100,000 characters make over 5,000,000 bytes against a cap of 4,194,304, so
  // the log must be cut at least once.
  for (int record = 0; record < 50; ++record) {
    Ask("log/inputs/secret/tag/Production,error/",
        Json::Object({{"n", record}, {"text", std::string(100'000, 'x')}}));
  }
  const std::string log = platform::ReadFile(data / "remote-log.jsonl").value();
  const std::vector<std::string> lines = platform::Split(platform::Trim(log), "\n");
  EXPECT_LE(log.size(), 4u << 20);
  EXPECT_FALSE(platform::Contains(log, "secret"));
  // Parsing the first line shows that the cut fell between lines and left no partial record.
  EXPECT_EQ(Json::Parse(lines.front())["topic"], "error");
  EXPECT_EQ(Json::Parse(lines.back())["record"]["n"], 49);
}

// The stand-in shares the game's process, so cutting its log must not leave the game's memory grown.
TEST_F(PublishingTest, TheRemoteLogDropsItsOlderHalfWithoutTakingMemoryForTheRest) {
  constexpr size_t Text = 10'000;
  const auto record = [&](int n) {
    Ask("log/inputs/secret/tag/Production,debug/",
        Json::Object({{"n", n}, {"text", std::string(Text, 'x')}}));
  };
  // Up to where the next two records cannot both fit.
  int sent = 0;
  // Allows 100 bytes per record beyond its text, so it stops once the file holds at least
  // 4,194,304 - 20,200 = 4,174,104 bytes. Before the first record there is no file, which counts
  // as 0.
  while (platform::FileSize(data / "remote-log.jsonl").value_or(0) + 2 * (Text + 100) < (4u << 20))
    record(sent++);
  // As in a long run: a large block that malloc mapped and freed makes it keep later blocks of up to that
  // size in its heap, and the heap that they grew.
  void* block = std::malloc(size_t{24} << 20);
  std::memset(block, 1, size_t{24} << 20);
  std::free(block);
  // Returns free heap pages to the system, so that memory taken while cutting shows as growth
  // instead of filling space already counted in the baseline.
  malloc_trim(0);

  const double before = platform::Device::ResidentMegabytes();
  record(sent++);
  record(sent++);
  // The half that is kept is about 2 MB, so holding it in memory would exceed the 1 MB allowed.
  // This must be measured before ReadFile below, which loads that much itself.
  EXPECT_LT(platform::Device::ResidentMegabytes(), before + 1);
  const std::string log = platform::ReadFile(data / "remote-log.jsonl").value();
  EXPECT_LT(log.size(), 2'200'000u);
  EXPECT_EQ(Json::Parse(platform::Split(platform::Trim(log), "\n").back())["record"]["n"], sent - 1);
}

TEST_F(PublishingTest, EachSocialAccountHasItsOwnJpeg) {
  const std::string picture = Ask("pictures/v8.0/100000000000001/picture?type=large").body;
  // FF D8 are the two bytes that begin every JPEG.
  EXPECT_TRUE(picture.starts_with("\xff\xd8"));
  EXPECT_NE(Ask("pictures/v8.0/100000000000002/picture?type=large").body, picture);
  EXPECT_EQ(Ask("pictures/v8.0/me/picture?type=large").status, 404);
}

}  // namespace
}  // namespace server
