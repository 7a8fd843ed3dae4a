// The lobby's side of what the session asks of in-app popups and personal offers.
#pragma once

#include "core/session/lobby_services.h"
#include "lobby/prelude.h"

namespace lobby {

class InAppQueueService : public InAppService {
 public:
  void SetWaitingTime(double seconds) override;
  void StartDownloading(const Json& inApps, bool isNewSession) override;
  void RestartDownloading() override;
  // Outside a lobby there is nothing to show them on, and the queue is given up at once.
  void ShowInApps() override;
  void UnloadAllBundles() override;
};

class PersonalOffersKeeper : public PersonalOffersService {
 public:
  void StartDownloadingPersonalOffers(const Json& offers) override;
  void ClearPersonalOffersList() override;
  void ShowRegularOffer(std::string_view origin) override;
  void ShowBlastOffer(std::string_view origin) override;
  bool IsBlastPersonalOfferReady() override;
};

}  // namespace lobby
