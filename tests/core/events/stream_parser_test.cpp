/*
 * Feeds JSON messages through ParseGameEvent and checks the record that comes out of each. Parse
 * expands the card shorthand and reads as the player "me"; ParseAs goes on to demand one record
 * type. A message of unknown kind yields no event, while a known kind with bad contents throws
 * JsonError.
 */
#include "core/events/stream_parser.h"

#include <gmock/gmock.h>

namespace core {
namespace {

using testing::ElementsAre;

// "#" stands for the queen of hearts and "@" for the two of clubs.
std::optional<GameEvent> Parse(std::string_view text) {
  // Replacement works on the raw text before the JSON is parsed, so a message can't use either
  // sign for anything but a card.
  const std::string cards =
      ReplaceAll(ReplaceAll(text, "#", R"({"value":12,"shape":4})"), "@", R"({"value":2,"shape":1})");
  return ParseGameEvent(Json::Parse(cards), "me");
}

template <class Record>
Record ParseAs(std::string_view text) {
  // Both steps throw, value() when there is no event and std::get when it holds another type, so a
  // wrong kind fails the test instead of being compared.
  return std::get<Record>(Parse(text).value());
}

constexpr CardFullValue Queen{12, Shape::Heart};
constexpr CardFullValue Two{2, Shape::Club};

TEST(StreamParser, ReadsAJoinsImageAsNumberOrText) {
  EXPECT_EQ(ParseAs<GameJoinResponseModel>(R"({"type":"join","image":7})").image, 7);
  // This image number doesn't fit in 32 bits and has to survive as text, digit for digit. Fields
  // left out of the message print as empty, 0 or False.
  EXPECT_EQ(ParseAs<GameJoinResponseModel>(
                R"({"type":"join","image":"10159999999999999","imageType":2,"user":"u","isBot":true})")
                .ToString(),
            "user: u, name: , game: , level: 0, image: 10159999999999999, imageType: UserFbImage, timeBank: "
            "0, isMale: False, isBot: True, lastMedal: 0");
}

TEST(StreamParser, ReadsTheCardActions) {
  const auto move = ParseAs<MoveEvent>(
      R"({"type":"action","action":"move","user":"a","turn":"b","payload":{"card":#,"from":1,"to":8}})");
  EXPECT_EQ(std::tie(move.user, move.turn, move.card, move.from, move.to), std::tuple("a", "b", Queen, 1, 8));
  EXPECT_FALSE(move.drawnCard);

  const auto robber = ParseAs<RobberCardSelectedEvent>(
      R"({"type":"action","action":"robber","extraTurn":1,"payload":{"card":#,"drawnCard":@,"from":1,"to":2,"stolenFrom":3}})");
  EXPECT_EQ(std::tie(robber.stolenFrom, robber.drawnCard, robber.extraTurn), std::tuple(3, Two, 1));

  const auto detonate = ParseAs<DetonateEvent>(R"({"type":"action","action":"detonate","payload":[#,#,@]})");
  // The payload is a bare list without slot numbers, so a card's slot is its position: the third
  // card gets slot 2.
  EXPECT_EQ(std::tie(detonate.cards.at(2).slot, detonate.cards.at(2).card), std::tuple(2, Two));

  const auto present =
      ParseAs<Present>(R"({"type":"present","destroyInfo":{"slot":4,"bonus":500,"bonusLevel":2,"card":@}})");
  EXPECT_EQ(std::tie(present.slot, present.bonus, present.bonusLevel, present.drawnCard),
            std::tuple(4, 500, 2, Two));
}

TEST(StreamParser, ReadsARoundsEndAndOnlyThePlayersOwnChests) {
  const std::string hand = R"({"value":3,"shape":4,"subValue1":12,"subValue2":9,"subValue3":2})";
  // Completes a message in which "me" is the second player. The hand is passed as a format
  // argument, so its braces aren't taken for format fields; `rest` supplies the last payload
  // entries, and the two closing braces end the payload and the message.
  const auto ended = [&](const std::string& rest) {
    return ParseAs<GameEndedEvent>(
        ReplaceAll(
            R"({"type":"gameEnded","payload":{"p1":"you","p2":"me","result":0,"handResults":[1,0,-1],"p1Hands":[H,H,H],"p2Hands":[H,H,H],)",
            "[H,H,H]", fmt::format("[{0},{0},{0}]", hand)) +
        rest + "}}");
  };

  const GameEndedEvent plain = ended(R"("p1chests":[[{"type":"chips","reward":5}]])");
  EXPECT_THAT(plain.handResults, ElementsAre(1, 0, -1));
  EXPECT_EQ(plain.p2Hands.at(2).value, HandValues::Flush);
  EXPECT_FALSE(plain.tieBreaker);
  // The chests sent belong to p1, who is "you", so none are kept.
  EXPECT_TRUE(plain.chestBonuses.empty());

  const GameEndedEvent tie = ended(
      R"("p2chests":[[],[{"type":"cards","number":9}]],"tieBreaker":{"winner":"me","cards":{"win":[#,#,@],"lose":[@,@,#]}})");
  EXPECT_THAT(tie.tieBreaker.value().winnerCards, ElementsAre(Queen, Queen, Two));
  // The empty first list keeps its place, so the chest of the second round stays at index 1.
  EXPECT_EQ(tie.chestBonuses.at(1).data.at(0).ToString(), "type: cards, number: 9, reward: 0");
}

TEST(StreamParser, ReadsABingoMove) {
  const auto move = ParseAs<BingoMoveEvent>(
      R"({"type":"bingoaction","action":"bingomove","boostInfo":{"boostCount":2,"boostType":"marks"},"payload":{"ball":61,"from":3,"drawnBall":8}})");
  EXPECT_EQ(std::tie(move.ball, move.from, move.drawnBall, move.drawnBallSecondary), std::tuple(61, 3, 8, 0));
  EXPECT_EQ(std::tie(move.boostInfo.boostCount, move.boostInfo.boostType), std::tuple(2, "marks"));
}

TEST(StreamParser, SkipsTheUnknownAndRejectsTheBroken) {
  for (const auto* unknown : {R"({"type":"chat"})", R"({"type":"action","action":"wave"})",
                              R"({"type":"bingoaction","action":"wave"})"}) {
    EXPECT_FALSE(Parse(unknown)) << unknown;
  }
  // These are all well-formed JSON, so the error has to come from reading the fields: a missing
  // type, an image that is no number, a list that is a number.
  for (const auto* broken : {R"({})", R"({"type":"join","image":"7x"})", R"({"type":"start","cards":3})",
                             R"({"type":"action","action":"wildo","payload":{"card":#,"from":1,"to":2}})"}) {
    EXPECT_THROW(Parse(broken), JsonError) << broken;
  }
}

}  // namespace
}  // namespace core
