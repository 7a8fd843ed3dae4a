// The modules of the stand-in. Each lives in one source file, which defines its function.
#pragma once

#include "server/module.h"

namespace server {

// Each function returns a module that keeps a reference to the backend, so the backend must
// outlive it. Modules add their routes while they are being made, so call each function once per
// backend.
std::unique_ptr<Module> MakeAdBonuses(Backend& backend);
std::unique_ptr<Module> MakeBlastPrizes(Backend& backend);
std::unique_ptr<Module> MakeConnection(Backend& backend);
std::unique_ptr<Module> MakeDailyBonus(Backend& backend);
std::unique_ptr<Module> MakeGeolocation(Backend& backend);
std::unique_ptr<Module> MakeGifts(Backend& backend);
std::unique_ptr<Module> MakeHourlyBonus(Backend& backend);
std::unique_ptr<Module> MakeInvites(Backend& backend);
std::unique_ptr<Module> MakeLeaderboard(Backend& backend);
std::unique_ptr<Module> MakeLoginBonuses(Backend& backend);
std::unique_ptr<Module> MakeLogins(Backend& backend);
std::unique_ptr<Module> MakeMarketing(Backend& backend);
std::unique_ptr<Module> MakePictures(Backend& backend);
std::unique_ptr<Module> MakePromotions(Backend& backend);
std::unique_ptr<Module> MakePurchases(Backend& backend);
std::unique_ptr<Module> MakePublisher(Backend& backend);
std::unique_ptr<Module> MakeRatings(Backend& backend);
std::unique_ptr<Module> MakeRemoteLog(Backend& backend);
std::unique_ptr<Module> MakeTutorials(Backend& backend);
std::unique_ptr<Module> MakeUserData(Backend& backend);

// The array's length follows from its entries, and all of them must share one signature. A new
// module needs a declaration above and an entry here, or code that goes through this array will
// not make it. AddToList appends, so the order in which modules are asked decides the order of
// items in the arrays they share.
inline constexpr std::array ModuleMakers = {
    MakeConnection,                                      //
    MakeDailyBonus,  MakeHourlyBonus, MakeLoginBonuses,  //
    MakeGeolocation, MakeGifts,       MakeLogins,       MakePictures,  MakePromotions,  MakePublisher,
    MakeRemoteLog,   MakeTutorials,   MakeUserData,     MakeInvites,   MakeLeaderboard, MakeRatings,
    MakePurchases,   MakeAdBonuses,   MakeBlastPrizes,  MakeMarketing,
};

}  // namespace server
