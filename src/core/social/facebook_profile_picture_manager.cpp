/*
 * Maps a user id and a size to a file below "ProfilePics", downloads it when absent and reads it
 * back as a sprite. SaveProfilePic and GetProfilePic build the same path, so a picture saved in
 * one size is not found in another. SavedNewImage adds paths to a list shared through RunState,
 * and CheckForOldImages expires that list's entries.
 */
#include "core/social/facebook_profile_picture_manager.h"

#include <array>

#include "core/assets/saved_files.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/social/load_image_from_file.h"

namespace core {
namespace {

constexpr int ExpirationInDays = 14;

struct SavedImages : SavedFiles {
  SavedImages() : SavedFiles(PlayerPrefsNames::LeaderBoardFacebookAssets) {}
};

}  // namespace

std::string_view NameOf(FacebookProfilePictureSizes size) {
  static constexpr std::array names = {"small", "regular", "large"};
  // The value is the index, so the names must keep the order of the enumerators: large is 2 and
  // gives "large".
  return names.at(static_cast<size_t>(size));
}

FilePath FacebookProfilePictureManager::BasePath() { return DataFolder() / "ProfilePics"; }

FilePath FacebookProfilePictureManager::PicturePath(bool isOpponent) {
  return BasePath() / (isOpponent ? "opponent.jpg" : "profile.jpg");
}

std::optional<FilePath> FacebookProfilePictureManager::PicturePath(std::string_view userId,
                                                                   FacebookProfilePictureSizes size) {
  // Id "42" in size large gives "large/42.jpg" below BasePath.
  return CheckedPath(BasePath() / NameOf(size), fmt::format("{}.jpg", userId));
}

void FacebookProfilePictureManager::CheckForOldImages() {
  // The fresh list replaces the one in RunState, and the reference names the stored one, so later
  // additions go to the list cleaned here.
  SavedImages& saved = RunState<SavedImages>() = SavedImages();
  saved.DeleteOlderThan(ExpirationInDays, BasePath());
}

void FacebookProfilePictureManager::SavedNewImage(const FilePath& filePath) {
  RunState<SavedImages>().Add(filePath);
}

void FacebookProfilePictureManager::SaveProfilePic(uint64_t image, FacebookProfilePictureSizes size) {
  const std::string id = std::to_string(image);
  if (!FileSize(PicturePath(id, size).value())) HttpRequestHelper::DownloadProfilePicture(id, size, {});
}

Sprite FacebookProfilePictureManager::GetProfilePic(uint64_t image, FacebookProfilePictureSizes size) {
  const std::string id = std::to_string(image);
  // An id made from a number has only digits, so it cannot lead out of the folder and value() has
  // a path to return.
  const FilePath file = PicturePath(id, size).value();
  if (FileSize(file)) return LoadImageFromFile::LoadSprite(id, size);
  ErrorManager::ClientLog("FB image is not stored on the device: " + file.string());
  return {};
}

}  // namespace core
