/*
 * Fetches the leaderboard when the stored one is too old, and shows it from the preferences.
 * LeaderboardGetter accepts a reply only if it parses, then stores the raw text and the time.
 * LeaderboardUI parses that text again in its own Start and fills the rows. The two meet only in
 * the preferences, so a reply that arrives after the rows were filled is not shown until the UI
 * starts again.
 */
#include "lobby/lobby/leaderboard.h"

#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_profile_picture_manager.h"
#include "core/social/player_avatars.h"

namespace lobby {
namespace {

constexpr size_t RowCount = 7;
constexpr int HighestAvatar = 1000;
constexpr auto PictureSize = FacebookProfilePictureSizes::small;

struct Leader {
  std::string name;
  double sum = 0;
  bool isMale = true;
  // The picture is that of the social account when there is one, else this built-in avatar.
  std::optional<uint64_t> socialId;
  int avatar = 0;
};

Leader ReadLeader(const Json& entry) {
  Leader leader{
      .name = entry.StringOr("name"), .sum = entry.DoubleOr("sum"), .isMale = entry.BoolOr("isMale")};
  // The image comes as text or as a number. Text is tried as a social id; a number is a social id
  // above 1000 and a built-in avatar up to it, so 1000 is an avatar and 1001 an account.
  if (entry.Has("image") && entry["image"].IsString()) {
    leader.socialId = TryParseImage(entry["image"].AsString());
  } else if (entry.Int64Or("image") > HighestAvatar) {
    leader.socialId = entry.Int64Or("image");
  } else {
    leader.avatar = entry.IntOr("image");
  }
  return leader;
}

// Nothing for a text that is no leaderboard.
std::optional<std::vector<Leader>> ReadLeaders(std::string_view text) try {
  const Json reply = Json::Parse(text);
  std::vector<Leader> leaders;
  // An error in one entry drops the rows read before it too: a leaderboard is taken whole or not
  // at all.
  for (const Json& entry : reply["val"].Items()) leaders.push_back(ReadLeader(entry));
  return leaders;
} catch (const JsonError&) {
  return std::nullopt;
}

void FillRow(const Ref<Node>& row, const Leader& leader) {
  const Sprite picture = leader.socialId
                             ? FacebookProfilePictureManager::GetProfilePic(*leader.socialId, PictureSize)
                             : LeaderboardUI::LoadAsset(leader.avatar, leader.isMale);
  // Without a picture the row keeps the sprite it already has.
  if (picture) row->Child<Image>("AvatarMask/Avatar")->SetSprite(picture);
  row->Child<Text>("Name")->SetText(leader.name);
  row->Child<Text>("Winnings")->SetText("$" + MyLogger::FormatNumLeaderboard(leader.sum));
}

// Says so when there is nobody to show.
constexpr auto NoLeadersNode = "NoLeaders";

void ClearRow(const Ref<Node>& row) {
  row->Child<Text>("Name")->SetText("");
  row->Child<Text>("Winnings")->SetText("");
}

}  // namespace

REGISTER_COMPONENT(LeaderboardGetter);
REGISTER_COMPONENT(LeaderboardUI);

void LeaderboardGetter::Declare(Declaration& declare) {
  declare.Operation("GetLeaderboard", this, &LeaderboardGetter::GetLeaderboard);
}

void LeaderboardGetter::Start() {
  if (SceneLoader::Current().firstSceneLoaded) GetLeaderboard();
}

void LeaderboardGetter::GetLeaderboard() {
  const std::optional<DateTime> stored = Preferences::GetDateTime(PlayerPrefsNames::LeaderBoardRefreshTime);
  // A leaderboard stored at 12:00 is fresh until just before 12:15. With no stored time it counts
  // as stale, and a development build asks in either case.
  const bool isFresh = stored && LocalNow() < stored->AddMinutes(RefreshRate);
  if (isFresh && !VersionManager::IsDevelopmentBuild()) return;
  HttpRequestHelper::GetLeaderboard({this, &LeaderboardGetter::LeaderboardCallback});
}

void LeaderboardGetter::LeaderboardCallback(const std::string& status, const std::string& text) {
  const auto leaders = IsFailedOrNull(status, text) ? std::nullopt : ReadLeaders(text);
  // A failed or unreadable reply leaves the old text and time as they are, so the last good
  // leaderboard can still be shown and the next start may ask again.
  if (!leaders) return;
  for (const Leader& leader : *leaders) {
    // Saved in the same size that FillRow asks for later.
    if (leader.socialId) FacebookProfilePictureManager::SaveProfilePic(*leader.socialId, PictureSize);
  }
  Preferences::SetDateTime(PlayerPrefsNames::LeaderBoardRefreshTime, LocalNow());
  Preferences::SetString(PlayerPrefsNames::LeaderBoardData, text);
}

void LeaderboardUI::Declare(Declaration& declare) { declare.Field("Rankings", Rankings); }

void LeaderboardUI::Start() {
  // Stored text that does not parse counts as an empty list: the rows are all switched off, and
  // the "NoLeaders" node, if there is one, is switched on.
  const std::vector<Leader> leaders =
      ReadLeaders(Preferences::GetString(PlayerPrefsNames::LeaderBoardData)).value_or(std::vector<Leader>());
  for (size_t place = 0; place < RowCount; ++place) {
    // Places count from 0 and row names from 1, so leaders[0] goes to row "1". With three leaders,
    // rows "4" to "7" are cleared and switched off; leaders after the seventh are ignored.
    const Ref<Node> row = Rankings->Child(std::to_string(place + 1));
    place < leaders.size() ? FillRow(row, leaders[place]) : ClearRow(row);
    // A blank row looks like a fault; the places that nobody holds yet are left out instead.
    row->SetActive(place < leaders.size());
  }
  if (const Ref<Node> none = Rankings->Child(NoLeadersNode)) none->SetActive(leaders.empty());
}

Sprite LeaderboardUI::LoadAsset(int index, bool isMale) {
  Sprite avatar;
  // The sprite is declared outside the guarded call, so a failed load returns it empty, and
  // FillRow then leaves the row's picture alone.
  Guard(fmt::format("Failed to load asset for leaderboard, index: {}, isMale: {}", index, BoolText(isMale)),
        [&] { avatar = PlayerAvatars::LoadSpecificAsset(index, isMale); });
  return avatar;
}

}  // namespace lobby
