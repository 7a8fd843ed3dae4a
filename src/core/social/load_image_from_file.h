// Turns a saved profile picture into a sprite; one that cannot be read is reported and comes back empty.
#pragma once

#include <string_view>

#include "core/social/facebook_profile_picture_manager.h"

namespace core::LoadImageFromFile {

Sprite LoadSprite(bool isOpponent);
Sprite LoadSprite(std::string_view image, FacebookProfilePictureSizes size);

}  // namespace core::LoadImageFromFile
