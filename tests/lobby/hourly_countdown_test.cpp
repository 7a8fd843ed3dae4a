#include "core/net/http_request_helper.h"
#include "core/ui/timer.h"
#include "lobby/bonus/hourly_collector.h"
#include "support/bare_core.h"

namespace lobby {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class HourlyCountdown : public support::BareCoreTest {
 protected:
  HourlyCountdown() { SignIn(); }

  // Collects through the Bingo lobby's handler, and returns the countdown that the lobby then shows.
  Ref<Timer> CollectAndCount() {
    const Ref<HourlyBonusCollectHandler> handler = Node::Create("Hourly")->Add<HourlyBonusCollectHandler>();
    Pass(0.1);
    handler->Collect();
    Pass(0.5);
    const Ref<Timer> timer = Node::Create("Countdown")->Add<Timer>();
    timer->Init(eventNames::HourlyTimerTick);
    return timer;
  }

  std::string Collect() {
    HttpRequestHelper::CollectHourlyBonusEvent(Recorder());
    Pass(0.2);
    return std::exchange(answers, {}).at(0).res;
  }
};

// The lobby adds a few seconds to the time that the server gives, which must not make the wait longer than
// the hour; and when the countdown has run out, the server has the next bonus ready.
TEST_F(HourlyCountdown, RunsNoLongerThanTheHourAndEndsWhenTheNextBonusIsDue) {
  const Ref<Timer> timer = CollectAndCount();
  EXPECT_LT(timer->RemainingSeconds(), 3600);
  EXPECT_THAT(timer->RemainingTime(), StartsWith("00:59:5"));

  clock->Advance(timer->RemainingSeconds() + 1);
  EXPECT_THAT(Collect(), AllOf(HasSubstr("bonusAmount"), Not(HasSubstr("error"))));
}

}  // namespace
}  // namespace lobby
