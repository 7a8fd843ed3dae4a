/*
 * Fits the shared daily sheet to the Gifts popup, with a development wait of 0.1 minutes, or 6
 * seconds, and a notification that shrinks if the scene has one.
 */
#include "lobby/bonus/gifts.h"

namespace lobby {
namespace {

void HideNotification(const CollectDailyBonusResponseModel&) {
  if (const Ref<Node> notification = Find("GiftsNotification")) notification->ScaleTo(0, 1);
}

}  // namespace

REGISTER_COMPONENT(Gifts);

void Gifts::Declare(Declaration& declare) {
  DailyBonusSheet::Declare(declare);
  declare.Operation("CloseGiftsPopup", this, &Gifts::CloseGiftsPopup);
}

DailyBonusSheet::Rules Gifts::GetRules() const {
  return {.developmentMinutes = 0.1, .afterReply = HideNotification};
}

}  // namespace lobby
