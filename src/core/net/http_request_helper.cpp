/*
 * Turns what the game asks of its server into an endpoint, a query or JSON body, and a call on a
 * shared request handler. The handlers sit on one node that outlives scene changes and are made on
 * first use. Get and Post leave a request that is given up to the caller's own gaveUp, while
 * GetOrFail and PostOrFail report it to the same callback as a failure. BaseRequests in turn reads
 * the access token from here for its headers, and the address at which to renew it.
 */
#include "core/net/http_request_helper.h"

#include "core/config/service_settings.h"
#include "core/config/version_manager.h"
#include "core/events/game_events.h"
#include "core/events/game_steps_manager.h"
#include "core/log/error_manager.h"
#include "core/log/secrets.h"
#include "core/net/connection_requests.h"
#include "core/net/global_requests.h"
#include "core/net/match_requests.h"
#include "core/notifications/notifications_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_data_requests.h"
#include "platform/io/device.h"

namespace core {
namespace {

using RequestsModels::TutorialData;

struct ServerLink {
  Ref<Node> requestsHandlerContainer;
  std::string accessToken;
};

Ref<Node> Container() {
  Ref<Node>& container = RunState<ServerLink>().requestsHandlerContainer;
  if (!container) {
    container = Node::Create("RequestsHandlerContainer", Find("DontDestroyCanvas"));
    // A node without a parent has to be kept by itself, or a scene change would take the handlers
    // and their requests in flight with it.
    if (!container->Parent()) container->KeepAcrossScenes();
  }
  return container;
}

// The run's one handler of that kind, made on first use.
template <class T>
Ref<T> Handler() {
  if (const Ref<T> existing = Container()->Get<T>()) return existing;
  const Ref<T> made = Container()->Add<T>();
  // Init runs only for a new handler, because each call would start another watchdog. The handler
  // keeps the server address it gets here, and has its own list of calls.
  if constexpr (std::derived_from<T, BaseRequests>) made->Init(HttpRequestHelper::ServerUrl());
  return made;
}

void Get(const std::string& endpoint, CallbackWithStatusFunction cf, Callback<> gaveUp = {}) {
  Handler<GlobalRequests>()->CreateGetRequest(endpoint, std::move(cf), std::move(gaveUp));
}

void Post(const std::string& endpoint, const auto& model, CallbackWithStatusFunction cf = {},
          Callback<> gaveUp = {}) {
  Handler<GlobalRequests>()->CreatePostRequest(model, endpoint, std::move(cf), std::move(gaveUp));
}

// For the requests that a screen waits for: a request that is given up reaches the callback as a failure,
// which leads the screen on.
void GetOrFail(const std::string& endpoint, const CallbackWithStatusFunction& cf) {
  // The callback is handed over twice, but at most one of the two runs for a request: it is either
  // answered or given up. The failure arrives with the status RequestGivenUp and an empty text.
  Get(endpoint, cf, AsFailure(cf));
}

void PostOrFail(const std::string& endpoint, const auto& model, const CallbackWithStatusFunction& cf) {
  Post(endpoint, model, cf, AsFailure(cf));
}

// Reading the token also registers it for masking, so code that builds a request should take it
// from here and not straight from PlayerStats.
std::string RefToken() {
  std::string token = PlayerStats::RefToken();
  RememberSecret(token);
  return token;
}

// Serves both GetAccessToken and the renewals of BaseRequests. Encoding keeps a `&` or `+` inside
// a value from changing the query: the token a+b is sent as a%2Bb.
std::string AccessTokenEndpoint() {
  return fmt::format("userAccessToken?id={}&ref_token={}", PercentEncode(PlayerStats::Id()),
                     PercentEncode(RefToken()));
}

std::string StoreQuery() { return fmt::format("?ref_token={}&store=android", PercentEncode(RefToken())); }

// Keeps caches on the way from answering with an old file.
std::string CacheBreaker() { return fmt::format("?p={}", Random().Int(1'000'000, 8'000'000)); }

// The server wants the wall clock as the player sees it, counted as if it were UTC.
double LocalClientTime() { return static_cast<double>(LocalNow().Milliseconds()); }

// Gives AssetBundles/Dev/android/ or AssetBundles/android/. The watchdog spares addresses that
// contain "AssetBundle", so with another folder name a download would be replaced after five
// seconds.
std::string BundleFolder() {
  return fmt::format("AssetBundles/{}android/", VersionManager::UsesDevelopmentFiles() ? "Dev/" : "");
}

// Both tutorial starts send this same body; only the endpoint tells them apart.
StartTutorialModel TutorialGame(int gameNumber) {
  return {PlayerStats::Id(), gameNumber, PlayerStats::Image(), PlayerStats::Current().Level};
}

}  // namespace

std::string CurrentPlayerId() { return PlayerStats::Id(); }

void HttpRequestHelper::Init() {
  Handler<GlobalRequests>();
  Handler<MatchRequests>();
}

// The build type picks the server, while UsesDevelopmentFiles picks the files in the bucket, so
// the two are decided separately. Endpoints are appended as they are, so the address in the
// settings has to end with a slash.
const std::string& HttpRequestHelper::ServerUrl() {
  const ServiceSettings& settings = ServiceSettings::Current();
  return VersionManager::IsDevelopmentBuild() ? settings.stagingServerUrl : settings.serverUrl;
}

const std::string& HttpRequestHelper::BucketUrl() { return ServiceSettings::Current().bucketUrl; }

const std::string& HttpRequestHelper::SecondaryBucketUrl() {
  return ServiceSettings::Current().secondaryBucketUrl;
}

std::string HttpRequestHelper::VersionFileUrl() {
  return BucketUrl() + "Versions/" + (VersionManager::UsesDevelopmentFiles() ? "Dev.json" : "Prod.json");
}

std::string HttpRequestHelper::AssetBundleServerUrl() { return BucketUrl() + BundleFolder(); }

std::string HttpRequestHelper::SecondaryAssetBundleServerUrl() {
  return SecondaryBucketUrl() + BundleFolder();
}

// CreateRequest recognises a failed geo request by comparing its address with this one, so the
// text must come out the same each time. A random suffix such as CacheBreaker adds would stop the
// change to the second host.
std::string HttpRequestHelper::GeoDataUrl() { return ServiceSettings::Current().geoUrl + "geo.json"; }

// The parameter name matters for the logs too: MaskSecrets hides the value that follows apiKey.
std::string HttpRequestHelper::SecondaryGeoDataUrl() {
  const ServiceSettings& settings = ServiceSettings::Current();
  return settings.secondaryGeoUrl + "ipgeo?apiKey=" + PercentEncode(settings.geoApiKey);
}

// This has to be a full address, since BaseRequests files the renewal itself and puts no server
// address in front.
std::string HttpRequestHelper::AccessTokenUrl() { return ServerUrl() + AccessTokenEndpoint(); }

const std::string& HttpRequestHelper::AccessToken() { return RunState<ServerLink>().accessToken; }

// The token is registered before the move empties the parameter. Requests already sent keep the
// old token, and each later send reads this one.
void HttpRequestHelper::SetAccessToken(std::string token) {
  RememberSecret(token);
  RunState<ServerLink>().accessToken = std::move(token);
}

void HttpRequestHelper::CreateUser(CallbackWithStatusFunction cf) {
  PostOrFail("createUser",
             CreateUserEvent{Device::UniqueId(), Device::Model(), Device::OperatingSystem(),
                             Device::SystemMemoryMegabytes(), VersionManager::VersionName()},
             cf);
}

void HttpRequestHelper::GuestLogin(std::string name, uint64_t avatarIndex, bool isMale,
                                   CallbackWithStatusFunction cf) {
  // For a player two hours ahead of UTC, 14:00 is sent as 14:00 UTC, which is 7,200,000 ms more
  // than the true count.
  PostOrFail("guestLogin", GuestLoginEvent{name, avatarIndex, isMale, RefToken(), LocalClientTime()}, cf);
}

void HttpRequestHelper::UserLogin(CallbackWithStatusFunction cf) {
  // The login carries the ids that NotificationsManager holds at this moment; ids set later miss
  // it.
  const NotificationsManager::Statics& opener = NotificationsManager::Shared();
  PostOrFail("userLogin",
             UserLoginEvent{RefToken(), opener.NotificationId, opener.NotificationTextId,
                            VersionManager::VersionName()},
             cf);
}

void HttpRequestHelper::UpdateUser(std::string name, uint64_t avatarIndex, bool isMale,
                                   CallbackWithStatusFunction cf) {
  PostOrFail("updateUser", UpdateUserEvent{name, avatarIndex, isMale, RefToken()}, cf);
}

void HttpRequestHelper::FacebookLogin(std::string token, std::string id, CallbackWithStatusFunction cf) {
  // Registered before the request is made, so that MaskSecrets already knows the token when
  // something about the request is logged.
  RememberSecret(token);
  PostOrFail("FBLogin", FacebookLoginEvent{token, id, RefToken(), LocalClientTime()}, cf);
}

void HttpRequestHelper::GetAccessToken(CallbackWithStatusFunction cf) {
  GetOrFail(AccessTokenEndpoint(), cf);
}

void HttpRequestHelper::GetUserData(CallbackWithStatusFunction cf) {
  GetOrFail("getUserData?ref_token=" + PercentEncode(RefToken()), cf);
}

void HttpRequestHelper::SaveConversionData(std::string data, CallbackWithStatusFunction cf) {
  Post("saveConversionData", SaveConversionDataEvent{RefToken(), data}, cf);
}

// Goes to another host without any headers. No gaveUp is passed, so a caller must not depend on an
// answer: if the request is given up, cf hears nothing.
void HttpRequestHelper::GetGeoData(CallbackWithStatusFunction cf) {
  Handler<GlobalRequests>()->CreateGetRequestFullUrl(GeoDataUrl(), cf);
}

void HttpRequestHelper::SaveGeoData(std::string country, std::string regionName, std::string city,
                                    CallbackWithStatusFunction cf) {
  Post("geoData", SaveGeoDataModel{country, regionName, city, RefToken()}, cf);
}

void HttpRequestHelper::SendHeartBeat() { Post("heartbeat", HeartbeatModel{PlayerStats::Id(), RefToken()}); }

void HttpRequestHelper::SingleLetancyCheck(std::string clientTime, CallbackWithStatusFunction cf) {
  PostOrFail("latencyCheck", RequestsModels::MessageData{std::move(clientTime)}, cf);
}

void HttpRequestHelper::IsConnectionOK(CallbackFunctionBoolean cf) {
  Handler<ConnectionRequests>()->IsConnectionOK(cf);
}

// The suffix opens the query with its own `?`, so it has to come last, after a path that has none,
// as in data/a.json?p=1234567.
void HttpRequestHelper::GetConfigFile(std::string_view fileName, CallbackWithStatusFunction cf) {
  GetOrFail("data/" + PercentEncode(fileName) + CacheBreaker(), cf);
}

void HttpRequestHelper::GetVersionsFile(CallbackWithStatusFunction cf) {
  Handler<GlobalRequests>()->CreateAssetRequest(VersionFileUrl() + CacheBreaker(), cf, AsFailure(cf));
}

void HttpRequestHelper::GetAssetBundleVersionFile(std::string_view fileName, CallbackWithStatusFunction cf) {
  Handler<GlobalRequests>()->CreateAssetRequest(AssetBundleServerUrl().append(fileName), cf, AsFailure(cf));
}

// The caller hears of the outcome in two ways: cf gets a good answer or the body of the last 500,
// and gaveUp is told when the retries or token renewals run out.
void HttpRequestHelper::MakeMatchEvent(const MatchEventModel& matchEvent, CallbackWithStatusFunction cf,
                                       Callback<> gaveUp) {
  Post("matcherMatch", matchEvent, cf, gaveUp);
}

void HttpRequestHelper::MatchQueryEvent(const MatcherQueryModel& query, CallbackWithStatusFunction cf) {
  Handler<MatchRequests>()->MatchQueryEvent(query, cf);
}

void HttpRequestHelper::CancelMatchEvent(const CancelMatchEventModel& cancel, CallbackWithStatusFunction cf) {
  Post("matcherCancelMatch", cancel, cf);
}

void HttpRequestHelper::GameJoin(const GameJoinEventModel& join, CallbackWithStatusFunction cf,
                                 Callback<> gaveUp) {
  Post("gameJoin", join, cf, gaveUp);
}

void HttpRequestHelper::StartTutorial(int gameNumber, CallbackWithStatusFunction cf, Callback<> gaveUp) {
  Post("startTutorial", TutorialGame(gameNumber), cf, gaveUp);
}

void HttpRequestHelper::StartBingoTutorial(int gameNumber, CallbackWithStatusFunction cf, Callback<> gaveUp) {
  Post("startBingoTutorial", TutorialGame(gameNumber), cf, gaveUp);
}

// Asks for the events of one game from an offset on, as in gameEvent?user=7&game=g1&offset=12. The
// watchdog applies here too: a poll unanswered for more than five seconds is dropped and, after a
// good connection test, sent again with the same offset.
void HttpRequestHelper::LongPoll(const GameEventModel& model, CallbackWithStatusFunction cf,
                                 Callback<> gaveUp) {
  Get(fmt::format("gameEvent?user={}&game={}&offset={}", PercentEncode(model.user), PercentEncode(model.game),
                  model.offset),
      cf, gaveUp);
}

void HttpRequestHelper::Action(const ActionEvent& actionEvent, CallbackWithStatusFunction cf,
                               Callback<> gaveUp) {
  Post("gameAction", actionEvent, cf, gaveUp);
}

void HttpRequestHelper::GameQuit(const GameQuitEventModel& quit, CallbackWithStatusFunction cf) {
  Post("gameQuit", quit, cf);
}

// Reports the saved setting and does not flip it, so the new value has to be in Preferences before
// the call.
void HttpRequestHelper::ToggleSuggestions() {
  Post("toggleSuggestions",
       ToggleSuggestionsModel{RefToken(), Preferences::GetInt(PlayerPrefsNames::IsSuggestionsOn)});
}

void HttpRequestHelper::BingoBoost(CallbackWithStatusFunction cf, Callback<> gaveUp) {
  ErrorManager::ClientLog("Bingo boost activate call");
  Post("bingoBoost", BingoBoostModel{PlayerStats::Id(), GameStepsManager::Shared().GameId}, cf, gaveUp);
}

void HttpRequestHelper::GameHold(const GameHoldModel& hold) { Post("gameHold", hold); }

// The endpoint names no player, so the Authorization header alone tells the server whose bonus
// this is. The daily bonus works the same way.
void HttpRequestHelper::CollectHourlyBonusEvent(CallbackWithStatusFunction cf) {
  GetOrFail("bonus/hourly", cf);
}

void HttpRequestHelper::CollectDailyBonus(CallbackWithStatusFunction cf) { GetOrFail("bonus/daily", cf); }

void HttpRequestHelper::GetStoreData(CallbackWithStatusFunction cf) {
  GetOrFail("getStoreData" + StoreQuery(), cf);
}

void HttpRequestHelper::GetBoostStoreData(CallbackWithStatusFunction cf) {
  GetOrFail("getBoostStoreData" + StoreQuery(), cf);
}

// A resend or the replacement of a hung request repeats the same body, so the server may receive
// one purchase more than once. The unchanged transactionID is what lets it recognise the repeat.
void HttpRequestHelper::ProcessPurchase(std::string transactionID, std::string receipt, std::string packageId,
                                        std::string source, int personalOfferId,
                                        CallbackWithStatusFunction cf) {
  PostOrFail(
      "processPurchase",
      ProcessPurchaseEvent{PlayerStats::Id(), transactionID, receipt, packageId, source, personalOfferId},
      cf);
}

void HttpRequestHelper::CollectAdBonus(std::string type, double amount, CallbackWithStatusFunction cf) {
  PostOrFail("collectAdBonus", CollectAdBonusEvent{PlayerStats::Id(), type, amount}, cf);
}

void HttpRequestHelper::BlastPrize(int sessionNumber, int prize, int currentBoard, int numOfBoxes,
                                   int chosenBox, CallbackWithStatusFunction cf) {
  Post("blastPrize", BlastPrizeModel{RefToken(), sessionNumber, prize, currentBoard, numOfBoxes, chosenBox},
       cf);
}

void HttpRequestHelper::RateUs(const RateUsModel& model) { Post("rateUs", model); }

void HttpRequestHelper::PersonalOfferTracking(const PersonalOfferTrackingModel& model) {
  Post("personalOfferTracking", model);
}

void HttpRequestHelper::CreateInviteCode(CallbackWithStatusFunction cf) {
  PostOrFail("createInvite", CreateInviteCodeModel(), cf);
}

// Without a gaveUp, a request that is given up leaves cf uncalled.
void HttpRequestHelper::GetLeaderboard(CallbackWithStatusFunction cf) { Get("data/leaderboard", cf); }

// The local step changes at once and stays changed whatever becomes of the post.
void HttpRequestHelper::TutorialLobbyStepEvent(int step) {
  PlayerStats::Current().LobbyTutorialStep = step;
  Post("tutorial/lobbyStep", TutorialData{RefToken(), step});
}

// Locally the lobby tutorial moves to step 10, while the body carries 0; the endpoint is what
// tells the server of the skip.
void HttpRequestHelper::TutorialLobbySkipEvent() {
  constexpr int skipped = 10;
  PlayerStats::Current().LobbyTutorialStep = skipped;
  Post("tutorial/lobbySkip", TutorialData{RefToken(), 0});
}

void HttpRequestHelper::TutorialSceneStepEvent(int step) {
  PlayerStats::Current().SceneTutorialStep = step;
  Post("tutorial/sceneStep", TutorialData{RefToken(), step});
}

// Sends 100 in place of a step number and leaves the local SceneTutorialStep as it is.
void HttpRequestHelper::TutorialSceneFinishedEvent(CallbackWithStatusFunction cf) {
  constexpr int finished = 100;
  Post("tutorial/sceneFinished", TutorialData{RefToken(), finished}, cf);
}

void HttpRequestHelper::BingoTutorialCompleted(CallbackWithStatusFunction cf) {
  PostOrFail("tutorial/bingoTutorialFinished", TutorialData{RefToken(), 0}, cf);
}

void HttpRequestHelper::GetPlayerProfilePicture(std::string fb_id, bool isUserProfile,
                                                CallbackFunctionBoolean cf) {
  Handler<FacebookDataRequests>()->GetPlayerProfilePicture(fb_id, isUserProfile, cf);
}

void HttpRequestHelper::DownloadProfilePicture(std::string fb_id, FacebookProfilePictureSizes size,
                                               CallbackFunctionBoolean cf) {
  Handler<FacebookDataRequests>()->DownloadProfilePicture(fb_id, size, cf);
}

}  // namespace core
