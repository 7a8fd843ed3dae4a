/*
 * Checks the shared UI parts: sprite animations, countdowns, paged popups, timed decorations, the
 * coin shower, popup backgrounds and the loader. Each test creates its nodes in code or from a
 * template, lets simulated time pass, and looks at what is shown, removed or raised. Most expected
 * values follow from the time passed so far, so changing one Pass shifts the checks after it.
 */
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/ui/background_adder.h"
#include "core/ui/loader.h"
#include "core/ui/sprites_animator.h"
#include "core/ui/timer.h"
#include "platform/ui/input.h"
#include "support/bare_core.h"

namespace core {
namespace {

using testing::ElementsAre;

class SharedComponents : public support::BareCoreTest {
 protected:
  SharedComponents() { SceneLoader::Current().firstSceneLoaded = true; }

  static Ref<Node> Create(std::string_view name) {
    return Resources().LoadTemplate(name).Create(Find("Canvas"));
  }
  // No time passes in here, so the caller can still change the settings before the animation's
  // first frame.
  static Ref<SpritesAnimator> NewAnimator(std::string path, std::string fileName) {
    const Ref<Node> node = Node::Create("Animation");
    node->Add<Image>();
    const Ref<SpritesAnimator> animator = node->Add<SpritesAnimator>();
    animator->Path = std::move(path);
    animator->FileName = std::move(fileName);
    return animator;
  }
  SpritesAnimator::Callback CountFinish() {
    return {RunOwner(), [this](Ref<SpritesAnimator>) { ++finishes; }};
  }

