// The records of a game's event stream. Times are milliseconds since 1970 UTC on the server's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/prelude.h"
#include "rules/hand_score.h"

namespace core {

enum class ImageType { None, ClientFbImage, UserFbImage, Avatar };

// One prize of a chest: "chips" with a `reward`, or "boosts" or "cards" with a `number`.
struct SingleBonus {
  std::string type;
  int reward = 0;
  int number = 0;

  std::string ToString() const;
};

struct BingoSquareBonusModel {
  std::string user;
  std::string bonusType;
  int square = 0;
  std::vector<SingleBonus> data;
};

// Both games.

struct GameJoinResponseModel {
  std::string user;
  std::string name;
  std::string game;
  int level = 0;
  uint64_t image = 0;
  ImageType imageType = ImageType::None;
  // In milliseconds.
  int timeBank = 0;
  bool isMale = false;
  bool isBot = false;
  int lastMedal = 0;

  std::string ToString() const;
};

// Also the body of a request to quit.
struct GameQuitEventModel {
  std::string user;
  std::string game;
  std::string cause;
  // The local player's.
  std::vector<BingoSquareBonusModel> chestBonuses;

  Json ToJson() const;
};

// The card duel.

struct GameStartedEvent {
  std::string game;
  std::string turn;
  int extraTurn = 0;
  double serverTime = 0;
  double prize = 0;
  std::vector<CardFullValue> Cards;

  std::string ToString() const;
};

// What every action at the card table tells: who acted, and whose turn begins when.
struct CardAction {
  std::string user;
  std::string turn;
  int extraTurn = 0;
  double serverTime = 0;
};

// An action that puts a card from the bank's slot `from` into the mover's slot `to`.
struct CardPlacement : CardAction {
  CardFullValue card;
  int from = 0;
  int to = 0;
};

struct MoveEvent : CardPlacement {
  std::optional<CardFullValue> drawnCard;
};

// `card` is the value chosen for the Wildo.
struct WildoValueSelectedEvent : CardPlacement {
  CardFullValue drawnCard;
};

struct RobberCardSelectedEvent : CardPlacement {
  int stolenFrom = 0;
  CardFullValue drawnCard;
};

// The card that now fills a slot of the bank.
struct DestroyCard {
  CardFullValue card;
  int slot = 0;
};

struct DetonateEvent : CardAction {
  std::vector<DestroyCard> cards;
};

struct DestroyCards {
  std::vector<DestroyCard> cards;
};

struct Present {
  int slot = 0;
  int bonus = 0;
  int bonusLevel = 0;
  CardFullValue drawnCard;
};

struct Fireball {
  int Slot = 0;
  CardFullValue drawnCard;
};

struct Chest {
  int slot = 0;
  CardFullValue drawnCard;
};

struct SuggestionModel {
  CardFullValue card;
  std::optional<CardFullValue> robberValue;
  int from = 0;
  int to = 0;
};

struct TieBreaker {
  std::string winner;
  std::vector<CardFullValue> winnerCards;
  std::vector<CardFullValue> loserCards;
};

struct GameEndedEvent {
  std::string p1;
  std::string p2;
  std::vector<HandScore> p1Hands;
  std::vector<HandScore> p2Hands;
  // Above 0 when p1 won, below when p2 did; so too for each hand.
  int result = 0;
  std::vector<int> handResults;
  std::optional<TieBreaker> tieBreaker;
  bool isQuit = false;
  bool isTimeOut = false;
  // The local player's.
  std::vector<BingoSquareBonusModel> chestBonuses;
};

// Bingo.

struct BingoGameStartedEvent {
  std::string game;
  std::string turn;
  int extraTurn = 0;
  double serverTime = 0;
  double prize = 0;
  std::string p1;
  std::string p2;
  std::vector<int> board1;
  std::vector<int> board2;
  std::vector<bool> chests1;
  std::vector<bool> chests2;
  std::vector<bool> coins1;
  std::vector<bool> coins2;
  std::vector<int> balls;

  std::string ToString() const;
};

struct BingoBoostInfo {
  int boostCount = 0;
  std::string boostType;
  int quantity = 0;
};

struct BingoMoveEvent {
  std::string user;
  int ball = 0;
  int from = 0;
  // 0 when none was drawn.
  int drawnBall = 0;
  int drawnBallSecondary = 0;
  std::string turn;
  double serverTime = 0;
  BingoBoostInfo boostInfo;
};

struct BingoBoostEvent {
  std::string user;
  std::string boostType;
  int quantity = 0;
  std::vector<int> squares;

  std::string ToString() const;
};

struct BingoSuggestionModel {
  int ball = 0;
  int from = 0;
  double serverTime = 0;
};

struct BingoGameEndedEvent {
  std::string p1;
  std::string p2;
  int result = 0;
  std::vector<int> line;
  bool isQuit = false;
  bool isTimeOut = false;
};

using GameEvent =
    std::variant<GameJoinResponseModel, GameQuitEventModel, GameStartedEvent, MoveEvent,
                 WildoValueSelectedEvent, RobberCardSelectedEvent, DetonateEvent, DestroyCards, Present,
                 Fireball, Chest, SuggestionModel, GameEndedEvent, BingoGameStartedEvent, BingoMoveEvent,
                 BingoBoostEvent, BingoSquareBonusModel, BingoSuggestionModel, BingoGameEndedEvent>;

// Calls the handler that takes the event's record, and answers false when none does:
//   Dispatch(event, [this](const MoveEvent& move) { ... }, [this](const Chest& chest) { ... });
template <class... Handlers>
bool Dispatch(const GameEvent& event, Handlers... handlers) {
  const auto offer = [](const auto& record, auto& handler) {
    constexpr bool takesIt = std::invocable<decltype(handler), decltype(record)>;
    if constexpr (takesIt) handler(record);
    return takesIt;
  };
  return std::visit([&](const auto& record) { return (offer(record, handlers) || ...); }, event);
}

// The name of the record's class, for log lines.
std::string_view RecordName(const GameEvent& event);

}  // namespace core
