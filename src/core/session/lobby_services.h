// What the core and the games ask of the lobby layer above them, reached as `RunState<RateUsService>()`.
// Each does nothing until the application connects the lobby's own.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace core {

class PersonalOffersService {
 public:
  virtual ~PersonalOffersService() = default;
  // Replaces the session's offers by the user data's array. Throws for an offer that cannot be read.
  virtual void StartDownloadingPersonalOffers(const Json& /*offers*/) {}
  virtual void ClearPersonalOffersList() {}
  // Shows a regular offer, else a Blast one, if any is due. `origin` names the occasion, such as "Lobby".
  virtual void ShowRegularOffer(std::string_view /*origin*/) {}
  // Shows a Blast offer only, as after a purchase.
  virtual void ShowBlastOffer(std::string_view /*origin*/) {}
  // Whether a Blast offer is waiting to be shown.
  virtual bool IsBlastPersonalOfferReady() { return false; }
};

class InAppService {
 public:
  virtual ~InAppService() = default;
  virtual void SetWaitingTime(double /*seconds*/) {}
  // Takes the user data's array of in-app popups. Throws for one that cannot be read.
  virtual void StartDownloading(const Json& /*inApps*/, bool /*isNewSession*/) {}
  // Takes the stored popups again, as a new session: for the switch to the other game.
  virtual void RestartDownloading() {}
  // Raises InappsFinished after the last one.
  virtual void ShowInApps() {}
  virtual void UnloadAllBundles() {}
};

class FirstWeekBonusService {
 public:
  virtual ~FirstWeekBonusService() = default;
  // The "firstWeekBonus" object of the login reply; null when the player is forgotten.
  virtual void SetData(const Json& /*data*/) {}
  // Whether the bonus is still to be shown.
  virtual bool HasData() { return false; }
};

class RateUsService {
 public:
  virtual ~RateUsService() = default;
  // Resets the cooldowns.
  virtual void NewUser() {}
  virtual void GameStarted() {}
  virtual void GameEnded(bool /*isWon*/) {}
  virtual bool IsNeedToShow() { return false; }
};

class BlastService {
 public:
  virtual ~BlastService() = default;
  virtual bool IsBlastReady() { return false; }
  virtual bool IsBlastPromotionActive() { return false; }
  // From the running promotion's bundle; empty when there is none.
  virtual Template LoadAsset(std::string_view /*name*/) { return {}; }
  virtual void DestroyProgressBar() {}
};

class TopBarService {
 public:
  virtual ~TopBarService() = default;
  // Counts the shown balance up to the player's; does nothing in a scene without a top bar.
  virtual void GraduallyUpdateBalance() {}
};

}  // namespace core
