/*
 * Checks dates, text, numbers, colours and random draws at their edges, where input is malformed,
 * out of range or at the limits of its type.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/geometry.h"
#include "platform/base/random_source.h"
#include "platform/base/strings.h"

namespace platform {
namespace {

using testing::ElementsAre;

TEST(DateTime, FollowsTheCalendar) {
  const DateTime time(2024, 2, 28, 23, 59, 30);
  // 2024 is a leap year, so 45 seconds lead to 29 February, and 366 days from the 28th reach the
  // same date a year later.
  EXPECT_EQ(time.AddSeconds(45).ToString(), "2024-02-29 00:00:15");
  EXPECT_EQ(time.AddDays(366).Date().ToString(), "2025-02-28 00:00:00");
  EXPECT_EQ(DateTime::TryParse(time.ToString()), time);
  EXPECT_EQ(DateTime().AddSeconds(-1).ToString(), "1969-12-31 23:59:59");
}

TEST(DateTime, WithstandsWildInput) {
  // Times beyond the calendar stop at its first or last second instead of overflowing.
  EXPECT_EQ(DateTime::FromMilliseconds(1e300).ToString(), "9999-12-31 23:59:59");
  EXPECT_EQ(DateTime().AddDays(-1e300).ToString(), "0001-01-01 00:00:00");
  for (const char* text : {"", "2026-02-30 10:00:00", "2026-12-26 24:00:00", "2026-12-26T16:30:00",
                           "yyyy-mm-dd hh:mm:ss", "2026-12-26 16:30:00Z"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
}

TEST(SystemClockDeathTest, KnowsTheZoneAndItsSummerTime) {
  // In a process of its own, since the zone belongs to the whole process.
  const auto exitWithOffsetHours = [](DateTime utc) {
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    // The exit code carries the result out of the child process: 3600 seconds give 1 in winter,
    // and 7200 give 2 in summer.
    std::_Exit(SystemClock().ZoneOffsetSeconds(utc) / 3600);
  };
  EXPECT_EXIT(exitWithOffsetHours(DateTime(2026, 1, 15)), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(exitWithOffsetHours(DateTime(2026, 7, 15)), testing::ExitedWithCode(2), "");
}

TEST(Strings, SplitsJoinsAndEncodes) {
  EXPECT_THAT(Split("a*%*%b*%", "*%"), ElementsAre("a", "", "b", ""));
  // Inserted text is not searched again, or this replacement would never end.
  EXPECT_EQ(ReplaceAll("aXbX", "X", "XX"), "aXXbXX");
  EXPECT_EQ(ReplaceAll("ab", "", "X"), "ab");
  EXPECT_EQ(Trim(" \t a b\n"), "a b");
  EXPECT_EQ(CharacterCount("aé🎁"), 3);
  EXPECT_EQ(PercentEncode("a b&é~"), "a%20b%26%C3%A9~");
  // Broken escapes stay as they are, while valid ones around them are decoded.
  EXPECT_EQ(PercentDecode("%zz%C3%a9%4"), "%zzé%4");
  EXPECT_EQ(PercentDecode("a%26"), "a&");
}

TEST(Strings, ReadsAndWritesNumbers) {
  EXPECT_EQ(WithThousands(-100), "-100");
  EXPECT_EQ(WithThousands(1000), "1,000");
  // This value has no positive counterpart in 64 bits, so simply negating it would overflow.
  EXPECT_EQ(WithThousands(INT64_MIN), "-9,223,372,036,854,775,808");
  EXPECT_EQ(ParseDouble("-1.5e3"), -1500);
  for (const char* text : {"", "12x", "1.5", "2147483648"}) EXPECT_FALSE(TryParseInt(text)) << text;
  for (const char* text : {"nan", "inf", "1,5"}) EXPECT_FALSE(TryParseDouble(text)) << text;
  EXPECT_THROW(ParseInt64("x"), std::invalid_argument);
}

TEST(Color, IsReadInEveryForm) {
  EXPECT_EQ(Color::Parse("#F00"), Color(1, 0, 0));
  // Hexadecimal 33 is 51, and 51 / 255 = 0.2.
  EXPECT_EQ(Color::Parse("#00ff33"), Color(0, 1, 0.2));
  EXPECT_EQ(Color::Parse("#0000ff33"), Color(0, 0, 1, 0.2));
  EXPECT_EQ(Color::Parse("White"), White);
  for (const char* text : {"", "#", "#12345", "#ggg", "#-1234567", "ff0000"}) {
    EXPECT_FALSE(Color::Parse(text)) << text;
  }
}

TEST(RandomSource, GivesTheSameStreamEverywhereAndStaysInRange) {
  EXPECT_EQ(RandomSource(0).Next(), 0xE220A8397B1DCDAF);

  RandomSource random(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(random.Int(-2, 2));
  // The upper bound is left out, except that equal bounds give that value.
  EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1));
  EXPECT_EQ(random.Int(5, 5), 5);
  // This range is wider than an int can hold, so its width needs a larger type.
  EXPECT_LT(random.Int(INT_MIN, INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace platform
