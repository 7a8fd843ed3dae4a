// The seam to a social network's login and app events: `RunState<SocialNetwork>()`.
#pragma once

#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/scene/callback.h"

namespace platform {

struct SocialLoginResult {
  // Empty unless the login failed.
  std::string error;
  bool isCancelled = false;
  // Both empty when the result carries no access token.
  std::string userId;
  std::string token;
};

// Callbacks come in a later step, never from inside the call.
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;

  // `done` is called whether or not it worked.
  virtual void Initialize(Callback<> done) = 0;
  virtual bool IsInitialized() const = 0;
  // Counts a launch or a return to the game.
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) = 0;

  virtual void LogIn(const std::vector<std::string>& readPermissions,
                     Callback<const SocialLoginResult&> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogOut() = 0;
};

}  // namespace platform
