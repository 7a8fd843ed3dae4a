// The run's personal offers: which one is shown when, and the entry points of those who ask for one.
#pragma once

#include <string_view>
#include <vector>

#include "lobby/marketing/personal_offer_model.h"

namespace lobby {

class PersonalOffersManager {
 public:
  // Highest priority first.
  static std::vector<PersonalOfferModel>& PersonalOffersList() {
    return RunState<std::vector<PersonalOfferModel>>();
  }

  // Replaces the list by the user data's array and downloads the offers' art. Throws at an offer that
  // cannot be read, keeping those before it.
  static void StartDownloadingPersonalOffers(const Json& array);
  static PersonalOfferModel BuildModel(const Json& jsn);
  // Falls back to a Blast offer when no other is due.
  static void Show(std::string_view origin, PersonalOfferType type);
  // True when it has shown one.
  static bool ShowByType(std::string_view origin, PersonalOfferType type);
  static bool IsBlastPersonalOfferReady();
};

}  // namespace lobby
