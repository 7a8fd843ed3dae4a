/*
 * Passes the clicks on the purchase popups to the purchaser, which sits on the parent node and
 * keeps the state of the purchase. Only the boosts bought are counted here, at the moment their
 * popup is closed.
 */
#include "lobby/store/store_popups.h"

#include "core/config/service_settings.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "lobby/bonus/shown_balance.h"
#include "lobby/lobby/web_pages.h"
#include "lobby/store/purchaser.h"

namespace lobby {
namespace {

Ref<Purchaser> PurchaserAbove(const Ref<Node>& popups) { return popups->Parent()->Get<Purchaser>(); }

}  // namespace

REGISTER_COMPONENT(StorePopups);

void StorePopups::Declare(Declaration& declare) {
  declare.Field("ProcessingPopup", ProcessingPopup);
  declare.Field("CompletedPopup", CompletedPopup);
  declare.Field("BoostCompletedPopup", BoostCompletedPopup);
  declare.Field("FailPopup", FailPopup);
  declare.Field("FailToProcessPopup", FailToProcessPopup);
  declare.Operation("FinishedPurchase", this, &StorePopups::FinishedPurchase);
  declare.Operation("FinishedBoostsPurchase", this, &StorePopups::FinishedBoostsPurchase);
  declare.Operation("FinishedWatchingBoostsAd", this, &StorePopups::FinishedWatchingBoostsAd);
  declare.Operation("CloseFailPopup", this, &StorePopups::CloseFailPopup);
  declare.Operation("OpenSupport", this, &StorePopups::OpenSupport);
}

void StorePopups::FinishedPurchase() {
  // The sound and the count-up start before the purchaser is told, because its FinishedPurchase
  // hides the node above these popups.
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  CountBalanceUp(1.25);
  PurchaserAbove(GetNode())->FinishedPurchase();
}

void StorePopups::FinishedBoostsPurchase() {
  // exchange empties the amount as it is read, so a second click adds nothing: 30 boosts and 20
  // bought make 50, and then stay at 50.
  PlayerStats::SetBingoBoosts(PlayerStats::BingoBoosts() + std::exchange(BoostIncAmount, 0));
  FinishedPurchase();
}

void StorePopups::FinishedWatchingBoostsAd() { BoostCompletedPopup->SetActive(false); }

// Goes through the purchaser, which hides both fail popups and becomes free for the next purchase.
void StorePopups::CloseFailPopup() { PurchaserAbove(GetNode())->CloseFailPopup(); }

void StorePopups::OpenSupport() { OpenWebPage(ServiceSettings::Current().supportUrl); }

}  // namespace lobby
