/*
 * Checks coroutine waits by step number: a Worker's routines call Note as they resume, and the
 * tests compare the collected steps with the expected ones. Failures are read from the error log,
 * and endings from the Running handle that Run returns.
 */
#include "platform/prelude.h"
#include "support/bare_run.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Routines = support::BareRunTest;

struct Worker : Component {
  Task<int> Answer() {
    co_await Seconds(0.5);
    co_return 42;
  }
  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("failed");
  }
  // The quotient may fall just under a whole number, which a plain cast would turn into the step
  // before.
  void Note() { steps.push_back(static_cast<int>(std::lround(RunSeconds() / FrameTime))); }

  Routine WaitInEveryWay() {
    Note();
    co_await EndOfFrame();
    Note();
    co_await EndOfFrame();
    Note();
    EXPECT_EQ(co_await Answer(), 42);
    Note();
    co_await Until([] { return true; });
    co_await Seconds(0);
    Note();
    co_await While([] { return RunSeconds() < 0.99; });
    Note();
  }
  Routine CatchAndFail() {
    EXPECT_THROW(co_await Fail(), std::runtime_error);
    const Ref<Node> doomed = Node::Create("Doomed");
    doomed->Destroy();
    // The condition itself throws once the node is gone, and the wait passes that on to the
    // routine.
    EXPECT_THROW(co_await While([doomed] { return doomed->IsActive(); }), MissingObject);
    co_await Fail();
  }
  Routine StopItself() {
    // The body runs on to its next co_await, so the first Note counts and the second is never
    // reached.
    StopRoutines();
    Note();
    co_await NextFrame();
    Note();
  }
  Routine Ask(Ref<Worker> other) {
    co_await other->Answer();
    Note();
  }

  std::vector<int> steps;
};

Ref<Worker> NewWorker() { return Node::Create("Worker")->Add<Worker>(); }

TEST_F(Routines, ResumeOnTheRightStepsEvenOnAnInactiveNode) {
  const Ref<Worker> worker = NewWorker();
  const Running running = worker->Run(worker->WaitInEveryWay());
  worker->GetNode()->SetActive(false);
  Pass(2);
  // Half a second is 30 steps, from 2 to 32. Until and Seconds(0) take one step between them, and
  // 0.99 s is step 59.4, so While ends at 60.
  EXPECT_THAT(worker->steps, ElementsAre(0, 1, 2, 32, 33, 60));
  EXPECT_FALSE(running.IsRunning());
}

TEST_F(Routines, ExceptionsComeOutOfTheWaitAndAreLoggedAtTheTop) {
  const Ref<Worker> worker = NewWorker();
  worker->Run(worker->CatchAndFail());
  Pass(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("failed")));
}

TEST_F(Routines, EndWhenStoppedOrWhenTheObjectTheyAreInsideGoes) {
  const Ref<Worker> worker = NewWorker();
  const Ref<Worker> other = NewWorker();
  worker->Run(worker->StopItself());
  const Running asking = worker->Run(worker->Ask(other));
  // The asking routine belongs to worker but is suspended inside other's Answer, so it ends with
  // other.
  other->Remove();
  Pass(1);
  EXPECT_THAT(worker->steps, ElementsAre(0));
  EXPECT_FALSE(asking.IsRunning());
}

}  // namespace
}  // namespace platform
