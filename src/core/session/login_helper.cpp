/*
 * Runs the requests that create, sign in or update a player, and turns each reply into the next
 * request or the end of the operation. A public method calls Begin, which keeps the caller's
 * callback and makes a Chain, and hands the request one of the Chain's handlers. A login passes
 * through LoginResult, GetAccessTokenResult and GetUserDataResult in that order, while the
 * creation of a new player and a profile update finish after their first reply.
 */
#include "core/session/login_helper.h"

#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/splash.h"
#include "core/session/attribution_events.h"
#include "core/session/login_reply.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/user_data_downloads.h"
#include "core/social/facebook_events.h"
#include "core/social/player_avatars.h"

namespace core {
namespace {

constexpr auto UnknownPlayerStatus = "Failed to find existing user";

void ReportEvent(const std::string& attributionName, const std::string& appEventName) {
  if (VersionManager::IsDevelopmentBuild()) return;
  TrackPlayerEvent(attributionName);
  FacebookEvents::LogCustomEventEvent(appEventName, PlayerEventValues());
}

// The splash gets over a stalled login by itself; elsewhere the restart popup leads the player on.
void LeadOnAfterFailure() {
  if (!SceneLoader::IsInSplash()) EventManager::TriggerEvent(eventNames::Restart);
}

// Both stores have to be emptied: PlayerStats reads an empty id, name or token from the
// preferences again, so a reset alone would bring the old player back.
void StartOverAsNewPlayer() {
  MyLogger::Debug("ResetCache");
  Preferences::RemoveAll();
  PlayerStats::Reset();
  SceneLoader::LoadSplashScene();
}

}  // namespace

REGISTER_COMPONENT(LoginHelper);

// The replies of one operation. It is a value that travels with each request, and belongs to the run.
class LoginHelper::Chain {
 public:
  using Handler = void (Chain::*)(const std::string& status, const std::string& text) const;

  Chain(bool isNewUser, Callback<> done) : isNewUser_(isNewUser), done_(std::move(done)) {}

  // Binds a copy of the chain, so isNewUser_ and done_ outlive the handler that sends the next
  // request.
  CallbackWithStatusFunction Then(Handler handler) const {
    return {RunOwner(), std::bind_front(handler, *this)};
  }

  void CreateUserResult(const std::string& status, const std::string& text) const {
    ErrorManager::ClientLog("CreateUserResult", "status: " + status);
    if (IsFailedOrNull(status, text)) {
      ErrorManager::ClientLog("CreateUserResult Failed " + status);
      EventManager::TriggerEvent(eventNames::Restart);
      return;
    }

    const Json reply = Json::Parse(text);
    // An empty name marks a player who is new to the server: the id and token are kept and no
    // login follows. A name such as "Ann" marks a known player, who still has to log in.
    if (reply.StringOr("name").empty()) {
      PlayerStats::SetId(reply["id"].AsString());
      PlayerStats::SetRefToken(reply["ref_token"].AsString());
      done_();
      return;
    }

    if (!Preferences::GetDateTime(PlayerPrefsNames::UtcCreateTime)) {
      Preferences::SetString(PlayerPrefsNames::UtcCreateTime, reply["createDate"].AsString());
    }
    Splash::Shared().isNewUser = false;
    PlayerStats::SetRefToken(reply["ref_token"].AsString());
    HttpRequestHelper::UserLogin(Then(&Chain::LoginResult));
  }

  void LoginResult(const std::string& status, const std::string& text) const {
    ErrorManager::ClientLog("LoginResult", "status: " + status);
    if (IsFailedOrNull(status, text)) {
      ErrorManager::ClientError("Failed to login", status);
      // The status must equal the constant exactly for the device's data to be erased. After
      // another failure the stored player stays for the next try.
      status == UnknownPlayerStatus ? StartOverAsNewPlayer() : LeadOnAfterFailure();
      return;
    }

    const Json reply = Json::Parse(text);
    // A missing required key throws from here or from ApplyLoginState, and then neither the
    // IsUserCreated mark nor the access token request is reached.
    ApplyIdentity(reply);
    if (isNewUser_) TrackPlayerEvent("user_created");
    ApplyLoginState(reply, isNewUser_);
    ReportEvent("af_login", "user_login");
    Preferences::SetInt(PlayerPrefsNames::IsUserCreated, 1);
    HttpRequestHelper::GetAccessToken(Then(&Chain::GetAccessTokenResult));

    // These come after ApplyLoginState, which has just stored the hourly and daily bonus times.
    NotificationsManager::LoginHourlyBonusNotifications();
    NotificationsManager::LoginDailyBonusNotifications();
    NotificationsManager::D7D28BonusNotifications(isNewUser_);
  }

