/*
 * Checks the overlay shown while the server can't be reached, and the requests that wait behind
 * it. The fixture signs in, cuts the network and sends two requests, so each test begins with the
 * overlay open. Every test ends in ExpectRecovered, which wants one event and one answer per
 * request.
 */
#include "core/net/http_request_helper.h"
#include "support/bare_core.h"

namespace core {
namespace {

class NoConnectionOverlay : public support::BareCoreTest {
 protected:
  NoConnectionOverlay() {
    SignIn();
    Count(eventNames::ConnectionIsBack);
    network->SetReachable(false);
    HttpRequestHelper::GetUserData(Recorder());
    HttpRequestHelper::GetUserData(Recorder());
    Pass(1);
  }

  static Ref<Node> Overlay() { return Find("NoConnection(Clone)"); }
  static std::string Status() { return Find<Text>("NoConnectionText")->GetText(); }

  void ExpectRecovered() {
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ErrorManager::Shared().IsNoConnectionPopupOpen);
    EXPECT_EQ(raised[eventNames::ConnectionIsBack], 1);
    EXPECT_EQ(answers.size(), 2);
    // Two attempts failed while offline, and each was repeated once: 2 + 2 = 4.
    EXPECT_EQ(Sent("getUserData"), 4);
  }
};

TEST_F(NoConnectionOverlay, ShowsOnceAndReleasesTheWaitingRequestsWhenTheServerIsBack) {
  EXPECT_EQ(Find("Canvas")->ChildCount(), 1);
  EXPECT_EQ(Status(), "Reconnecting");
  network->SetReachable(true);
  Pass(1);
  ExpectRecovered();
}

TEST_F(NoConnectionOverlay, WaitsForTheButtonAfterFiveSeconds) {
  // Six seconds offline have now passed, so the returning network alone no longer closes the
  // overlay.
  Pass(5);
  network->SetReachable(true);
  Pass(5);
  ASSERT_TRUE(Overlay());
  EXPECT_EQ(Status(), "Reconnect");

  Click("NoConnectionReconnectButton");
  EXPECT_EQ(Status(), "Reconnecting");
  Pass(1);
  ExpectRecovered();
}

TEST_F(NoConnectionOverlay, ComesBackAfterASceneLoad) {
  Stage::Load("BareCanvas");
  Pass(0.2);
  EXPECT_TRUE(Overlay());
  network->SetReachable(true);
  Pass(1);
  ExpectRecovered();
  EXPECT_EQ(Stage::SceneName(), "BareCanvas");
}

}  // namespace
}  // namespace core
