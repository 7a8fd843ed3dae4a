// Downloads profile pictures from the social network's public picture service.
#pragma once

#include <string>

#include "core/social/facebook_profile_picture_manager.h"

namespace core {

// The callbacks hear whether the picture was saved, exactly once, and may be empty.
class FacebookDataRequests : public Component {
 public:
  // As "profile.jpg" or "opponent.jpg"; gives up after 5 seconds.
  void GetPlayerProfilePicture(std::string fb_id, bool isUserProfile, Callback<bool> cf);
  // Into the size's folder, where it expires.
  void DownloadProfilePicture(std::string fb_id, FacebookProfilePictureSizes size, Callback<bool> cf);

 private:
  Routine FetchPlayerPicture(std::string fb_id, bool isUserProfile, Callback<bool> cf);
  Routine FetchSizedPicture(std::string fb_id, FacebookProfilePictureSizes size, Callback<bool> cf);
};

}  // namespace core