  void UpdateUserResult(const std::string& status, const std::string& text) const {
    ErrorManager::ClientLog("UpdateUserResult", "status: " + status);
    if (IsFailedOrNull(status, text)) {
      ErrorManager::ClientError("Failed to Update User", status);
      LeadOnAfterFailure();
      return;
    }
    ApplyIdentity(Json::Parse(text));
    done_();
  }

 private:
  void GetAccessTokenResult(const std::string& status, const std::string& text) const {
    if (IsFailedOrNull(status, text)) return LeadOnAfterFailure();
    HttpRequestHelper::SetAccessToken(Json::Parse(text)["accessToken"].AsString());
    ErrorManager::ClientLog("AccessToken received successfully");
    HttpRequestHelper::GetUserData(Then(&Chain::GetUserDataResult));
  }

  void GetUserDataResult(const std::string& status, const std::string& text) const {
    if (IsFailedOrNull(status, text)) {
      // Unlike LeadOnAfterFailure, this loads the splash whichever scene is showing.
      SceneLoader::LoadSplashScene();
      return;
    }

    Json userData;
    // Init can throw with part of the data already taken in, so the splash starts the player over
    // and done_ is not called.
    try {
      userData = Json::Parse(text);
      PlayerStats::Init(userData);
    } catch (const std::exception& error) {
      ReportUserDataFailure("GetUserDataResult", error, text);
      SceneLoader::LoadSplashScene();
      return;
    }

    ErrorManager::ClientLog("GetUserDataResult: " + text);
    // The flag is passed on before it is cleared; the other way round, the first downloads of a
    // session would not be told that it is new.
    StartAllDownloads(userData, "GetUserDataResult", Shared().IsNewSession);
    Shared().IsNewSession = false;
    done_();
  }

  bool isNewUser_;
  Callback<> done_;
};

// Settled when the component starts. A login that brings a name does not change it, so later
// chains from this component carry the same answer.
void LoginHelper::Start() { IsNewUser = PlayerStats::Name().empty(); }

LoginHelper::Chain LoginHelper::Begin(Callback<> callback) {
  callback_ = std::move(callback);
  // The lambda reads callback_ when it runs, not when it is made. If UserLogin(A) is followed by
  // UpdateUser(B) before a reply arrives, both chains end in B.
  return Chain(IsNewUser, {this, [this] { callback_(); }});
}

void LoginHelper::CreateUser(Callback<> callback) {
  ErrorManager::ClientLog("Creating User");
  HttpRequestHelper::CreateUser(Begin(std::move(callback)).Then(&Chain::CreateUserResult));
}

void LoginHelper::UserLogin(Callback<> callback) {
  ErrorManager::ClientLog("UserLogin");
  HttpRequestHelper::UserLogin(Begin(std::move(callback)).Then(&Chain::LoginResult));
}

void LoginHelper::GuestLogin(const std::string& name, PlayerAvatar avatar, Callback<> callback) {
  HttpRequestHelper::GuestLogin(name, avatar.index, avatar.isMale,
                                Begin(std::move(callback)).Then(&Chain::LoginResult));
}

void LoginHelper::FacebookLogin(const std::string& token, const std::string& userId, Callback<> callback) {
  HttpRequestHelper::FacebookLogin(token, userId, Begin(std::move(callback)).Then(&Chain::LoginResult));
  // Reported once the request is handed over, so it counts attempts and not successful logins.
  ReportEvent("facebook_connect", "facebook_connect");
}

void LoginHelper::UpdateUser(const std::string& name, uint64_t avatarIndex, bool isMale,
                             Callback<> callback) {
  HttpRequestHelper::UpdateUser(name, avatarIndex, isMale,
                                Begin(std::move(callback)).Then(&Chain::UpdateUserResult));
}

}  // namespace core
