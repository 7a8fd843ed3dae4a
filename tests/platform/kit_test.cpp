/*
 * Opens and closes a popup in a sample scene, checking that a control behind it can be tapped only
 * once it is gone.
 */
#include "support/journey.h"

namespace support {
namespace {

TEST(Kit, APopupBlocksWhatIsBehindItAndPlaysOut) {
  Client client({.scene = "KitSample", .usesFixtures = true});
  client.UntilScene("KitSample");
  client.Snap("kit");
  client.Tap("B_Open");
  client.Wait(1);
  client.Snap("kit-popup");
  EXPECT_ANY_THROW(client.Tap("Input"));

  client.Tap("B_Close");
  client.UntilGone("Reward");
  client.Tap("Input");
}

}  // namespace
}  // namespace support
