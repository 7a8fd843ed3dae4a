// Where profile pictures are kept on the device, and the expiry of those of other players.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/prelude.h"

namespace core {

enum class FacebookProfilePictureSizes { small, regular, large };
std::string_view NameOf(FacebookProfilePictureSizes size);

class FacebookProfilePictureManager {
 public:
  static FilePath BasePath();
  // "opponent.jpg" or "profile.jpg".
  static FilePath PicturePath(bool isOpponent);
  // Nothing for an id that would lead out of the size's folder.
  static std::optional<FilePath> PicturePath(std::string_view userId, FacebookProfilePictureSizes size);

  // Deletes the pictures that were saved more than 14 days ago.
  static void CheckForOldImages();
  static void SavedNewImage(const FilePath& filePath);
  // Downloads the picture unless it is on the device.
  static void SaveProfilePic(uint64_t image, FacebookProfilePictureSizes size);
  // Empty when it is not on the device.
  static Sprite GetProfilePic(uint64_t image, FacebookProfilePictureSizes size);
};

}  // namespace core
