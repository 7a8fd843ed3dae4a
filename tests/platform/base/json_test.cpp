/*
 * Checks that documents survive a round trip, that values convert leniently but predictably, and
 * that bad text is refused.
 */
#include "platform/base/json.h"

#include <gmock/gmock.h>

#include <climits>

namespace platform {
namespace {

TEST(Json, WritesBackWhatItReadInTheSameOrder) {
  const std::string text =
      R"({"z":1,"a":[true,null,-2.5,{"b":"🎁 \"x\"\n"}],"id":9007199254740993,"none":{},"list":[]})";
  EXPECT_EQ(Json::Parse(text).Dump(), text);
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2})"), Json::Parse(R"({"b":2.0,"a":1})"));
  EXPECT_EQ(Json("cut \xF0\x9F").Dump(), "\"cut \xEF\xBF\xBD\"");
}

TEST(Json, ReadsAsTheGameDoes) {
  EXPECT_EQ(Json::Parse("[4,5]")["val"].At(1).AsInt(), 5);

  const Json reply = Json::Parse(R"({"gone":null,"text":"7","part":-2.9,"huge":1e300})");
  EXPECT_TRUE(reply.Has("gone"));
  // A null counts as present, yet the fallback still applies.
  EXPECT_EQ(reply.IntOr("gone", 3), 3);
  EXPECT_EQ(reply.StringOr("missing", "x"), "x");
  // Fractions are cut towards zero, and numbers too large stop at the type's limit.
  EXPECT_EQ(reply["part"].AsInt(), -2);
  EXPECT_EQ(reply["huge"].AsInt(), INT_MAX);
  EXPECT_EQ(reply["huge"].AsInt64(), INT64_MAX);
  EXPECT_THROW(reply["missing"], JsonError);
  EXPECT_THROW(reply["text"].AsInt(), JsonError);
  EXPECT_THROW(Json::Array().At(0), JsonError);
}

TEST(Json, RefusesWhatIsNoDocument) {
  // Nesting this deep could exhaust the stack of a recursive parser.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string text : {"", "null", "7", "{", "{} x", R"({"a":1e999})", deep.c_str()}) {
    EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 20);
  }
}

TEST(Json, KeepsTheTextOutOfItsErrorMessage) {
  EXPECT_THAT([] { Json::Parse(R"({"token":"secret)"); },
              testing::ThrowsMessage<JsonError>(testing::Not(testing::HasSubstr("secret"))));
}

}  // namespace
}  // namespace platform
