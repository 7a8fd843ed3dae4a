/*
 * Checks that app events logged before the Facebook SDK is ready are held back and sent once it
 * is. SlowNetwork keeps the callbacks of Initialize until the test ends the initialisation, as a
 * success or a failure.
 */
#include "core/social/facebook_events.h"

#include "platform/sdk/social_network.h"
#include "support/bare_core.h"

namespace core {
namespace {

using testing::ElementsAre;

// Its initialisation ends when and how the test says.
struct SlowNetwork : SocialNetwork {
  void Initialize(Callback<> done) override { waiting.push_back(done); }
  bool IsInitialized() const override { return isInitialized; }
  void ActivateApp() override { calls.emplace_back("activate"); }
  void LogAppEvent(const std::string& name, double, const Json& parameters) override {
    calls.push_back(name + parameters.Dump());
  }
  void LogIn(const std::vector<std::string>&, Callback<const SocialLoginResult&>) override {}
  bool IsLoggedIn() const override { return false; }
  void LogOut() override {}

  void FinishInitializing(bool works) {
    isInitialized = works;
    // The list is emptied before the callbacks run, so one that calls Initialize again joins the
    // next round and doesn't alter the list being walked.
    for (const Callback<>& done : std::exchange(waiting, {})) done();
  }

  bool isInitialized = false;
  std::vector<Callback<>> waiting;
  std::vector<std::string> calls;
};

using AppEvents = support::BareCoreTest;

TEST_F(AppEvents, WaitForTheSdkAndAFailedStartIsTriedAgainOnResuming) {
  const auto sdk = std::make_shared<SlowNetwork>();
  Connect<SocialNetwork>(sdk);
  persistent->Add<FacebookEvents>();
  FacebookEvents::LogAchievedLevelEvent("10");
  EXPECT_THAT(sdk->calls, ElementsAre());

  sdk->FinishInitializing(false);
  EXPECT_THAT(Errors(), ElementsAre("Failed to Initialize the Facebook SDK"));
  // Regaining the focus starts a second initialisation. The event logged before the failure must
  // still be there, and it goes out ahead of the activation.
  application->SetFocus(false);
  application->SetFocus(true);
  sdk->FinishInitializing(true);
  EXPECT_THAT(sdk->calls, ElementsAre(R"(fb_mobile_level_achieved{"fb_level":"10"})", "activate"));
}

}  // namespace
}  // namespace core
