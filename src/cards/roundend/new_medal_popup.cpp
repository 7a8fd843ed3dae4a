/*
 * Dresses the popup from the stored medal count, the latest reward and the room's bundle, keeping
 * the present pictures where the bundle offers none.
 */
#include "cards/roundend/new_medal_popup.h"

#include "cards/roundend/game_reward.h"
#include "core/assets/assets_manager.h"
#include "core/log/my_logger.h"
#include "core/session/room_keys.h"

namespace cards {

REGISTER_COMPONENT(NewMedalPopup);

void NewMedalPopup::Declare(Declaration& declare) {
  declare.Field("MedalNumder", MedalNumder);
  declare.Field("MessageImage", MessageImage);
  declare.Field("MedalImage", MedalImage);
  declare.Field("Prize", Prize);
  declare.Field("RibbonBack", RibbonBack);
  declare.Field("RibbonLeft", RibbonLeft);
  declare.Field("RibbonRight", RibbonRight);
}

void NewMedalPopup::Init(int RoomNumber) {
  const int rings = Preferences::GetInt(RoomKeys::RingsKeyBuilder(RoomNumber));
  // Medal 1 uses picture 0. A count of 0, or of 6 with five pictures, hides the message instead of
  // reading outside the list.
  const bool hasPicture = rings >= 1 && rings <= std::ssize(MedalNumder);
  MessageImage->SetEnabled(hasPicture);
  if (hasPicture) MessageImage->SetSprite(MedalNumder[rings - 1]);
  Prize->SetText("$" + MyLogger::FormatNumBalance(GameReward::Latest().ringBonus));

  const Bundle room = AssetsManager::GetRoomBundle(RoomNumber);
  if (!room) return;
  if (const Sprite medal = room.LoadSprite("Medal")) MedalImage->SetSprite(medal);
  // The centre piece decides for the whole ribbon: without it the sides are left alone too, so
  // that two styles do not mix.
  if (!room.Contains("MedalRibbon Center")) return;
  RibbonBack->SetSprite(room.LoadSprite("MedalRibbon Center"));
  for (const auto& ribbon : {RibbonLeft, RibbonRight}) ribbon->SetSprite(room.LoadSprite("MedalRibbon Side"));
}

}  // namespace cards
