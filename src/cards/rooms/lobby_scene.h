// What the controllers of the card lobby and of the Bingo lobby do alike.
#pragma once

#include <string>

#include "cards/prelude.h"

namespace cards {

// The side of the lobby layer's object loader that a scene controller calls.
class LobbyPopups : public Component {
 public:
  virtual void CreateStore() = 0;
  virtual void ShowInsufficientBalancePopup() = 0;
};

// A lobby's Start calls the protected steps in its own order, after the first-scene rule.
class LobbyScene : public Component {
 public:
  void Declare(Declaration& declare) override;
  void OnCreate() override;

  // These three are behind `DevelopmentControls`.
  void ShowMenu();
  void ResetCache();
  void EnableDebugLog();

  Ref<Node> FB_ConnectButton;
  // Shown in development builds only.
  Ref<Node> DevelopmentControls;
  Ref<LobbyPopups> LobbyAdditionalObjectsLoaderScript;

 protected:
  // The avatar, and the button that connects a guest.
  void ShowPlayer();
  // The store and the insufficient-balance popup, when an earlier scene asked for them.
  void OpenRequestedPopups();
  // The in-app popups wait for a first-week bonus. Without one they start now, if `mayStartNow`, and a
  // personal offer follows them.
  void StartInApps(bool mayStartNow = true);
  // Forgets the last match, and has UnloadBundles called when another scene follows.
  void BeginVisit();
  // After those of the marketing.
  virtual void UnloadBundles(const std::string& nextScene) = 0;

 private:
  void FirstWeekDailyBonusCollected();
  void InappsFinished();
  void SceneChangedEvent(const std::string& previous, const std::string& next);

  int moveIt = 2500;
};

}  // namespace cards
