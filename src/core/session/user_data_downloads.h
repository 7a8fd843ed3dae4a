// Starts the downloads of the marketing content that a user-data reply announces.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace core {

// A kind that cannot be read is reported as ErrUnknown, naming `handler`, and does not stop the others.

// Offers, in-app popups, banners and promotions, after a login.
void StartAllDownloads(const Json& userData, std::string_view handler, bool isNewSession);
// The offers alone, on the way back to the lobby.
void RefreshPersonalOffers(const Json& userData, std::string_view handler);

// Raises ErrUnknown for a user-data reply that `handler` could not deal with.
void ReportUserDataFailure(std::string_view handler, const std::exception& error, std::string_view text);

}  // namespace core
