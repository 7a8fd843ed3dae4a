/*
 * Steps through the hands in a loop that is driven by finished animations. ShowVsAnimation plays
 * the VS animation or goes straight to the result, the round end manager then places its marks
 * through HandResultAnimation, and a finished mark comes back to HandAnimationFinished, which
 * starts the next hand or hands over to the manager. HandIndex holds the position, but it is the
 * manager that sets and advances it. Skipping, or a bundle that is not ready, shortens a step
 * without breaking the loop.
 */
#include "cards/roundend/round_end_manager_helper.h"

#include "cards/roundend/round_end_manager.h"
#include "cards/table/card.h"
#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/sound/sound_manager.h"
#include "core/ui/sprites_animator.h"

namespace cards {
namespace {

// A bundle that is not ready is reported and gives an empty template, which the callers take as a
// picture to do without.
Template GetPrefabByBundleName(const std::string& bundle) {
  if (AssetsManager::IsBundleReady(bundle))
    return AssetsManager::GetAssetBundle(bundle).LoadTemplate("Prefab");
  ErrorManager::ClientError("Error in ShowVsAnimation GetPrefabByBundleName - bundle is not ready", bundle);
  return {};
}

// Empty when the room has none of its own.
Template RoomsVsAnimation() {
  const int room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  if (const Bundle bundle = AssetsManager::GetRoomBundle(room))
    return bundle.LoadTemplate("VsAnimationPrefab");
  ErrorManager::ClientError("Error in ShowVsAnimation - room bundle is not ready", std::to_string(room));
  return {};
}

}  // namespace

std::string TableBundleName(std::string_view suffix) {
  const std::string& scene = Stage::SceneName();
  return fmt::format("{}{}", ToLower(scene == Scenes::Tutorial ? Scenes::Game : scene), suffix);
}

REGISTER_COMPONENT(RoundEndManagerHelper);

void RoundEndManagerHelper::Declare(Declaration& declare) {
  declare.Field("WinImage", WinImage);
  declare.Field("TieImage", TieImage);
}

void RoundEndManagerHelper::ShowCard(const Ref<Card>& crd) {
  const Ref<Node> card = crd->GetNode();
  card->SetParent(Find(fmt::format("Left{}", crd->actualPosition)), Keep::Local);
  card->SetPosition({});
  if (const auto face = card->Get<Image>()) face->SetEnabled(true);
  crd->Play("ShowCard");
}

// The skip flag is read again for each hand, so a skip in the middle takes effect from the next
// one. If hand 1 could not create the animation, the later hands do not try again and show their
// results directly.
void RoundEndManagerHelper::ShowVsAnimation() {
  if (!IsSkipAnimation && HandIndex == 1) CreateVsAnimation();
  if (!IsSkipAnimation && VsAnimation) {
    PlayVsAnimation();
  } else {
    ShowWinnerHand();
  }
}

void RoundEndManagerHelper::CreateVsAnimation() {
  // The room's own animation is tried in the Game scene alone; the scene's general bundle stands
  // in when there is none.
  Template prefab = Stage::SceneName() == Scenes::Game ? RoomsVsAnimation() : Template();
  if (!prefab) prefab = GetPrefabByBundleName(TableBundleName("_vsanimation"));
  if (!prefab) return;
  const Ref<Node> vs = prefab.Create(GetNode());
  vs->SetName("VsAnimation");
  VsAnimation = vs->Get<Animator>();
}

void RoundEndManagerHelper::PlayVsAnimation() {
  const Ref<Node> vs = VsAnimation->GetNode();
  vs->SetParent(Find(fmt::format("PlayerCardsContainer/HandAnimations/Hand{}AnimationLocation", HandIndex)));
  vs->SetPosition({});
  // Keeps the height of the hand but moves to world x 0: a location at (-3, 1) puts the animation
  // at (0, 1).
  vs->SetWorldPosition({0, vs->WorldPosition().y});
  VsAnimation->SetEnabled(true);
  VsAnimation->Play("VsAnimation");
  SoundManager::PlayRoundEndSound(GameSounds::VS);
}

void RoundEndManagerHelper::ShowWinnerHand() {
  if (const auto roundEnd = RoundEndManager::OfTable()) {
    roundEnd->ShowWinnerHand();
  } else {
    ErrorManager::ClientError("Failed to ShowWinnerHand");
  }
}

Ref<Node> RoundEndManagerHelper::HandResultAnimation(std::string_view result, const Ref<Node>& location,
                                                     const Ref<Node>& handBackground, std::string_view name) {
  const Ref<Node> mark = Child(fmt::format("Marks/Hand{}", result))->Clone(location);
  mark->SetPosition({});
  mark->SetScale(1);
  mark->SetName(fmt::format("{}{}", result, name));
  mark->SetActive(true);

  const Ref<SpritesAnimator> frames = mark->Get<SpritesAnimator>();
  // A still picture has no last frame to report, so the routine below reports in its place.
  // Without that the loop would stop at this hand.
  if (IsSkipAnimation || !AssetsManager::IsBundleReady(frames->AssetBundleName)) {
    // Left enabled, it would hide the image when it starts.
    frames->SetEnabled(false);
    const Ref<Image> still = mark->Get<Image>();
    still->SetSprite(result == "Tie" ? TieImage : WinImage);
    still->SetEnabled(true);
    Run(WaitAndShowVsAnimation(0));
  } else {
    frames->StartBundleAnimation({this, [this](Ref<SpritesAnimator>) { HandAnimationFinished(); }});
    // The tie breaker passes no background.
    if (handBackground) handBackground->Get<Image>()->FadeTo(1, 0.5);
  }
  return mark;
}

Routine RoundEndManagerHelper::WaitAndShowVsAnimation(double wait) {
  co_await Seconds(wait);
  HandAnimationFinished();
}

void RoundEndManagerHelper::HandAnimationFinished() {
  // After a tied third hand the index is 4 and two marks arrive here: the first sets IsTriggered
  // and hands over, the second does nothing. The tie breaker's own mark also ends here later, and
  // the same flag keeps it from starting the popups again.
  if (HandIndex <= Hands) {
    ShowVsAnimation();
  } else if (!std::exchange(IsTriggered, true)) {
    RoundEndManager::OfTable()->FinishedHandWonAnimations();
  }
}

}  // namespace cards
