/*
 * Runs the cycle shared by the tray's widgets: count down, become ready, and count again after a
 * collect. A derived class passes its event names and its preference key to Init from its own
 * Start. Update then polls the timer each frame until it ends, raises the ready event once and
 * goes quiet. The collected event leads back to StartCounting, which arms Update again.
 */
#include "lobby/bonus/bingo_lobby_bonus.h"

#include "core/events/event_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/ui/timer.h"
#include "lobby/bonus/daily_bonus_popup.h"
#include "lobby/bonus/due_times.h"

namespace lobby {

void BingoLobbyBonus::Declare(Declaration& declare) {
  declare.Field("B_Ready", B_Ready);
  declare.Field("B_NotReady", B_NotReady);
  declare.Field("BonusTimer", BonusTimer);
  declare.Field("TB_Info", TB_Info);
}

bool BingoLobbyBonus::Init(std::string bonusReadyEventName, std::string_view collectedEventName,
                           std::string playerPrefTimeName) {
  SetEnabled(SceneLoader::Current().firstSceneLoaded);
  // A resting widget leaves before it subscribes, so no collected event can start its timer.
  if (!IsEnabled()) return false;
  BonusReadyEventName = std::move(bonusReadyEventName);
  PlayerPrefTimeName = std::move(playerPrefTimeName);
  // Subscribed before the first count, so a derived class that catches a failure in StartCounting
  // still has its widget restarted by the next collect. The key must already be stored, as
  // StartCounting reads it.
  EventManager::StartListening(collectedEventName, {this, &BingoLobbyBonus::StartCounting});
  StartCounting();
  return true;
}

void BingoLobbyBonus::StartCounting() {
  IsReady = false;
  B_Ready->SetActive(false);
  B_NotReady->SetActive(true);
  BonusTimer->JustCount(SecondsUntil(PlayerPrefTimeName));
}

void BingoLobbyBonus::Update() {
  if (IsReady) return;
  if (BonusTimer->IsFinishCountdown()) {
    // Set before the event goes out, so that a restart caused by a listener is not overwritten
    // afterwards.
    IsReady = true;
    B_Ready->SetActive(true);
    EventManager::TriggerEvent(BonusReadyEventName);
    BonusIsReady();
  } else {
    TB_Info->SetText(BonusTimer->RemainingTime());
    UpdateUI();
  }
}

REGISTER_COMPONENT(BingoDailyBonusLobby);

void BingoDailyBonusLobby::Declare(Declaration& declare) {
  // The base class declares the fields that both share; without this call they would stay unbound.
  BingoLobbyBonus::Declare(declare);
  declare.Operation("OpenDailyBonusPopup", DailyBonusPopup::Open);
}

void BingoDailyBonusLobby::Start() {
  Init(eventNames::DailyBonusReady, eventNames::DailyBonusCollected, PlayerPrefsNames::DailyBonusTime);
}

}  // namespace lobby
