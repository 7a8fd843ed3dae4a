// The player's identity and the other properties.
#include "core/session/player_stats.h"

#include <charconv>

#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/secrets.h"
#include "core/net/http_request_helper.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/social/load_image_from_file.h"
#include "core/social/player_avatars.h"

namespace core {
namespace {

// An empty cache counts as not yet loaded, so a text that the preferences lack is looked up again
// at each call.
const std::string& ReadThrough(std::string& cache, std::string_view key) {
  if (cache.empty()) cache = Preferences::GetString(key);
  return cache;
}

// A picture that is missing is fetched again for the next time.
Sprite LoadSocialPicture(uint64_t image) {
  const Sprite picture = LoadImageFromFile::LoadSprite(false);
  if (!picture) {
    ErrorManager::ClientError(fmt::format("_profilePic is null {}", image));
    HttpRequestHelper::GetPlayerProfilePicture(std::to_string(image), true, {});
  }
  // Still empty after a miss. Avatar then answers with the default picture, which it does not
  // cache, and tries the file again at its next call.
  return picture;
}

}  // namespace

std::string PlayerStats::Id() { return ReadThrough(Current().id_, IdKey); }

void PlayerStats::SetId(const std::string& id) {
  Current().id_ = id;
  Preferences::SetString(IdKey, id);
}

std::string PlayerStats::Name() { return ReadThrough(Current().name_, NameKey); }

void PlayerStats::SetName(const std::string& name) {
  Current().name_ = name;
  Preferences::SetString(NameKey, name);
}

std::string PlayerStats::RefToken() {
  std::string& token = Current().refToken_;
  if (token.empty()) {
    token = Preferences::GetProtected(RefTokenKey);
    // A token stored by an earlier run has not passed through SetRefToken in this one, so it is
    // registered as a secret here.
    if (!token.empty()) RememberSecret(token);
  }
  return token;
}

void PlayerStats::SetRefToken(const std::string& token) {
  RememberSecret(token);
  Current().refToken_ = token;
  Preferences::SetProtected(RefTokenKey, token);
}

uint64_t PlayerStats::Image() {
  uint64_t& image = Current().image_;
  // 0 stands for not loaded, so an image that really is 0 is read again each time. Missing or
  // malformed text also ends as 0.
  if (image == 0) image = TryParseImage(Preferences::GetString(ImageKey)).value_or(0);
  return image;
}

void PlayerStats::SetImage(uint64_t image) {
  Current().image_ = image;
  Preferences::SetString(ImageKey, std::to_string(image));
}

bool PlayerStats::IsMale() { return Preferences::GetInt(IsMaleKey) > 0; }
void PlayerStats::SetIsMale(bool isMale) { Preferences::SetInt(IsMaleKey, isMale ? 1 : 0); }

std::string PlayerStats::FacebookId() { return ReadThrough(Current().facebookId_, FacebookIdKey); }
void PlayerStats::SetFacebookId(const std::string& id) { Current().facebookId_ = id; }

std::string PlayerStats::FacebookName() { return Preferences::GetString(FacebookNameKey); }
void PlayerStats::SetFacebookName(const std::string& name) { Preferences::SetString(FacebookNameKey, name); }

Sprite PlayerStats::Avatar() {
  Sprite& picture = Current().profilePic_;
  if (!picture) {
    // Image 100 still picks an avatar by number and 101 a social picture. The split also keeps the
    // cast to int in range.
    picture = Image() > HighestAvatarImage
                  ? LoadSocialPicture(Image())
                  : PlayerAvatars::LoadSpecificAsset(static_cast<int>(Image()), IsMale());
  }
  return picture ? picture : Resources().LoadSprite("Shared/DefaultUser");
}

void PlayerStats::UpdateProfilePic() { Current().profilePic_ = {}; }

int PlayerStats::DailyBonusStreak() { return Preferences::GetInt(PlayerPrefsNames::DailyBonusStreak); }
void PlayerStats::SetDailyBonusStreak(int streak) {
  Preferences::SetInt(PlayerPrefsNames::DailyBonusStreak, streak);
}

int PlayerStats::BingoBoosts() { return Current().bingoBoosts_; }

void PlayerStats::SetBingoBoosts(int count) {
  Current().bingoBoosts_ = count;
  // Raised after the count is stored, so that a listener that reads BingoBoosts gets the new one.
  EventManager::TriggerEvent(eventNames::BingoBoostsCountChanged);
}

float PlayerStats::NextLevellPercent() {
  const PlayerStats& player = Current();
  const double levelLength = player.nextLevelXp_ - player.currentLevelXp_;
  // With a level from 1000 to 3000 and 1500 XP this is 500 / 2000, or 0.25. Before the level
  // bounds are known both are 0, and the test avoids dividing by that.
  return levelLength == 0 ? 0 : static_cast<float>((player.XP - player.currentLevelXp_) / levelLength);
}

void PlayerStats::Reset() {
  Current() = PlayerStats();
  // The bonus service keeps its data in a run state of its own, which replacing PlayerStats does
  // not touch.
  RunState<FirstWeekBonusService>().SetData(Json());
}

std::optional<uint64_t> TryParseImage(std::string_view text) {
  uint64_t image = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), image);
  // from_chars stops at the first character that is not a digit, so "12a" reads as 12 and is
  // caught by the test of the end. Empty text, a sign, a leading blank and a number beyond 64 bits
  // come back as errors.
  if (error != std::errc() || end != text.end()) return std::nullopt;
  return image;
}

}  // namespace core
