// The bodies and queries of the requests to the game server. JSON keys are the field names.
#pragma once

#include <cstdint>
#include <string>

#include "core/prelude.h"

namespace core {

// The id of the signed-in player.
std::string CurrentPlayerId();

// When an action sets no card, the defaults are sent as a card of value 0 and shape 0.
struct CardOutModel {
  int value = 0;
  int shape = 0;

  Json ToJson() const;
};

// One layout serves all the action names, so a field that an action does not use keeps its 0.
struct ActionPayload {
  CardOutModel card;
  int stolenFrom = 0;
  int from = 0;
  int to = 0;
  int ball = 0;

  Json ToJson() const;
};

// `actionName` is "move", "wildo", "robber", "detonate" or "bingomove"; `timeBank` is in seconds.
struct ActionEvent {
  std::string user;
  std::string game;
  std::string actionName;
  double serverTime = 0;
  double timeBank = 0;
  ActionPayload payload;

  Json ToJson() const;
};

// Names a room, a round and a bet but no game; the game id appears in GameJoinEventModel.
struct MatchEventModel {
  std::string user;
  std::string ref_token;
  int room = 0;
  int round = 0;
  int betMultiplier = 0;
  int ab_test = 0;
  bool isSorted = false;

  Json ToJson() const;
};

struct CancelMatchEventModel {
  std::string matchRequest;

  Json ToJson() const;
};

struct GameJoinEventModel {
  std::string user;
  int level = 0;
  int ab_test = 0;
  // 64 bits wide, like the avatarIndex that the request helper takes. Narrowing it to int could
  // cut off a large value.
  uint64_t image = 0;
  bool isMale = false;
  std::string game;
  int lastMedal = 0;
  int betMultiplier = 0;
  int room = 0;

  Json ToJson() const;
};

struct HeartbeatModel {
  std::string id;
  std::string ref_token;

  Json ToJson() const;
};

// Unlike the login and update records below, this one has no ref_token, only facts about the
// device and the app version.
struct CreateUserEvent {
  std::string deviceId;
  std::string deviceModel;
  std::string operatingSystem;
  int systemMemorySize = 0;
  std::string versionName;

  Json ToJson() const;
};

struct GuestLoginEvent {
  std::string name;
  uint64_t image = 0;
  bool isMale = false;
  std::string ref_token;
  // A number here and in FacebookLoginEvent, whereas MessageData holds its clientTime as text.
  double clientTime = 0;

  Json ToJson() const;
};

struct UserLoginEvent {
  std::string ref_token;
  std::string notificationId;
  std::string notificationTextId;
  std::string versionName;

  Json ToJson() const;
};

struct UpdateUserEvent {
  std::string name;
  uint64_t image = 0;
  bool isMale = false;
  std::string ref_token;

  Json ToJson() const;
};

struct FacebookLoginEvent {
  std::string fb_token;
  std::string fb_id;
  std::string ref_token;
  double clientTime = 0;

  Json ToJson() const;
};

struct SaveConversionDataEvent {
  std::string ref_token;
  std::string conversionData;

  Json ToJson() const;
};

struct SaveGeoDataModel {
  std::string country;
  std::string regionName;
  std::string city;
  std::string ref_token;

  Json ToJson() const;
};

struct StartTutorialModel {
  std::string user;
  int gameNumber = 0;
  uint64_t image = 0;
  int level = 0;

  Json ToJson() const;
};

struct ToggleSuggestionsModel {
  std::string ref_token;
  int isSuggestionsOn = 0;

  Json ToJson() const;
};

struct BingoBoostModel {
  std::string user;
  std::string game;

  Json ToJson() const;
};

// The count is kept by the caller: change starts at 0 in a new record, so the first report of a
// game must set it to 1 and the second to 2.
struct GameHoldModel {
  std::string user;
  std::string game;
  bool isHeld = false;
  // Counts the reports of one game from 1.
  int change = 0;

  Json ToJson() const;
};

struct CollectAdBonusEvent {
  std::string userId;
  std::string type;
  double amount = 0;

  Json ToJson() const;
};

struct ProcessPurchaseEvent {
  std::string userId;
  std::string transactionID;
  std::string receipt;
  std::string packageId;
  std::string source;
  int personalOfferId = 0;

  Json ToJson() const;
};

struct BlastPrizeModel {
  std::string ref_token;
  int sessionNumber = 0;
  int prize = 0;
  int currentBoard = 0;
  int numOfBoxes = 0;
  int chosenBox = 0;

  Json ToJson() const;
};

struct RateUsModel {
  // Looked up whenever a record is built without an explicit id, so build it after sign-in. A
  // later change of player does not alter a record that already exists.
  std::string id = CurrentPlayerId();
  int window = 0;
  int stars = 0;
  bool notNow = false;
  bool rateUsClicked = false;
  std::string feedback;

  Json ToJson() const;
};

struct PersonalOfferTrackingModel {
  std::string userId;
  int sessionId = 0;
  int personalOfferId = 0;
  int impression = 0;
  double price = 0;
  double quantity = 0;
  double multiplier = 0;
  int level = 0;
  int tier = 0;
  double balance = 0;
  double timer = 0;
  double initialTimer = 0;
  int design = 0;
  int promotionId = 0;
  std::string origin;
  std::string type;

  Json ToJson() const;
};

struct CreateInviteCodeModel {
  // Filled in by default, as in RateUsModel. The userId of the ad bonus, purchase and offer
  // records starts empty and must be set by the caller.
  std::string userId = CurrentPlayerId();

  Json ToJson() const;
};

// Has no ToJson because MatchRequests writes the fields into the query string of a GET. Repeated
// polls work on copies, so the offset stays the same through all of them.
struct MatcherQueryModel {
  std::string user;
  std::string matchRequest;
  int offset = 0;
};

// Like MatcherQueryModel, it has no ToJson and so cannot serve as a JSON body.
struct GameEventModel {
  std::string user;
  std::string game;
  // Of the last event seen.
  int offset = 0;
};

namespace RequestsModels {

struct MessageData {
  std::string clientTime;

  Json ToJson() const;
};

struct TutorialData {
  std::string ref_token;
  int step = 0;

  Json ToJson() const;
};

}  // namespace RequestsModels
}  // namespace core
