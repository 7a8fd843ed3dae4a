// The one entry point to the game server and the buckets: an operation for each endpoint.
#pragma once

#include <cstdint>
#include <string>

#include "core/net/callbacks.h"
#include "core/net/request_models.h"

namespace core {

struct GameQuitEventModel;
enum class FacebookProfilePictureSizes;

// Every operation returns at once; see callbacks.h for what a callback hears.
class HttpRequestHelper {
 public:
  using CallbackWithStatusFunction = core::CallbackWithStatusFunction;
  using CallbackFunctionBoolean = core::CallbackFunctionBoolean;

  // Makes the handlers that do not exist yet, under the persistent canvas.
  static void Init();

  static const std::string& ServerUrl();
  static const std::string& BucketUrl();
  static const std::string& SecondaryBucketUrl();
  static std::string VersionFileUrl();
  static std::string AssetBundleServerUrl();
  static std::string SecondaryAssetBundleServerUrl();
  static std::string GeoDataUrl();
  static std::string SecondaryGeoDataUrl();
  static std::string AccessTokenUrl();

  // Empty until login. Only requests to the game server carry it.
  static const std::string& AccessToken();
  static void SetAccessToken(std::string token);

  // The session.
  static void CreateUser(CallbackWithStatusFunction cf);
  static void GuestLogin(std::string name, uint64_t avatarIndex, bool isMale, CallbackWithStatusFunction cf);
  static void UserLogin(CallbackWithStatusFunction cf);
  static void UpdateUser(std::string name, uint64_t avatarIndex, bool isMale, CallbackWithStatusFunction cf);
  static void FacebookLogin(std::string token, std::string id, CallbackWithStatusFunction cf);
  static void GetAccessToken(CallbackWithStatusFunction cf);
  static void GetUserData(CallbackWithStatusFunction cf);
  static void SaveConversionData(std::string data, CallbackWithStatusFunction cf);
  static void GetGeoData(CallbackWithStatusFunction cf);
  static void SaveGeoData(std::string country, std::string regionName, std::string city,
                          CallbackWithStatusFunction cf);
  static void SendHeartBeat();
  // `clientTime` is the device's UTC time at sending, as text to the second.
  static void SingleLetancyCheck(std::string clientTime, CallbackWithStatusFunction cf);
  static void IsConnectionOK(CallbackFunctionBoolean cf);

  // Configuration and bundles.
  static void GetConfigFile(std::string_view fileName, CallbackWithStatusFunction cf);
  static void GetVersionsFile(CallbackWithStatusFunction cf);
  static void GetAssetBundleVersionFile(std::string_view fileName, CallbackWithStatusFunction cf);

  // Matches and games. `gaveUp` hears of a request that ends without its callback.
  static void MakeMatchEvent(const MatchEventModel& matchEvent, CallbackWithStatusFunction cf,
                             Callback<> gaveUp = {});
  // Polls until the matcher has something to say, or the callback's owner is gone.
  static void MatchQueryEvent(const MatcherQueryModel& query, CallbackWithStatusFunction cf);
  static void CancelMatchEvent(const CancelMatchEventModel& cancel, CallbackWithStatusFunction cf);
  static void GameJoin(const GameJoinEventModel& join, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  static void StartTutorial(int gameNumber, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  static void StartBingoTutorial(int gameNumber, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  static void LongPoll(const GameEventModel& model, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  static void Action(const ActionEvent& actionEvent, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  static void GameQuit(const GameQuitEventModel& quit, CallbackWithStatusFunction cf);
  static void ToggleSuggestions();
  static void BingoBoost(CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  // A tip of a tutorial game covers the board, or has gone.
  static void GameHold(const GameHoldModel& hold);

  // Bonuses, stores and the lobby.
  static void CollectHourlyBonusEvent(CallbackWithStatusFunction cf);
  static void CollectDailyBonus(CallbackWithStatusFunction cf);
  static void GetStoreData(CallbackWithStatusFunction cf);
  static void GetBoostStoreData(CallbackWithStatusFunction cf);
  static void ProcessPurchase(std::string transactionID, std::string receipt, std::string packageId,
                              std::string source, int personalOfferId, CallbackWithStatusFunction cf);
  static void CollectAdBonus(std::string type, double amount, CallbackWithStatusFunction cf);
  static void BlastPrize(int sessionNumber, int prize, int currentBoard, int numOfBoxes, int chosenBox,
                         CallbackWithStatusFunction cf);
  static void RateUs(const RateUsModel& model);
  static void PersonalOfferTracking(const PersonalOfferTrackingModel& model);
  static void CreateInviteCode(CallbackWithStatusFunction cf);
  static void GetLeaderboard(CallbackWithStatusFunction cf);

  // Tutorials. The steps are also stored with the player.
  static void TutorialLobbyStepEvent(int step);
  static void TutorialLobbySkipEvent();
  static void TutorialSceneStepEvent(int step);
  static void TutorialSceneFinishedEvent(CallbackWithStatusFunction cf);
  static void BingoTutorialCompleted(CallbackWithStatusFunction cf);

  // Profile pictures.
  static void GetPlayerProfilePicture(std::string fb_id, bool isUserProfile, CallbackFunctionBoolean cf);
  static void DownloadProfilePicture(std::string fb_id, FacebookProfilePictureSizes size,
                                     CallbackFunctionBoolean cf);
};

}  // namespace core