  int finishes = 0;
};

TEST_F(SharedComponents, FramesPlayAtEighteenASecondHoweverOftenTheyWereStarted) {
  const Ref<SpritesAnimator> animator = NewAnimator("", "ManAvatar");
  animator->AssetBundleName = "manavatarinitial";
  animator->IsStartOnLoad = false;
  animator->IsUnloadWhenDone = animator->IsSetTransparentSprite = true;
  const Ref<Image> image = animator->Get<Image>();

  for (int play = 1; play <= 2; ++play) {
    animator->StartBundleAnimation(CountFinish());
    // The second start replaces the first: each play ends with one finish, not two.
    animator->StartBundleAnimation(CountFinish());
    // 0.25 s at 18 frames a second is 4.5 frames, so the fifth is showing. By 0.3 s, or 5.4
    // frames, the animation is over.
    Pass(0.25);
    EXPECT_EQ(image->GetSprite().Name(), "ManAvatar (5)");
    EXPECT_EQ(finishes, play - 1);
    Pass(0.05);
    EXPECT_EQ(image->GetSprite().Name(), "TransparentPixel");
    EXPECT_EQ(finishes, play);
  }
}

TEST_F(SharedComponents, ALoopGoesRoundUntilItIsStoppedOrChanged) {
  const Ref<SpritesAnimator> animator = NewAnimator("Fixtures/", "Frame");
  animator->IsLoop = true;
  animator->FramesPerSecond = 1;
  const Ref<Image> image = animator->Get<Image>();
  // At one frame a second the fourth frame is due after 3.5 s, so seeing frame 1 again means the
  // loop went round.
  Pass(3.5);
  EXPECT_EQ(image->GetSprite().Name(), "Frame (1)");

  animator->StopAnimation();
  EXPECT_FALSE(image->IsEnabled());
  animator->IsFromAssetBundle = true;
  animator->ChangeAnimation("WomanAvatar", "womanavatarinitial");
  animator->StartBundleAnimation();
  // The rate of one a second still applies, so 1.5 s shows the second frame. Starting again has
  // also enabled the image that StopAnimation switched off.
  Pass(1.5);
  EXPECT_TRUE(image->IsEnabled());
  EXPECT_EQ(image->GetSprite().Name(), "WomanAvatar (2)");
}

TEST_F(SharedComponents, AnAnimationWithoutFramesRemovesItselfAndKeepsNobodyWaiting) {
  const Ref<SpritesAnimator> looping = NewAnimator("Fixtures/", "Nothing");
  looping->IsLoop = true;
  const Ref<SpritesAnimator> single = NewAnimator("", "Frame");
  single->AssetBundleName = "nowhere";
  single->StartBundleAnimation(CountFinish());
  Pass(0.1);
  EXPECT_TRUE(looping && single);
  Pass(0.2);
  EXPECT_FALSE(looping || single);
  // The callback runs even though the bundle doesn't exist, so whoever waits for the end can go
  // on.
  EXPECT_EQ(finishes, 1);
}

TEST(CountdownText, TurnsToDaysFromAWholeDay) {
  // Negative time shows as zero, and 32707 is 9 h, 5 min and 7 s. Days are cut, not rounded:
  // 172799 is a second short of two days and still reads 1.
  const std::pair<int, const char*> cases[] = {
      {-4, "00:00:00"}, {32707, "09:05:07"}, {86399, "23:59:59"}, {86400, "1 DAYS"}, {172799, "1 DAYS"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text);
}

TEST_F(SharedComponents, AStoredCountdownShowsItsTimeAndRaisesItsEventOnce) {
  Count("HT");
  const Ref<Timer> timer = Node::Create("Timer")->Add<Timer>();
  timer->OptionalTextField = timer->GetNode()->Add<Text>();
  // Throws because neither HTStart nor HTEnd has been stored yet.
  EXPECT_THROW(timer->Init("HT"), std::exception);
  const DateTime end = UtcNow().AddSeconds(62);
  // The whole countdown lasts 244 s with 62 left. After half a second 182.5 / 244 is about 0.75
  // filled, and the 61.5 s left are shown as 00:01:01.
  Preferences::SetDateTime("HTStart", end.AddSeconds(-244));
  Preferences::SetDateTime("HTEnd", end);
  timer->Init("");
  Pass(0.5);
  EXPECT_EQ(timer->OptionalTextField->GetText(), "00:01:01");
  EXPECT_NEAR(timer->FillAmount(), 0.75, 0.01);

  // Takes off one minute by moving the stored end, which leaves about 1.5 s: the event is still
  // due after the next second and has been raised two seconds later.
  timer->DerceaseRemainningTime(1);
  EXPECT_EQ(Preferences::GetString("HTEnd"), end.AddMinutes(-1).ToString());
  Pass(1);
  EXPECT_EQ(raised["HT"], 0);
  Pass(2);
  EXPECT_EQ(raised["HT"], 1);
  EXPECT_EQ(timer->FillAmount(), 1);
}

TEST_F(SharedComponents, PagesTurnBetweenTheFirstAndTheLast) {
  Count(eventNames::PagingPopupClosed);
  const Ref<Node> popup = Create("Fixtures/Pages");
  Pass(0.05);
  EXPECT_FALSE(popup->Child<Button>("Prev")->IsInteractable());
  // Two taps reach the third and last page, and the extra one must not go beyond it.
  for (int tap = 0; tap < 3; ++tap) Click("Next");
  EXPECT_FALSE(popup->Child<Button>("Next")->IsInteractable());
  Click("Prev");
  EXPECT_TRUE(Find("Page2") && !Find("Page1") && !Find("Page3"));
  EXPECT_TRUE(popup->Child<Image>("Bullet2")->IsEnabled() && !popup->Child<Image>("Bullet3")->IsEnabled());
  Click("Close");
  EXPECT_EQ(raised[eventNames::PagingPopupClosed], 1);
}

TEST_F(SharedComponents, DecorationsKeepTheirTimes) {
  Count(eventNames::PopupClosed);
  const Ref<Node> all = Create("Fixtures/Decorations");
  Pass(1);
  EXPECT_NEAR(all->Child<Image>("Fading")->Alpha(), 0.8, 1e-3);
  EXPECT_NEAR(all->Child<Image>("Blinking")->Alpha(), 0, 0.05);
  EXPECT_EQ(all->Child<Image>("Assigned")->GetSprite().Name(), "DefaultUser");
  EXPECT_TRUE(Find("Brief") && Find("Shy"));
  const Ref<Node> cloud = all->Child("Sky")->ChildAt(0);
  EXPECT_GT(cloud->Position().x, -900);

  Pass(1.1);
  EXPECT_FALSE(Find("Brief") || Find("Shy"));
  // Shy was switched off, not removed, as it can still be reached through its parent. Its time
  // starts afresh when it is shown again, so it is still there 1.8 s later.
  all->Child("Shy")->SetActive(true);
  Pass(1.8);
  EXPECT_TRUE(Find("Shy"));
  Click("Raiser");
  Pass(13);
  // The cloud's reference turns false once its node is gone, which shows that a cloud doesn't stay
  // for good.
  EXPECT_FALSE(Find("Shy") || cloud);
  EXPECT_TRUE(Find("Lasting"));
  EXPECT_EQ(raised[eventNames::PopupClosed], 1);
  EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(SharedComponents, ACoinShowerCountsTheBalanceUpAndRemovesItself) {
  struct TopBar : TopBarService {
    void GraduallyUpdateBalance() override { ++counts; }
    int counts = 0;
  };
  const auto topBar = std::make_shared<TopBar>();
  Connect<TopBarService>(topBar);
  const Ref<Node> coins = Create("Prefabs/CoinsAnimation");
  // The balance starts counting some time after 1.9 s, and the coins remove themselves between 4.9
  // and 5.2 s.
  Pass(1.9);
  EXPECT_EQ(topBar->counts, 0);
  Pass(3);
  EXPECT_TRUE(coins);
  Pass(0.3);
  EXPECT_FALSE(coins);
  EXPECT_EQ(topBar->counts, 1);
}

TEST_F(SharedComponents, ThePopupBackgroundGoesBehindAndTheLoaderCoversEverything) {
  const Ref<Node> popup = Node::Create("Popup");
  popup->SetPosition({700, -400});
  Node::Create("Art", Node::Create("Background", popup));
  BackgroundAdder::Add(popup, "LevelUp");
  // The rectangle's parent is the first child of Background, ahead of the Art that was there
  // before, so it is drawn behind it.
  EXPECT_EQ(popup->Child("Background")->ChildAt(0)->Child("Rectangle")->SortingLayer(), "LevelUp");

  const Ref<Node> loader = CreateLoader(popup);
  Pass(0.05);
  // The popup is off centre, yet the loader inside it has to catch input near the screen's corner
  // as well as on the popup itself.
  for (const Vec2 point : {Vec2(-950, 530), Vec2(700, -400)})
    EXPECT_TRUE(Input::HitTest(point)->IsUnder(loader));
}

}  // namespace
}  // namespace core
