/*
 * Copies a login reply into PlayerStats, the preferences and the first-week bonus service, one
 * topic per helper. Keys tested with Has are optional; a key read without such a test is required,
 * and its absence ends the whole run. For the bonuses, isNewUser decides whether times left on the
 * device are overwritten.
 */
#include "core/session/login_reply.h"

#include "core/log/error_manager.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/stored_time.h"

namespace core {
namespace {

// Takes a number or its decimal text: 42 and "42" both give 42. An empty text gives 0, while one
// such as "4x" throws and so stops the caller.
uint64_t ReadImage(const Json& image) {
  if (!image.IsString()) return static_cast<uint64_t>(image.AsInt64());
  if (image.AsString().empty()) return 0;
  const std::optional<uint64_t> parsed = TryParseImage(image.AsString());
  if (!parsed) throw JsonError("The image is not a number");
  return *parsed;
}

// A letter in UTF-8 may take several bytes.
std::string FirstLetter(const std::string& word) {
  // Starts at 1 to take the lead byte, then adds the continuation bytes, whose top two bits are
  // 10. "É" is C3 A9, so 2 bytes are cut. An empty word gives an empty text.
  size_t length = 1;
  while (length < word.size() && (word[length] & 0xC0) == 0x80) ++length;
  return word.substr(0, length);
}

void ApplySocialAccount(const Json& reply) {
  if (reply.Has("fb_id")) PlayerStats::SetFacebookId(reply.StringOr("fb_id"));
  if (reply.Has("first_name")) {
    PlayerStats::SetFacebookName(
        fmt::format("{} {}.", reply.StringOr("first_name"), FirstLetter(reply["last_name"].AsString())));
  }
}

// The key that marks a tutorial as over counts by its presence, whatever its value.
void ReadStep(int& step, const Json& tutorial, std::string_view overKey, int overStep,
              std::string_view stepsKey) {
  // With "lobby" ending in the value 3 the step becomes 3, but "lobbySkipped" makes it 4 even
  // then. With neither key the step stays as it was.
  if (tutorial.Has(overKey)) {
    step = overStep;
  } else if (const std::vector<Json>& steps = tutorial.ItemsOrNone(stepsKey); !steps.empty()) {
    step = steps.back()["value"].AsInt();
  }
}

void ApplyTutorials(const Json& reply) {
  PlayerStats& player = PlayerStats::Current();
  if (!reply.Has("tutorial")) {
    player.LobbyTutorialStep = 0;
    player.SceneTutorialStep = 0;
    return;
  }
  const Json& tutorial = reply["tutorial"];
  ReadStep(player.LobbyTutorialStep, tutorial, "lobbySkipped", PlayerStats::LobbyTutorialDone, "lobby");
  ReadStep(player.SceneTutorialStep, tutorial, "completed", PlayerStats::SceneTutorialDone, "scene");
  if (tutorial.Has("bingoCompleted")) Preferences::SetInt(PlayerPrefsNames::BingoIsCompletedTutorial, 1);
}

void ApplyHourlyBonus(const Json& reply, bool isNewUser) {
  const std::string timer = eventNames::HourlyTimerTick;
  const int count = reply["hourlyBonusCount"].AsInt();
  PlayerStats::Current().HourlyBonusCount = count;
  Preferences::SetDateTime(timer + "End", HourlyDueTime(reply["hourlyBonusTime"].AsDouble()));
  Preferences::SetString(timer + "Count", std::to_string(count));
  // A known player's stored start is kept, so that logging in again does not move it.
  if (isNewUser || !Preferences::GetDateTime(timer + "Start"))
    Preferences::SetDateTime(timer + "Start", UtcNow());
}

void ApplyDailyBonus(const Json& reply, bool isNewUser) {
  if (isNewUser || !Preferences::GetDateTime(PlayerPrefsNames::DailyBonusTime)) {
    // Sixty hours ago is already past, so the bonus is due at once unless nextBonusAmount below
    // brings a due time of its own.
    Preferences::SetDateTime(PlayerPrefsNames::DailyBonusTime, UtcNow().AddHours(-60));
    Preferences::SetDateTime(PlayerPrefsNames::DailyCollectedTime, UtcNow().AddDays(-60));
    Preferences::SetString(PlayerPrefsNames::DailyBonusAmount, "30000");
    PlayerStats::SetDailyBonusStreak(0);
  } else if (reply.Has("dailyBonusStreak")) {
    // Reached only by a known player with a stored due time; in the branch above the streak starts
    // from 0 whatever the reply says.
    PlayerStats::SetDailyBonusStreak(reply["dailyBonusStreak"].AsInt());
  }

  if (reply.Has("nextBonusAmount")) {
    Preferences::SetString(PlayerPrefsNames::DailyBonusAmount,
                           fmt::format("{}", reply["nextBonusAmount"].AsDouble()));
    Preferences::SetDateTime(PlayerPrefsNames::DailyBonusTime,
                             DailyDueTime(reply["nextDailyCollect"].AsDouble()));
  }
  if (reply.Has("firstWeekBonus") && reply["firstWeekBonus"].Has("day")) {
    RunState<FirstWeekBonusService>().SetData(reply["firstWeekBonus"]);
  }
}

void ApplyReturningUserBonus(const Json& reply) {
  if (!reply.Has("returningUserBonus") || !reply["returningUserBonus"].IsObject()) return;
  try {
    // The assignment comes after the parse, so a malformed bonus leaves the previous one in place
    // and the login goes on. Errors other than JsonError still pass through.
    PlayerStats::Current().ReturningUserBonus = AdminBonusModel::FromJson(reply["returningUserBonus"]);
  } catch (const JsonError& error) {
    ErrorManager::ClientError(fmt::format("Failed to parse adminBonus data: {}", error.what()));
  }
}

}  // namespace

void ApplyIdentity(const Json& reply) {
  PlayerStats::SetId(reply["id"].AsString());
  PlayerStats::SetName(reply["name"].AsString());
  PlayerStats::SetRefToken(reply["ref_token"].AsString());
  if (reply.Has("image")) {
    PlayerStats::SetImage(ReadImage(reply["image"]));
    // Drops the cached sprite, without which Avatar would go on showing the picture of the
    // previous image.
    PlayerStats::UpdateProfilePic();
  }
}

void ApplyLoginState(const Json& reply, bool isNewUser) {
  if (reply.Has("isMale")) PlayerStats::SetIsMale(reply.BoolOr("isMale"));
  ApplySocialAccount(reply);
  ApplyTutorials(reply);
  ApplyHourlyBonus(reply, isNewUser);
  ApplyDailyBonus(reply, isNewUser);
  // The presence of the key is what counts; its value is not read.
  if (reply.Has("isProvidedRatings")) PlayerStats::Current().IsProvidedRatings = true;
  ApplyReturningUserBonus(reply);
}

}  // namespace core
