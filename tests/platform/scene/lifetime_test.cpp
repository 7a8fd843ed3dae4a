/*
 * Destroys nodes, scenes and whole applications while routines, tweens, clicks and downloads are
 * still under way. Guards inside the routines count or note their unwinding, a diary records the
 * order of the hooks, and ADD_FAILURE marks code that must not be reached.
 */
#include "platform/net/transfer.h"
#include "platform/scene/operations.h"
#include "platform/ui/input.h"
#include "support/bare_run.h"
#include "witness.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Lifetime = support::BareRunTest;

Routine VanishAndGoOn(Ref<Witness> witness) {
  const ScopeGuard guard([witness] { witness->Note("unwound"); });
  co_await NextFrame();
  // The node is destroyed from within its own routine, which still runs on to its next wait; there
  // it ends, and the guard notes the unwinding.
  witness->Vanish();
  witness->Note("alive");
  co_await NextFrame();
  ADD_FAILURE() << "The routine outlived its owner";
}

// Never gets past its wait, since nothing answers. The counter is shared, so it can be read after
// the routine and its owner are gone.
Routine Download(std::shared_ptr<int> unwound) {
  const ScopeGuard guard([unwound] { ++*unwound; });
  const Transfer transfer = Transfer::Get("https://example.org/slow");
  co_await transfer;
  ADD_FAILURE() << "Nothing answers";
}

TEST_F(Lifetime, ANodeMayBeDestroyedInItsOwnRoutine) {
  const Ref<Witness> witness = Witness::On("A");
  witness->Run(VanishAndGoOn(witness));
  Step(3);
  EXPECT_FALSE(witness);
  EXPECT_EQ(Witness::TakeDiary(), "A.create A.enable A.start A.alive A.disable A.destroy A.unwound");
}

TEST_F(Lifetime, ANodeMayBeDestroyedInItsOwnTweenOrClick) {
  const Ref<Witness> tweened = Witness::On("Tweened");
  tweened->GetNode()->MoveXTo(900, 0.1).OnComplete({&*tweened, &Witness::Vanish});
  // The callback belongs to the run and not to the node, so it would still fire if the tween
  // outlived its target.
  const Tween longer = tweened->GetNode()->ScaleTo(2, 5).OnComplete({RunOwner(), [] { ADD_FAILURE(); }});

  const Ref<Witness> clicked = Witness::On("Clicked");
  // The second call comes after the first has asked for the node's destruction, in the same click.
  clicked->GetNode()->Add<Button>()->Bound = ParseActions("Witness.Vanish; Witness.Add(1)");
  Input::Press({});
  Input::Release({});
  Pass(0.2);
  EXPECT_FALSE(tweened);
  EXPECT_FALSE(clicked);
  EXPECT_FALSE(longer.IsPlaying());
  // Goes past the five seconds of the longer tween, to show that it never completes.
  Pass(5);
}

TEST_F(Lifetime, ASceneLoadEndsWhatTheOldSceneHadPending) {
  const auto unwound = std::make_shared<int>();
  const Ref<Witness> old = Witness::On("Old");
  const Ref<Witness> kept = Witness::On("Kept");
  kept->GetNode()->KeepAcrossScenes();
  old->Run(Download(unwound));
  old->GetNode()->MoveXTo(10, 5);
  const Running keptRoutine = kept->Run(Download(unwound));
  Stage::SceneLoaded().Add({old, [old](const std::string& name) { old->Note(name); }});
  Stage::SceneChanged().Add({kept, [kept, old](const std::string&, const std::string& name) {
                               kept->Note(name);
                               EXPECT_FALSE(old);
                             }});
  // Gets the downloads sent before the load; emptying the diary then leaves only what the load
  // causes.
  Step();
  Witness::TakeDiary();

  Stage::Load("Animated");
  // The later request replaces the earlier one: a single scene change is heard, and Animated is
  // not in the diary.
  Stage::Load(0);
  Step(2);
  // The old scene is gone before the handlers run, and SceneChanged is heard before SceneLoaded.
  EXPECT_EQ(Witness::TakeDiary(), "Old.disable Old.destroy Kept.BareCanvas Old.BareCanvas");
  EXPECT_EQ(Stage::SceneNumber(), 0);
  EXPECT_FALSE(old);
  EXPECT_FALSE(IsAnyTweenPlaying());
  // Just the old node's download has unwound; the other goes on with the node kept across scenes.
  EXPECT_EQ(*unwound, 1);
  EXPECT_TRUE(network->sent.at(0)->isAborted);
  EXPECT_TRUE(keptRoutine.IsRunning());
}

