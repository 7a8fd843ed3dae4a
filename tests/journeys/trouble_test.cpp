// What a player sees when the connection or the session fails, and how the game comes back.
#include "core/events/event_manager.h"
#include "core/net/http_request_helper.h"
#include "server/direct_network.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;

class Trouble : public Journey {
 protected:
  // Runs before each test, so all of them begin at the login screen.
  Trouble() { UntilScene("Login"); }

  void ExpectFreshStart() {
    // Splash has to be seen first. The tests already stand in Login, so waiting for that alone
    // would succeed at once.
    UntilScene("Splash");
    UntilScene("Login");
  }
};

TEST_F(Trouble, ALongOutageEndsWithTheReconnectButton) {
  ExpectError("ShowPopup NoConnection");
  AllowError("no response headers.");
  Network().SetReachable(false);
  // Any request would do: the outage shows only when something is asked of the server.
  HttpRequestHelper::GetVersionsFile({});
  UntilShown("text:Reconnecting");
  Wait(2);
  Snap("reconnecting");
  EXPECT_FALSE(IsUsable("op:UserPopup.PlayAsGuest"));

  UntilUsable("op:NoConnection.ReconnectButtonAction");
  Snap("reconnect");
  Network().SetReachable(true);
  Tap("op:NoConnection.ReconnectButtonAction");
  ExpectFreshStart();
}

TEST_F(Trouble, TheSplashTestsADeadConnectionSevenTimes) {
  ExpectError("ShowPopup NoConnection");
  Network().Script("bucket/Versions/Prod.json", server::Fault::Answer(503));
  // Fails for good, unlike the versions file above, so no later attempt can end the series early
  // and the count is exact.
  Network().Script("debug/testConnection", server::Fault::Answer(503), server::DirectNetwork::Always);
  Restart();
  UntilShown("text:Reconnecting");
  EXPECT_EQ(Network().RequestsTo("debug/testConnection").size(), 7);
}

// The server answers, but not the login: the loader and the greyed button do not stay for good.
TEST_F(Trouble, AGuestLoginThatIsGivenUpLeadsBackThroughTheSplash) {
  AllowError("guestLogin");
  ExpectError("Failed to login");
  ExpectError("ShowPopup RestartOnError");
  // Enough failures for the login to be given up; the tap on Restart then finds a server that
  // answers.
  Network().Script("guestLogin", server::Fault::Answer(503), 3);
  Tap("op:UserPopup.PlayAsGuest");
  Tap("NameInputField");
  Type("Robin");
  Tap("op:UserPopup.GuestLogin");
  UntilUsable("op:ExitGame.Restart", 20);
  Tap("op:ExitGame.Restart");
  UntilScene("Splash");
  UntilScene("MainMenu");
}

TEST_F(Trouble, BothErrorPopupsLeadBackThroughTheSplash) {
  for (const auto& [event, popup] :
       {std::pair<std::string, std::string>(eventNames::Oops, "SomethingHappend"),
        {eventNames::Restart, "RestartOnError"}}) {
    // Announced anew for each popup. The fresh start at the end brings the game back to Login for
    // the next one.
    ExpectError("ShowPopup " + popup);
    EventManager::TriggerEvent(event);
    Wait(1);
    Snap(popup);
    Tap("op:ExitGame.Restart");
    ExpectFreshStart();
  }
}

}  // namespace
}  // namespace support
