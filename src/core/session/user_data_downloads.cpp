/*
 * Hands each kind of marketing content in a user-data reply to the service that downloads it.
 * Every kind runs through RunStep, which turns an exception into an ErrUnknown event, so one
 * malformed list does not hold up the next. In-app popups and personal offers also wait until the
 * lobby tutorial is done.
 */
#include "core/session/user_data_downloads.h"

#include "core/assets/marketing_manager.h"
#include "core/events/event_manager.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"

namespace core {
namespace {

constexpr double InAppWaitingSeconds = 3;

// Nothing is advertised to a player who is still finding their way around the lobby.
bool IsReadyForMarketing() {
  return PlayerStats::Current().LobbyTutorialStep >= PlayerStats::LobbyTutorialDone;
}

bool HasAny(const Json& userData, std::string_view key) { return !userData.ItemsOrNone(key).empty(); }

// The whole reply goes into the report, not just the part that failed.
void RunStep(const Json& userData, std::string_view handler, std::string_view stepName, auto step) {
  try {
    step();
  } catch (const std::exception& error) {
    ReportUserDataFailure(fmt::format("{} {}", handler, stepName), error, userData.Dump());
  }
}

}  // namespace

void StartAllDownloads(const Json& userData, std::string_view handler, bool isNewSession) {
  const auto download = [&](std::string_view key, auto start) {
    // The key both selects the list and names the step in a failure report. A missing or empty
    // list starts nothing.
    RunStep(userData, handler, key, [&] {
      if (HasAny(userData, key)) start(userData[key]);
    });
  };

  RefreshPersonalOffers(userData, handler);
  RunState<InAppService>().SetWaitingTime(InAppWaitingSeconds);
  if (IsReadyForMarketing()) {
    download("inApps",
             [&](const Json& inApps) { RunState<InAppService>().StartDownloading(inApps, isNewSession); });
  }
  // Banners and promotions are not held back by the lobby tutorial.
  download("dailyBanners", MarketingManager::StartDownloadingDailyBanners);
  download("lobbyBanners", MarketingManager::StartDownloadingLobbyBanners);
  download("promotions", MarketingManager::StartDownloadingPromotions);
}

void RefreshPersonalOffers(const Json& userData, std::string_view handler) {
  RunStep(userData, handler, "personalOffer", [&] {
    if (HasAny(userData, "personalOffers") && IsReadyForMarketing()) {
      RunState<PersonalOffersService>().StartDownloadingPersonalOffers(userData["personalOffers"]);
    } else {
      // Without offers, or before the tutorial is done, the list is cleared, so offers from an
      // earlier reply do not linger.
      RunState<PersonalOffersService>().ClearPersonalOffersList();
    }
  });
}

void ReportUserDataFailure(std::string_view handler, const std::exception& error, std::string_view text) {
  EventManager::TriggerEvent(
      eventNames::ErrUnknown,
      {fmt::format("Exception in {}. Message: {}. Text: {}", handler, error.what(), text), ""});
}

}  // namespace core
