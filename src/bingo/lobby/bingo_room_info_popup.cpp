/*
 * Fills one popup for whichever room ShowPopup is given, and acts on that room until the next
 * call. PlayGame and Close read Config, so ShowPopup must run before either. PlayGame checks the
 * balance, writes the room's settings to the preferences and loads a scene; Close animates the
 * popup out and drops the room's bundle.
 */
#include "bingo/lobby/bingo_room_info_popup.h"

#include "bingo/album/bingo_album_button.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/retentation_manager.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoomInfoPopup);

namespace {

// A minimum of 6 and a previous room named "Paris" give "FIND 6 COLLECTION ITEMS IN PARIS". If
// that room has no config, the name is left blank.
std::string LockText(const BingoRoomConfig& room) {
  const auto previous = JsonLoader::loadingEngine().FindRoom(room.PrevRoomNumber);
  return fmt::format("FIND {} COLLECTION ITEMS IN {}", room.MinNumOfCards,
                     previous ? ToUpper(previous->Name) : "");
}

}  // namespace

void BingoRoomInfoPopup::Declare(Declaration& declare) {
  declare.Field("PopupAnimator", PopupAnimator);
  declare.Field("BuyInText", BuyInText);
  declare.Field("BingoPrizeText", BingoPrizeText);
  declare.Field("AlbumPrizeText", AlbumPrizeText);
  declare.Field("BingoAlbum", BingoAlbum);
  declare.Field("Background", Background);
  declare.Field("LockedPlayButton", LockedPlayButton);
  declare.Field("UnderMaintenance", UnderMaintenance);
  declare.Field("Lock", Lock);
  declare.Field("SortContainer", SortContainer);
  declare.Operation("PlayGame", this, &BingoRoomInfoPopup::PlayGame);
  declare.Operation("Close", this, &BingoRoomInfoPopup::Close);
  declare.Operation("OpenAlbum", this, &BingoRoomInfoPopup::OpenAlbum);
}

void BingoRoomInfoPopup::ShowPopup(std::shared_ptr<const BingoRoomConfig> config, bool isLocked) {
  Config = std::move(config);
  GetNode()->SetActive(true);
  PopupAnimator->SetTrigger("Show");
  PopupAnimator->GetNode()->SetWorldPosition({});

  BuyInText->SetText(fmt::format("COST: ${0}", MyLogger::FormatNumBuyIn(Config->BuyIn)));
  BingoPrizeText->SetText(fmt::format("${0}", MyLogger::FormatNumBuyIn(Config->Payout)));
  AlbumPrizeText->SetText(fmt::format("${0}", MyLogger::FormatNumBuyIn(Config->AlbumPrize)));
  // Run on each showing, because the same button serves one room after another.
  BingoAlbum->Init(*Config);
  ShowRoomPicture();
  // Must come after the cost is set, since it overwrites that text when the room cannot be played.
  ShowGate(isLocked);
  SortContainer->SetActive(false);
}

void BingoRoomInfoPopup::ShowRoomPicture() const {
  // The picture is optional: without the image or the room's bundle, the popup keeps the
  // background it has.
  if (!Background || !AssetsManager::IsRoomBundleReady(Config->Room)) return;
  if (const Bundle bundle = AssetsManager::GetRoomBundle(Config->Room)) {
    Background->SetSprite(bundle.LoadSprite("InfoPopupBackground"));
  }
}

// Maintenance outranks the lock: when both hold, only the maintenance sign and text show. Either
// one covers the play button.
void BingoRoomInfoPopup::ShowGate(bool isLocked) const {
  const bool isUnderMaintenance = Config->IsUnderMaintenance();
  UnderMaintenance->SetActive(isUnderMaintenance);
  Lock->SetActive(isLocked && !isUnderMaintenance);
  LockedPlayButton->SetActive(isLocked || isUnderMaintenance);
  if (isUnderMaintenance) {
    BuyInText->SetText("UNDER MAINTENANCE");
  } else if (isLocked) {
    BuyInText->SetText(LockText(*Config));
  }
}

// Nothing is deducted here: the server takes the stake when the game is joined.
void BingoRoomInfoPopup::PlayGame() {
  const PlayerStats& player = PlayerStats::Current();
  // A balance equal to the cost is enough: 500 against 500 goes on, while 501 against 500 raises
  // the event and stores nothing.
  if (Config->BuyIn > player.Balance) {
    ErrorManager::ClientLog("Info popup - InsufficientBalance");
    EventManager::TriggerEvent(eventNames::InsufficientBalance);
    return;
  }

  ErrorManager::ClientLog(fmt::format("Bingo Info popup - StartRound() {}", Config->Room));
  RetentationManager::TrackRetention();
  // The preferences are written before the scene is loaded, and the round and the multiplier start
  // again from 1.
  Preferences::SetInt(PlayerPrefsNames::RoomNumber, Config->Room);
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  Preferences::SetInt(PlayerPrefsNames::BetMultiplier, 1);
  TableState::Current().PlayerLevelWhenEnteredTheRoom = std::to_string(player.Level);

  // Only the presence of the key counts, not its value.
  const bool knowsBingo = Preferences::Has(PlayerPrefsNames::BingoIsCompletedTutorial);
  Stage::Load(knowsBingo ? Scenes::Transition : Scenes::BingoTutorial);
}

void BingoRoomInfoPopup::Close() {
  PopupAnimator->SetTrigger("Out");
  SortContainer->SetActive(true);
  // The room number is copied into the callback, so showing another room within the half second
  // does not change which bundle is unloaded.
  After(0.5, [room = Config->Room] { AssetsManager::UnloadRoomBundle(room); });
}

void BingoRoomInfoPopup::OpenAlbum() { BingoAlbum->OpenAlbum(); }

}  // namespace bingo
