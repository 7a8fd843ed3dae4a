/*
 * Turns one JSON event of a game's stream into the matching record. ParseGameEvent picks a parser
 * by the event's "type", and the two action parsers choose further by "action"; small helpers for
 * cards, lists and chests are shared between them. The parsers keep no state, so events can be
 * read in any order. Keys read with [] are required and make the event fail when absent, while the
 * readers ending in Or, and ItemsOrNone, let a key be missing.
 */
#include "core/events/stream_parser.h"

#include <charconv>

namespace core {
namespace {

// The game has a fixed number of hands on each side, and ParseGameEnded also expects one result
// for each of them.
constexpr size_t HandsPerSide = 3;
constexpr size_t TieBreakerCards = 3;

// Builds a list in the order of the items, its element type being whatever the reader returns.
// std::invoke lets the reader be a function, a lambda or a member such as &Json::AsInt.
template <class Read>
auto ListOf(const std::vector<Json>& items, Read read) {
  std::vector<std::invoke_result_t<Read, const Json&>> list;
  for (const Json& item : items) list.push_back(std::invoke(read, item));
  return list;
}

// Throws when the array is shorter.
std::vector<Json> First(size_t count, const Json& array) {
  std::vector<Json> items;
  // Further elements are ignored: with a count of 3, an array of five gives the items at 0, 1 and
  // 2.
  for (size_t i = 0; i < count; ++i) items.push_back(array.At(i));
  return items;
}

// A key that is missing and one that is null mean the same to the callers.
bool HasValue(const Json& object, std::string_view key) { return object.Has(key) && !object[key].IsNull(); }

std::optional<CardFullValue> OptionalCard(const Json& object, std::string_view key) {
  // Just a missing or null card counts as none. One that is there but malformed still throws in
  // ParseToCardFullValue.
  if (!HasValue(object, key)) return std::nullopt;
  return ParseToCardFullValue(object[key]);
}

// A social network's picture id is too long for a JSON number, so it may come as a text.
uint64_t ParseImage(const Json& image) {
  if (!image.IsString()) return static_cast<uint64_t>(image.AsInt64());
  const std::string& text = image.AsString();
  uint64_t number = 0;
  // Reads plain decimal digits into an unsigned 64-bit number, without leading spaces or a sign,
  // and reports an error when the value does not fit.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12a" stops at the "a" and throws. An empty text is let
  // through and gives 0.
  if (!text.empty() && (error != std::errc() || end != text.data() + text.size())) {
    throw JsonError("\"image\" is no number: " + text);
  }
  return number;
}

SingleBonus ParseSingleBonus(const Json& bonus) {
  return {.type = bonus.StringOr("type"), .reward = bonus.IntOr("reward"), .number = bonus.IntOr("number")};
}

// Finds the side that the player sits on and reads that side's chests. With p1 "a", p2 "b" and
// playerId "b", "p1chests" is passed over and "p2chests" is returned, one record for each inner
// list of prizes.
std::vector<BingoSquareBonusModel> ParseChests(const Json& payload, const std::string& playerId) {
  for (const std::string side : {"p1", "p2"}) {
    // The chests are looked for first, so a payload without them need not name the players either.
    if (!payload.Has(side + "chests") || payload[side].AsString() != playerId) continue;
    return ListOf(payload.ItemsOrNone(side + "chests"), [&](const Json& prizes) {
      return BingoSquareBonusModel{playerId, "chest", 0, ListOf(prizes.Items(), ParseSingleBonus)};
    });
  }
  // Reached when neither side with chests is the player's, which is not an error.
  return {};
}

// The image is the one required key here; the other fields may be left out.
GameJoinResponseModel ParseJoin(const Json& event) {
  return {.user = event.StringOr("user"),
          .name = event.StringOr("name"),
          .game = event.StringOr("game"),
          .level = event.IntOr("level"),
          .image = ParseImage(event["image"]),
          .imageType = static_cast<ImageType>(event.IntOr("imageType")),
          .timeBank = event.IntOr("timeBank"),
          .isMale = event.BoolOr("isMale"),
          .isBot = event.BoolOr("isBot"),
          .lastMedal = event.IntOr("lastMedal")};
}

GameQuitEventModel ParseQuit(const Json& event, const std::string& playerId) {
  GameQuitEventModel quit{event["user"].AsString(), event["game"].AsString(), event["cause"].AsString()};
  // A quit without a payload is valid and has no chest bonuses.
  if (event.Has("payload")) quit.chestBonuses = ParseChests(event["payload"], playerId);
  return quit;
}

// Needs "cards", while the other fields may be missing.
GameStartedEvent ParseStart(const Json& event) {
  return {.game = event.StringOr("game"),
          .turn = event.StringOr("turn"),
          .extraTurn = event.IntOr("extraTurn"),
          .serverTime = event.DoubleOr("serverTime"),
          .prize = event.DoubleOr("prize"),
          .Cards = ListOf(event["cards"].Items(), ParseToCardFullValue)};
}

// Reads what the card moves and the detonation have in common, from the event itself and not from
// its payload.
CardAction ParseCardAction(const Json& event) {
  return {event.StringOr("user"), event.StringOr("turn"), event.IntOr("extraTurn"),
          event.DoubleOr("serverTime")};
}

CardPlacement ParsePlacement(const Json& event) {
  const Json& payload = event["payload"];
  const CardFullValue card = ParseToCardFullValue(payload["card"]);
  const int from = payload["from"].AsInt();
  const int to = payload["to"].AsInt();
  return {ParseCardAction(event), card, from, to};
}

// Here the payload is itself the array of cards, not an object as in the other card actions.
DetonateEvent ParseDetonate(const Json& event) {
  DetonateEvent detonate{ParseCardAction(event)};
  for (const Json& card : event["payload"].Items()) {
    // The size before the card is added serves as its index, so the first card gets 0 and the
    // second 1.
    detonate.cards.push_back({ParseToCardFullValue(card), static_cast<int>(detonate.cards.size())});
  }
  return detonate;
}

std::optional<GameEvent> ParseAction(const Json& event) {
  const std::string& action = event["action"].AsString();
  if (action == "detonate") return ParseDetonate(event);
  // Unknown actions leave before ParsePlacement, which would throw for one without a card, "from"
  // and "to".
  if (action != "move" && action != "wildo" && action != "robber") return std::nullopt;

  const CardPlacement placement = ParsePlacement(event);
  const Json& payload = event["payload"];
  // A move may come without a drawn card. The wildo and robber actions below require one.
  if (action == "move") return MoveEvent{placement, OptionalCard(payload, "drawnCard")};

  const CardFullValue drawnCard = ParseToCardFullValue(payload["drawnCard"]);
  if (action == "wildo") return WildoValueSelectedEvent{placement, drawnCard};
  return RobberCardSelectedEvent{placement, payload["stolenFrom"].AsInt(), drawnCard};
}

// The suggested card and both positions are required, while "robberValue" may be missing or null.
SuggestionModel ParseSuggestion(const Json& event) {
  return {ParseToCardFullValue(event["card"]), OptionalCard(event, "robberValue"), event["from"].AsInt(),
          event["to"].AsInt()};
}

DestroyCard ParseDestroyCard(const Json& info) {
  return {ParseToCardFullValue(info["card"]), info["slot"].AsInt()};
}

Present ParsePresent(const Json& info) {
  return {info["slot"].AsInt(), info["bonus"].AsInt(), info["bonusLevel"].AsInt(),
          ParseToCardFullValue(info["card"])};
}

// A fireball and a chest both name a slot and its new card.
template <class Record>
Record ParseReplacement(const Json& info) {
  const DestroyCard replacement = ParseDestroyCard(info);
  // The order is slot, then card, the reverse of DestroyCard, so Record must declare its members
  // that way round.
  return {replacement.slot, replacement.card};
}

// The casts do not check the range, so a number outside HandValues or Shape is carried along as it
// is.
HandScore ParseHand(const Json& hand) {
  return {static_cast<HandValues>(hand["value"].AsInt()), static_cast<Shape>(hand["shape"].AsInt()),
          hand["subValue1"].AsInt(), hand["subValue2"].AsInt(), hand["subValue3"].AsInt()};
}

// Both sides need at least three cards; with fewer, the whole gameEnded event fails.
TieBreaker ParseTieBreaker(const Json& tieBreaker) {
  const Json& cards = tieBreaker["cards"];
  return {.winner = tieBreaker["winner"].AsString(),
          .winnerCards = ListOf(First(TieBreakerCards, cards["win"]), ParseToCardFullValue),
          .loserCards = ListOf(First(TieBreakerCards, cards["lose"]), ParseToCardFullValue)};
}

GameEndedEvent ParseGameEnded(const Json& payload, const std::string& playerId) {
  GameEndedEvent ended{.p1 = payload["p1"].AsString(),
                       .p2 = payload["p2"].AsString(),
                       .p1Hands = ListOf(First(HandsPerSide, payload["p1Hands"]), ParseHand),
                       .p2Hands = ListOf(First(HandsPerSide, payload["p2Hands"]), ParseHand),
                       .result = payload["result"].AsInt(),
                       .handResults = ListOf(First(HandsPerSide, payload["handResults"]), &Json::AsInt),
                       .chestBonuses = ParseChests(payload, playerId)};
  // Left empty when the game ended without a tie-breaker.
  if (HasValue(payload, "tieBreaker")) ended.tieBreaker = ParseTieBreaker(payload["tieBreaker"]);
  return ended;
}

// The lists are optional here, so a missing board or set of flags becomes an empty list, whereas
// ParseStart insists on its cards.
BingoGameStartedEvent ParseBingoStart(const Json& event) {
  const auto numbers = [&](const char* key) { return ListOf(event.ItemsOrNone(key), &Json::AsInt); };
  const auto flags = [&](const char* key) { return ListOf(event.ItemsOrNone(key), &Json::AsBool); };
  return {.game = event.StringOr("game"),
          .turn = event.StringOr("turn"),
          .extraTurn = event.IntOr("extraTurn"),
          .serverTime = event.DoubleOr("serverTime"),
          .prize = event.DoubleOr("prize"),
          .p1 = event.StringOr("p1"),
          .p2 = event.StringOr("p2"),
          .board1 = numbers("board1"),
          .board2 = numbers("board2"),
          .chests1 = flags("chests1"),
          .chests2 = flags("chests2"),
          .coins1 = flags("coins1"),
          .coins2 = flags("coins2"),
          .balls = numbers("balls")};
}

std::optional<GameEvent> ParseBingoAction(const Json& event) {
  if (event["action"].AsString() != "bingomove") return std::nullopt;
  const Json& payload = event["payload"];
  // An empty object stands in for a missing boost, so the reads of its fields below fall back to
  // their defaults instead of throwing.
  const Json boost = HasValue(event, "boostInfo") ? event["boostInfo"] : Json::Object();
  return BingoMoveEvent{
      .user = event.StringOr("user"),
      .ball = payload["ball"].AsInt(),
      .from = payload["from"].AsInt(),
      .drawnBall = payload.IntOr("drawnBall"),
      .drawnBallSecondary = payload.IntOr("drawnBallSecondary"),
      .turn = event.StringOr("turn"),
      .serverTime = event.DoubleOr("serverTime"),
      .boostInfo = {boost.IntOr("boostCount"), boost.StringOr("boostType"), boost.IntOr("quantity")}};
}

BingoBoostEvent ParseBingoBoost(const Json& event) {
  return {event.StringOr("user"), event.StringOr("boostType"), event.IntOr("quantity"),
          ListOf(event.ItemsOrNone("squares"), &Json::AsInt)};
}

BingoSquareBonusModel ParseSquareBonus(const Json& event) {
  return {event.StringOr("user"), event.StringOr("bonusType"), event.IntOr("square"),
          ListOf(event.ItemsOrNone("data"), ParseSingleBonus)};
}

BingoSuggestionModel ParseBingoSuggestion(const Json& event) {
  return {event.IntOr("ball"), event.IntOr("from"), event.DoubleOr("serverTime")};
}

// Needs all of its keys, the winning line included; an empty "line" array is accepted.
BingoGameEndedEvent ParseBingoGameEnded(const Json& payload) {
  return {payload["p1"].AsString(), payload["p2"].AsString(), payload["result"].AsInt(),
          ListOf(payload["line"].Items(), &Json::AsInt)};
}

}  // namespace

CardFullValue ParseToCardFullValue(const Json& card) {
  return {card["value"].AsInt(), static_cast<Shape>(card["shape"].AsInt())};
}

// Types are compared exactly, capitals included: "bingoGameEnded" has them where the other bingo
// types are in lower case. A new type needs a line here and a record in GameEvent.
std::optional<GameEvent> ParseGameEvent(const Json& event, const std::string& playerId) {
  const std::string& type = event["type"].AsString();
  if (type == "join") return ParseJoin(event);
  if (type == "quit") return ParseQuit(event, playerId);

  if (type == "start") return ParseStart(event);
  if (type == "action") return ParseAction(event);
  if (type == "suggestion") return ParseSuggestion(event);
  // "destroyInfo" is a single object for a present, a fireball and a chest, but an array for
  // destroyCards.
  if (type == "present") return ParsePresent(event["destroyInfo"]);
  if (type == "fireball") return ParseReplacement<Fireball>(event["destroyInfo"]);
  if (type == "chest") return ParseReplacement<Chest>(event["destroyInfo"]);
  if (type == "destroyCards") return DestroyCards{ListOf(event["destroyInfo"].Items(), ParseDestroyCard)};
  if (type == "gameEnded") return ParseGameEnded(event["payload"], playerId);

  if (type == "bingostart") return ParseBingoStart(event);
  if (type == "bingoaction") return ParseBingoAction(event);
  if (type == "bingoboost") return ParseBingoBoost(event);
  if (type == "bingosquarebonus") return ParseSquareBonus(event);
  if (type == "bingosuggestion") return ParseBingoSuggestion(event);
  if (type == "bingoGameEnded") return ParseBingoGameEnded(event["payload"]);
  return std::nullopt;
}

}  // namespace core
