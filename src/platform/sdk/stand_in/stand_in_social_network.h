// A social network whose sign-in sheet asks for nothing but a name.
#pragma once

#include "platform/motion/routine.h"
#include "platform/sdk/social_network.h"

namespace platform {

class StandInSocialNetwork : public Object, public SocialNetwork {
 public:
  void Initialize(Callback<> done) override;
  bool IsInitialized() const override { return isInitialized_; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) override;

  void LogIn(const std::vector<std::string>& readPermissions,
             Callback<const SocialLoginResult&> done) override;
  bool IsLoggedIn() const override { return isLoggedIn_; }
  // Clears only the flag; the saved name stays and is offered in the next sheet.
  void LogOut() override { isLoggedIn_ = false; }

 private:
  Routine FinishInitializing(Callback<> done);
  Routine AskForName();

  bool isInitialized_ = false;
  bool isLoggedIn_ = false;
  // LogIn checks this before it starts AskForName, so that a second request does not open a second
  // sheet.
  Running signIn_;
  // A member and not an argument of AskForName, so that a later LogIn can replace it while the
  // sheet waits.
  Callback<const SocialLoginResult&> loginDone_;
};

}  // namespace platform
