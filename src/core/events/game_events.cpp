/*
 * Writes some of the stream's records as readable text and builds the body of a quit request.
 * `RecordName` finds a record's class through its place in the `GameEvent` variant, so the variant
 * and the list of names must change together.
 */
#include "core/events/game_events.h"

#include <fmt/ranges.h>

namespace core {

std::string SingleBonus::ToString() const {
  return fmt::format("type: {}, number: {}, reward: {}", type, number, reward);
}

std::string GameJoinResponseModel::ToString() const {
  // In the order of `ImageType`, whose value serves as the index.
  static constexpr std::array imageTypes = {"None", "ClientFbImage", "UserFbImage", "Avatar"};
  // A value outside the enum is printed as its number, 7 as "7", instead of reading past the
  // array. A negative one becomes a very large index and goes the same way.
  const auto index = static_cast<size_t>(imageType);
  return fmt::format(
      "user: {}, name: {}, game: {}, level: {}, image: {}, imageType: {}, timeBank: {}, isMale: {}, isBot: "
      "{}, lastMedal: {}",
      user, name, game, level, image, index < imageTypes.size() ? imageTypes[index] : std::to_string(index),
      timeBank, BoolText(isMale), BoolText(isBot), lastMedal);
}

// Only the server hands out chests, so a request never names any.
Json GameQuitEventModel::ToJson() const {
  return Json::Object({{"user", user}, {"game", game}, {"cause", cause}, {"chestBonuses", Json::Array()}});
}

// The prize and the cards are left out of the text.
std::string GameStartedEvent::ToString() const {
  return fmt::format("game: {}, turn: {}, extraTurn: {}, serverTime: {}", game, turn, extraTurn, serverTime);
}

std::string BingoGameStartedEvent::ToString() const {
  return fmt::format("game: {}, turn: {}, extraTurn: {}, serverTime: {}, prize: {}, p1: {}, p2: {}", game,
                     turn, extraTurn, serverTime, prize, p1, p2);
}

// Squares 3, 7 and 12 appear as "3;7;12", an empty list as nothing.
std::string BingoBoostEvent::ToString() const {
  return fmt::format("user: {}, boostType: {}, quantity: {}, squares: {}", user, boostType, quantity,
                     fmt::join(squares, ";"));
}

std::string_view RecordName(const GameEvent& event) {
  static constexpr std::array names = {"GameJoinResponseModel",
                                       "GameQuitEventModel",
                                       "GameStartedEvent",
                                       "MoveEvent",
                                       "WildoValueSelectedEvent",
                                       "RobberCardSelectedEvent",
                                       "DetonateEvent",
                                       "DestroyCards",
                                       "Present",
                                       "Fireball",
                                       "Chest",
                                       "SuggestionModel",
                                       "GameEndedEvent",
                                       "BingoGameStartedEvent",
                                       "BingoMoveEvent",
                                       "BingoBoostEvent",
                                       "BingoSquareBonusModel",
                                       "BingoSuggestionModel",
                                       "BingoGameEndedEvent"};
  // Checks the number of names, not their order: two swapped names would compile and mislabel
  // records. Index 3, for example, must stay "MoveEvent".
  static_assert(names.size() == std::variant_size_v<GameEvent>);
  // `at` throws for a variant left without a value, whose index is `variant_npos`.
  return names.at(event.index());
}

}  // namespace core
