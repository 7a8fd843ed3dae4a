/*
 * Forwards the session's requests for in-app popups and personal offers to the lobby's two
 * managers, so callers need only the service interfaces. The classes keep no state of their own:
 * the waiting time is written into the in-app manager, and the offers live in the list that
 * PersonalOffersManager hands out. ShowInApps alone takes a decision here, depending on whether a
 * manager exists at that moment.
 */
#include "lobby/marketing/marketing_services.h"

#include "lobby/marketing/in_app_manager.h"
#include "lobby/marketing/personal_offers_manager.h"

namespace lobby {

void InAppQueueService::SetWaitingTime(double seconds) { InAppManager::Shared().WaitingTime = seconds; }

void InAppQueueService::StartDownloading(const Json& inApps, bool isNewSession) {
  InAppManager::StartDownloading(inApps, isNewSession);
}

void InAppQueueService::RestartDownloading() { InAppManager::RestartDownloading(); }

void InAppQueueService::ShowInApps() {
  // The reference is held for the length of the call; without a manager this ends like
  // UnloadAllBundles.
  if (const Ref<InAppManager> manager = InAppManager::Current()) return manager->ShowInApps();
  InAppManager::UnloadAllBundles();
}

void InAppQueueService::UnloadAllBundles() { InAppManager::UnloadAllBundles(); }

void PersonalOffersKeeper::StartDownloadingPersonalOffers(const Json& offers) {
  PersonalOffersManager::StartDownloadingPersonalOffers(offers);
}

void PersonalOffersKeeper::ClearPersonalOffersList() { PersonalOffersManager::PersonalOffersList().clear(); }

void PersonalOffersKeeper::ShowRegularOffer(std::string_view origin) {
  PersonalOffersManager::Show(origin, PersonalOfferType::Regular);
}

void PersonalOffersKeeper::ShowBlastOffer(std::string_view origin) {
  PersonalOffersManager::Show(origin, PersonalOfferType::Blast);
}

bool PersonalOffersKeeper::IsBlastPersonalOfferReady() {
  return PersonalOffersManager::IsBlastPersonalOfferReady();
}

}  // namespace lobby
