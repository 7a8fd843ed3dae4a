/*
 * Holds what the join response says about the opponent and shows it in the box. Init only stores
 * the values, so it must come before Show, which writes them to the scene. The picture normally
 * comes from the opening popup through the shared state; the speech bubble runs on its own,
 * guarded by a flag.
 */
#include "cards/table/opponent.h"

#include <array>

#include "cards/table/table_logic.h"
#include "core/log/my_logger.h"
#include "core/social/player_avatars.h"

namespace cards {
namespace {

constexpr std::array Texts{"HOLD YOUR HORSES AND\nLET ME THINK... IT'S MY MOVE",
                           "WAIT A SEC\nI'M STILL THINKING...",
                           "Patience Young Grasshopper...\nIt's my move"};

Sprite MedalSprite(int lastMedal) {
  // Medals count from 1, and the number is also the sprite's name in the bundle.
  if (lastMedal <= 0 || !AssetsManager::IsBundleReady(AssetsNames::medals)) return {};
  const Bundle medals = AssetsManager::GetAssetBundle(AssetsNames::medals);
  return medals ? medals.LoadSprite(std::to_string(lastMedal)) : Sprite();
}

}  // namespace

void ShowMedal(int lastMedal, const Ref<Image>& medal, const Ref<Image>& overlay) {
  const Sprite sprite = MedalSprite(lastMedal);
  if (!sprite) return overlay->GetNode()->SetActive(false);
  medal->SetSprite(sprite);
  medal->SetEnabled(true);
  overlay->SetSprite(sprite);
}

REGISTER_COMPONENT(Opponent);

void Opponent::Declare(Declaration& declare) {
  declare.Field("TB_Name", TB_Name);
  declare.Field("TB_Level", TB_Level);
  declare.Field("ProfilePic", ProfilePic);
  declare.Field("LastMedalImage", LastMedalImage);
  declare.Field("LastMedalImageOverlay", LastMedalImageOverlay);
  declare.Field("ZoneOverlay", ZoneOverlay);
  declare.Field("TextBubble", TextBubble);
  declare.Field("TextBubbleText", TextBubbleText);
}

void Opponent::Init(const GameJoinResponseModel& join) {
  MyLogger::Debug("Init opponent, id: " + join.user);
  // The id goes into the shared state, unlike the other values, which belong to this component.
  Shared().Id = join.user;
  Name = join.name;
  Level = join.level;
  ImageIndex = join.image;
  ImageType = join.imageType;
  IsMale = join.isMale;
  IsBot = join.isBot;
  LastMedal = join.lastMedal;
  TotalCards = 0;
}

void Opponent::Show() {
  TB_Name->SetText(Name);
  TB_Level->SetText(std::to_string(Level));
  ProfilePic->SetSprite(TakePicture());
  ProfilePic->SetEnabled(true);
  if (LastMedalImage) ShowMedal(LastMedal, LastMedalImage, LastMedalImageOverlay);
}

// Without bot pictures on the device the opening popup settles on none, so a built-in avatar stands in.
Sprite Opponent::TakePicture() const {
  // Taking the picture also empties the shared place, so a second Show would use an avatar
  // instead. A tutorial empties it too, but ignores what it held.
  const Sprite settled = std::exchange(Shared().botSprite, {});
  const bool isTutorial = TableLogic::Shared().IsTutorial;
  if (settled && !isTutorial) return settled;

  const bool isAvatar = ImageIndex < 10000;
  const Sprite avatar =
      isAvatar ? PlayerAvatars::LoadSpecificAsset(static_cast<int>(ImageIndex), isTutorial || IsMale)
               : Sprite();
  // Covers both numbers of 10000 and above and avatars that fail to load: 12347 % 5 + 1 gives
  // avatar 3.
  return avatar ? avatar : PlayerAvatars::LoadSpecificAsset(static_cast<int>(ImageIndex % 5) + 1, IsMale);
}

void Opponent::ShowMyTurnText() {
  // Repeated touches are ignored while the bubble is busy, 0.5 + 2.5 + 0.5 = 3.5 s. One of the
  // texts is in mixed case, hence the conversion.
  if (!IsTextBubbleShown) Run(Say(ToUpper(Random().Pick(Texts))));
}

Routine Opponent::Say(std::string text) {
  IsTextBubbleShown = true;
  TextBubbleText->SetText(text);
  co_await TextBubble->ScaleTo(1, 0.5);
  co_await Seconds(2.5);
  co_await TextBubble->ScaleTo(0, 0.5);
  IsTextBubbleShown = false;
}

}  // namespace cards