TEST_F(Lifetime, ABackgroundLoadCanBeHeldAndABadSceneLeavesThePresentOne) {
  const SceneLoad load = Stage::LoadInBackground("BareCanvas");
  load.AllowActivation(false);
  Pass(1);
  // A held load stops at 0.9, and the present scene, which has no name, stays until activation is
  // allowed.
  EXPECT_EQ(load.Progress(), 0.9f);
  EXPECT_EQ(Stage::SceneName(), "");
  load.AllowActivation(true);
  Step();
  EXPECT_TRUE(load.IsDone());

  Stage::Load("Nowhere");
  Step();
  // Canvas comes from the scene loaded before, which a failed load leaves standing.
  EXPECT_TRUE(Find("Canvas"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
}

struct Tally {
  int count = 0;
};

// Uses, as it goes, itself, state that is newer than itself, and the scene.
struct Meddler : Object {
  // Runs while the application is being torn down and still starts a new routine on a new node,
  // which has to be ended too.
  ~Meddler() override {
    ++RunState<Tally>().count;
    RunFor(Node::Create("Late"), Download(RunState<Meddler>().unwound));
  }
  std::shared_ptr<int> unwound;
};

TEST_F(Lifetime, ARunEndsWithEverythingPending) {
  const auto unwound = std::make_shared<int>();
  // Made before the Tally, so that the Meddler's destructor reaches for state newer than itself.
  RunState<Meddler>().unwound = unwound;
  RunState<Tally>();
  RunFor(RunOwner(), Download(unwound));
  RunFor(&RunState<Meddler>(), Download(unwound));
  const Ref<Witness> witness = Witness::On("A");
  witness->Run(Download(unwound));
  witness->GetNode()->MoveXTo(10, 5).WithLoops(Endless);
  Stage::Load("BareCanvas");

  application.reset();
  // Three downloads were started here, owned by the run, the Meddler and the witness; the fourth
  // comes from the Meddler's destructor.
  EXPECT_EQ(*unwound, 4);
  EXPECT_FALSE(witness);
}

TEST_F(Lifetime, TwoApplicationsShareNothingAndNotAFolder) {
  RunState<Tally>().count = 1;
  Node::Create("First");
  // The fixture's application holds this folder, so a second one may not open it. The next path
  // cannot become a folder because /dev/null is not a directory.
  EXPECT_THROW(Application(OptionsFor(folder.Path())), std::runtime_error);
  EXPECT_THROW(Application(OptionsFor("/dev/null/data")), std::runtime_error);
  {
    const TemporaryFolder otherFolder;
    Application other(OptionsFor(otherFolder.Path()));
    // While it lives, the newer application is the one that RunState and Find refer to; the first
    // comes back when the block ends.
    EXPECT_EQ(RunState<Tally>().count, 0);
    EXPECT_FALSE(Find("First"));
    Step();
  }
  EXPECT_EQ(RunState<Tally>().count, 1);
  EXPECT_TRUE(Find("First"));

  // The old application must be gone before the same folder is opened again. The new one starts
  // with fresh run state.
  application.reset();
  application = std::make_unique<Application>(OptionsFor(folder.Path()));
  EXPECT_EQ(RunState<Tally>().count, 0);
}

}  // namespace
}  // namespace platform
