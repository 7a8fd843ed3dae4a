// Creates the player, signs them in and updates their profile.
#pragma once

#include <cstdint>
#include <string>

#include "core/prelude.h"

namespace core {

struct PlayerAvatar;

// A login goes on to the access token and the user data, even when the scene is left, and only then calls
// back. One that fails never calls back, and of overlapping operations only the last caller is.
class LoginHelper : public Component {
 public:
  struct Statics {
    // True until the first user data of a session has been read.
    bool IsNewSession = false;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Start() override;

  // Calls back at once for a new player, and logs in one whom the server knows on this device.
  void CreateUser(Callback<> callback);
  void UserLogin(Callback<> callback);
  void GuestLogin(const std::string& name, PlayerAvatar avatar, Callback<> callback);
  void FacebookLogin(const std::string& token, const std::string& userId, Callback<> callback);
  // `avatarIndex` is an avatar's number, or the social user id for that account's picture.
  void UpdateUser(const std::string& name, uint64_t avatarIndex, bool isMale, Callback<> callback);

 private:
  class Chain;
  Chain Begin(Callback<> callback);

  bool IsNewUser = false;
  Callback<> callback_;
};

}  // namespace core
