/*
 * Runs the latency check, the heartbeat and the return to focus against a simulated clock. Each
 * test adds its component to `persistent`, moves time on with Pass or StayAway, then counts
 * requests or reads shared state.
 */
#include "core/events/focus_handler.h"
#include "core/events/heartbeat.h"
#include "core/events/latency_check_manager.h"
#include "core/session/login_helper.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;

class Presence : public support::BareCoreTest {
 protected:
  // The clock must move between the two focus changes, or the absence would last zero seconds.
  void StayAway(double seconds) {
    application->SetFocus(false);
    clock->Advance(seconds);
    application->SetFocus(true);
  }
};

TEST_F(Presence, TheServersClockIsMeasuredFromFiveQuickSamples) {
  const Fault minuteAhead =
      Fault::EditJson([](Json& reply) { reply.Set("serverTime", reply["serverTime"].AsDouble() + 60'000); });
  network->Script("latencyCheck", minuteAhead);
  network->Script("latencyCheck", Fault::Delay(4));
  // With the first reply these make five quick ones, 1 + 4, and the delayed one brings the
  // requests to six. A 4-second sample in the average would break the limit of 50 below.
  network->Script("latencyCheck", minuteAhead, 4);
  // Well into a second, which the time that is sent, in whole seconds, leaves out.
  Pass(0.6);
  persistent->Add<LatencyCheckManager>();

  Pass(9);
  EXPECT_EQ(LatencyCheckManager::Shared().ServerTimeDiff, 0) << "one sample is not enough";
  Pass(20);
  EXPECT_EQ(Sent("latencyCheck"), 6);
  EXPECT_NEAR(LatencyCheckManager::Shared().ServerTimeDiff, 60'000, 20);
  EXPECT_LT(LatencyCheckManager::Shared().AvgRequestRoundTripTime, 50);
}

TEST_F(Presence, AnUnreadableReplyEndsTheMeasurement) {
  Replies("latencyCheck", {R"({"clientTime":"noon"})"});
  persistent->Add<LatencyCheckManager>();
  Pass(8);
  EXPECT_EQ(Sent("latencyCheck"), 1);
  EXPECT_THAT(Errors(), testing::ElementsAre("Exception in LatencyCheckCallback"));
}

TEST_F(Presence, TheHeartbeatNeedsATokenAndAllowsForAbsences) {
  persistent->Add<Heartbeat>();
  Pass(31);
  EXPECT_EQ(Sent("heartbeat"), 0);
  EXPECT_THAT(*network->Requests().back().body, testing::HasSubstr("Memory Info"));

  SignIn();
  // Time away counts towards the 30-second beat: after 20 seconds 10 remain, and after 300 it is
  // due at once, but after 960 a full 30 starts again. The cap of 40 ends the wait if no beat
  // comes.
  for (const auto& [away, due] : {std::pair(20, 10), {300, 0}, {960, 30}}) {
    StayAway(away);
    int waited = 0;
    for (; Sent("heartbeat") == 0 && waited < 40; ++waited) Pass(1);
    EXPECT_NEAR(waited, due, 1) << away;
    network->ClearRequests();
  }
}

TEST_F(Presence, TenMinutesAwayStartANewSession) {
  persistent->Add<FocusHandler>();
  Pass(0.1);
  LoginHelper::Shared().IsNewSession = false;
  StayAway(599);
  EXPECT_FALSE(LoginHelper::Shared().IsNewSession);
  // The limit is inclusive, and 599 + 600 are not added up.
  StayAway(600);
  EXPECT_TRUE(LoginHelper::Shared().IsNewSession);
  Pass(FrameTime);
  EXPECT_EQ(Stage::SceneName(), "Splash");
}

}  // namespace
}  // namespace core
