/*
 * Plays a flipping two-sided picture until a match is found, then lets it settle on the opponent
 * and leaves. Start fills the picture pools, Show starts the clock, and Update changes the hidden
 * face at each half turn. Hide records the opponent's details and starts two things side by side:
 * the spin's slowdown, during which Swap picks the final picture, and SlideOut, which ends in
 * DestroyMe. The final picture goes into the state shared with Opponent, whose box takes it from
 * there.
 */
#include "cards/table/opening.h"

#include <algorithm>
#include <cmath>

#include "cards/table/opponent.h"
#include "cards/table/table_logic.h"
#include "core/log/error_manager.h"
#include "core/social/load_image_from_file.h"
#include "core/social/player_avatars.h"
#include "platform/scene/canvas.h"

namespace cards {
namespace {

constexpr double botChance = 0.25;
constexpr double avatarsChance = 0.5;
constexpr uint64_t HighestAvatarNumber = 9999;
constexpr int SlowMatchSeconds = 21;

void AppendSprites(std::vector<Sprite>& pool, std::string_view bundleName) {
  if (!AssetsManager::IsBundleReady(bundleName)) return;
  const Bundle bundle = AssetsManager::GetAssetBundle(bundleName);
  if (!bundle) return;
  for (const Sprite& sprite : bundle.LoadSprites()) pool.push_back(sprite);
}

// From the bundles `stem`1, `stem`2 and so on, up to the first that is missing.
std::vector<Sprite> NumberedPool(const std::string& stem) {
  // Numbers must run without a gap: with 1, 2 and 4 ready, 4 is not loaded.
  std::vector<Sprite> pool;
  for (int n = 1; AssetsManager::IsBundleReady(stem + std::to_string(n)); ++n) {
    AppendSprites(pool, stem + std::to_string(n));
  }
  return pool;
}

std::vector<Sprite> AvatarPool(AssetsNames full, AssetsNames initial, std::string_view emptyError) {
  std::vector<Sprite> pool;
  for (const AssetsNames name : {full, initial}) AppendSprites(pool, AssetsManager::NameOf(name));
  // Either bundle alone will do; the error is sent only when both together yield no sprite.
  if (pool.empty()) ErrorManager::ClientError(emptyError);
  return pool;
}

Sprite AnyOf(const std::vector<Sprite>& pool) { return pool.empty() ? Sprite() : Random().Pick(pool); }

void UnloadPictures() {
  // These limits are fixed, while NumberedPool takes as many bundles as it finds, so they must
  // grow with the number of bundles.
  for (int n = 1; n <= 4; ++n) AssetsManager::Unload(fmt::format("bots{}", n), false);
  for (int n = 1; n <= 8; ++n) AssetsManager::Unload(fmt::format("fbusers{}", n), false);
  for (const AssetsNames name : {AssetsNames::manavatar, AssetsNames::manavatarinitial,
                                 AssetsNames::womanavatar, AssetsNames::womanavatarinitial}) {
    AssetsManager::Unload(name, false);
  }
}

}  // namespace

REGISTER_COMPONENT(Opening);

void Opening::Declare(Declaration& declare) {
  declare.Field("QuitButton", QuitButton);
  declare.Field("PlayerImage1", PlayerImage1);
  declare.Field("PlayerImage2", PlayerImage2);
  declare.Field("PlayerImageTransform", PlayerImageTransform);
  declare.Field("SpinAnimator", SpinAnimator);
  declare.Field("Time", Time);
}

void Opening::Start() {
  if (TableLogic::Shared().IsTutorial) return;
  // Swap keeps a settled picture that is already there, so one left from an earlier match has to
  // go first.
  Opponent::Shared().botSprite = {};
  FillPools();
}

void Opening::FillPools() {
  BotsSprites = NumberedPool("bots");
  IsBotBundleReady = !BotsSprites.empty();
  // Without bot pictures the spinner is moved far off and the flag stays false, which makes Update
  // skip both the spin and the clock.
  if (!IsBotBundleReady) return PlayerImageTransform->SetWorldPosition({5000, 5000});

  FbUsersSprites = NumberedPool("fbusers");
  ManAvatarsSprites =
      AvatarPool(AssetsNames::manavatar, AssetsNames::manavatarinitial, "ManAvatarsSprites is empty");
  WomanAvatarsSprites =
      AvatarPool(AssetsNames::womanavatar, AssetsNames::womanavatarinitial, "WomanAvatarsSprites is empty");
  PlayerImage1->SetSprite(RandomPicture());
  PlayerImage2->SetSprite(RandomPicture());
}

Sprite Opening::RandomPicture() const {
  // A roll of 0.1 gives a bot, 0.5 an avatar and 0.9 a picture from the fbusers pool. An empty
  // pool leaves its share to the avatars: without fbusers, they get 75%.
  const double roll = Random().Real();
  if (roll < botChance && !BotsSprites.empty()) return AnyOf(BotsSprites);
  if (roll > botChance + avatarsChance && !FbUsersSprites.empty()) return AnyOf(FbUsersSprites);
  // Joining the pools makes each sprite equally likely, so the larger pool comes up more often.
  std::vector<Sprite> avatars = ManAvatarsSprites;
  avatars.insert(avatars.end(), WomanAvatarsSprites.begin(), WomanAvatarsSprites.end());
  return AnyOf(avatars);
}

void Opening::Show(int roomNumber, int round, int rounds) {
  GetNode()->SetPosition({0, 0});
  shownAt = RunSeconds();
  IsShowing = true;
  ErrorManager::ClientLog("Show OpeningPopup",
                          fmt::format("roomNumber: {}, round: {}, rounds: {}", roomNumber, round, rounds));
  if (!Build().isEditor) Destroy(QuitButton);
}

void Opening::Update() {
  if (TableLogic::Shared().IsTutorial || !IsBotBundleReady || !IsShowing) return;
  FollowSpin();
  ShowClock();
}

void Opening::FollowSpin() {
  const double y = std::fmod(PlayerImageTransform->Flip(), 360);
  // The back faces the viewer between 90 and 270 degrees. At 95 the first side gives way, at 200
  // nothing changes, and at 275 it returns. Comparing with isFirstSide gives one swap per half
  // turn, not one per frame.
  const bool hasTurned = isFirstSide ? y > 90 && y < 270 : y > 270 || y < 90;
  if (!hasTurned) return;
  isFirstSide = !isFirstSide;
  Swap();
}

// The face that has just turned away gets the picture that the next flip shows.
void Opening::Swap() {
  PlayerImage1->SetEnabled(isFirstSide);
  PlayerImage2->SetEnabled(!isFirstSide);
  const Ref<Image> hidden = isFirstSide ? PlayerImage2 : PlayerImage1;
  // Random pictures go on until the animator has really reached its stopping state, not merely
  // until Hide has been called.
  if (!MatchFound || !SpinAnimator->IsInState("SpinStop")) return hidden->SetSprite(RandomPicture());

  Sprite& settled = Opponent::Shared().botSprite;
  // Chosen once and then reused, so both faces and the opponent's box agree even where the choice
  // is random.
  if (!settled) settled = OpponentPicture();
  hidden->SetSprite(settled);
}

Sprite Opening::OpponentPicture() {
  if (ChosenPic > HighestAvatarNumber) {
    if (const Sprite downloaded = LoadImageFromFile::LoadSprite(true)) return downloaded;
    // Stands in when the download yields nothing: 10003 % 5 + 1 gives avatar 4, and the result
    // always lies between 1 and 5.
    return PlayerAvatars::LoadSpecificAsset(static_cast<int>(ChosenPic % 5) + 1, true);
  }
  return ChosenImageType == ImageType::ClientFbImage ? AnyOf(BotsSprites) : ChosenAvatar();
}

Sprite Opening::ChosenAvatar() {
  if (ChosenPic == 0) return AnyOf(Random().Chance(0.5) ? ManAvatarsSprites : WomanAvatarsSprites);
  // The cast cannot overflow, because OpponentPicture sends numbers above HighestAvatarNumber
  // another way.
  const Sprite avatar = PlayerAvatars::LoadSpecificAsset(static_cast<int>(ChosenPic), IsMale);
  return avatar ? avatar : AnyOf(IsMale ? ManAvatarsSprites : WomanAvatarsSprites);
}

void Opening::ShowClock() {
  const int seconds = static_cast<int>(RunSeconds() - shownAt);
  // Part seconds are dropped, so 75.9 shows as 01:15; the minutes start again from 00 after an
  // hour.
  Time->SetText(fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
  if (seconds >= SlowMatchSeconds && !std::exchange(IsSentErrorMessage, true)) {
    ErrorManager::ClientError("Openning popup is still open");
  }
}

void Opening::Hide(uint64_t picIndex, ImageType imageType, bool isMale) {
  // The first call wins; a later one neither changes the picture nor starts a second slide.
  if (std::exchange(MatchFound, true)) return;
  IsMale = isMale;
  ChosenPic = picIndex;
  ChosenImageType = imageType;
  if (SpinAnimator) {
    SpinAnimator->SetBool("IsStop", true);
  } else {
    ErrorManager::ClientError("Opening Hide SpinAnimator");
  }
  Run(SlideOut());
}

Routine Opening::SlideOut() {
  // The state is read once, before the wait: a spin still starting up gets twice as long to
  // settle.
  co_await Seconds(SpinAnimator && SpinAnimator->IsInState("SpinStart") ? 3 : 1.5);
  // Far enough that its shade, which covers a window of any shape, is out of sight.
  const Vec2 above{0, std::max(1500.0f, CanvasSize().y + 60)};
  co_await GetNode()->MoveTo(above, 0.5).WithEase(Ease::InQuad);
  DestroyMe();
}

void Opening::DestroyMe() {
  UnloadPictures();
  GetNode()->Destroy();
  // Raised last, when the popup's removal has been requested; MacauLogic's tutorial waits for it.
  if (!TableLogic::Shared().IsTutorial) EventManager::TriggerEvent(eventNames::FinishedHidingOpennigPopup);
}

}  // namespace cards
