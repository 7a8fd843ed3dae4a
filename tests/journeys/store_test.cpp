// Buying chips and boosts by taps, and purchases that are cut off on their way and credited once all the
// same.
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using server::Fault;
using testing::HasSubstr;

constexpr auto Failed = "Failed to complete purchase!";
constexpr auto BigPackage = "kestrune.chips4";
constexpr int64_t BigPackageChips = 800'000;

class Store : public Journey {
 protected:
  void SetUp() override { StartInLobby(*this, {.chips = 90'000}); }

  int64_t ServerBalance() { return Services().FindAccount(PlayerStats::Id())->balance; }
  int ServerBoosts() { return Services().FindAccount(PlayerStats::Id())->boosts; }
  int64_t ShownBalance() { return ParseInt64(ReplaceAll(TextOf("TB_Score"), ",", "")); }

  void OpenChipStore() {
    TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateStore");
    UntilUsable("op:StoreLogic.StoreClose");
  }
  void Buy(const std::string& product, const std::string& store = "StoreLogic.StoreButtonClick") {
    TapWhenUsable(fmt::format("op:{}({})", store, product));
    TapWhenUsable("B_ConfirmPurchase");
  }
  void Collect(const std::string& button = "B_Collect") {
    TapWhenUsable(button);
    Wait(3);
  }
  // After a lobby visit that opens the store, the top bar and the server agree.
  void ExpectCreditedOnce(int64_t before) {
    EXPECT_EQ(ServerBalance(), before + BigPackageChips);
    EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
    EXPECT_EQ(ShownBalance(), ServerBalance());
    EXPECT_TRUE(Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());
  }
};

TEST_F(Store, AChipPurchasePromotesTheTierAndReachesTheTopBar) {
  const int64_t before = ServerBalance();
  OpenChipStore();
  EXPECT_EQ(TextOf("TB_Title"), "CHIP STORE LEVEL 1");
  EXPECT_EQ(TextOf("TB_Tier"), "BRONZE x 1");
  EXPECT_EQ(TextOf("Package4/Chips"), "800,000");
  EXPECT_EQ(TextOf("Package4/BuyButton/Price"), "$19.99");
  Wait(1);
  Snap("chip-store");

  Buy(BigPackage);
  UntilShown("CompletedPopup");
  EXPECT_EQ(TextOf("CompletedPopup/Chips"), MyLogger::FormatNumPrizePool(BigPackageChips));
  EXPECT_THAT(TextOf("TierMessage"), HasSubstr("SILVER"));
  Wait(1);
  Snap("tier-promotion");
  Collect();
  EXPECT_EQ(PlayerStats::Current().Tier.Name, "Silver");
  EXPECT_FALSE(IsShown("Package1"));
  ExpectCreditedOnce(before);

  // The store opens again in the same visit, at the new tier.
  OpenChipStore();
  EXPECT_EQ(TextOf("TB_Tier"), "SILVER x 1.5");
  Tap("op:StoreLogic.StoreClose");
  UntilGone("Package1");
}

TEST_F(Store, ACancelledPurchaseCreditsNothingAndTheStoreGoesOn) {
  ExpectError(Failed);
  const int64_t before = ServerBalance();
  OpenChipStore();
  TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips1)");
  TapWhenUsable("B_CancelPurchase");
  UntilGone("Loader(Clone)");
  EXPECT_EQ(ServerBalance(), before);
  EXPECT_FALSE(IsShown("CompletedPopup"));

  Buy("kestrune.chips1");
  UntilShown("CompletedPopup");
  Collect();
  EXPECT_EQ(ServerBalance(), before + 50'000);
}

TEST_F(Store, ABoostPurchaseAddsTheBoostsWhenItsPopupCloses) {
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  const int before = PlayerStats::BingoBoosts();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilUsable("op:BoostStoreLogic.StoreClose");
  UntilShown("MockBoostBar");
  EXPECT_EQ(TextOf("Package1/BoostCount"), "x20");
  Wait(1);
  Snap("boost-store");

  Buy("kestrune.boosts1", "BoostStoreLogic.BoostStoreButtonClick");
  UntilShown("BoostCompletedPopup");
  EXPECT_EQ(PlayerStats::BingoBoosts(), before);
  EXPECT_EQ(ServerBoosts(), before + 20);
  Collect("B_CollectBoosts");
  EXPECT_EQ(PlayerStats::BingoBoosts(), before + 20);
  EXPECT_EQ(TextOf("TB_Boosts"), std::to_string(before + 20));
  EXPECT_FALSE(IsShown("MockBoostBar"));

  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilUsable("op:BoostStoreLogic.StoreClose");
  EXPECT_EQ(TextOf("MockBoostBar/TB_Boosts"), std::to_string(before + 20));
  Tap("op:BoostStoreLogic.StoreClose");
  UntilGone("Package3");
  UntilGone("MockBoostBar");
}

}  // namespace
}  // namespace support
