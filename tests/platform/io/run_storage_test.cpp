/*
 * Checks what preferences and the device identifier keep from one run to the next, and which links
 * the device agrees to open. Tests write through the static calls, use Restart() to begin another
 * run, and read the values back. The protected values also depend on a key file in the data
 * folder, which one test examines and then damages.
 */
#include "platform/io/device.h"
#include "platform/io/preferences.h"
#include "support/blank_run.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;

using PreferencesTest = support::BlankRun;
using DeviceTest = support::BlankRun;

TEST_F(PreferencesTest, KeepsEachKindOfValueAcrossRuns) {
  // Five billion does not fit in 32 bits, hence the reading through GetInt64 below.
  Preferences::SetInt("chips", 5'000'000'000);
  Preferences::SetFloat("volume", 1);
  Preferences::SetString("number", "007");
  Preferences::SetString("empty", "");
  Preferences::SetDateTime("time", DateTime(2026, 12, 26, 16, 30));
  Preferences::SetInt("removed", 1);
  Preferences::Remove("removed");
  Restart();

  EXPECT_EQ(Preferences::GetInt64("chips"), 5'000'000'000);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetString("number"), "007");
  // Text made of digits is not converted: asked for as a number, it gives the fallback.
  EXPECT_EQ(Preferences::GetInt("number", -1), -1);
  // A stored empty text counts as present, so the fallback is not used.
  EXPECT_EQ(Preferences::GetString("empty", "missing"), "");
  EXPECT_EQ(Preferences::GetString("time"), "2026-12-26 16:30:00");
  EXPECT_EQ(Preferences::GetDateTime("time"), DateTime(2026, 12, 26, 16, 30));
  // A stored text that is no date-time counts as no date-time at all.
  EXPECT_EQ(Preferences::GetDateTime("number"), std::nullopt);
  EXPECT_FALSE(Preferences::Has("removed"));

  Preferences::RemoveAll();
  Restart();
  EXPECT_FALSE(Preferences::Has("chips"));
}

TEST_F(PreferencesTest, AProtectedValueIsReadableOnlyWithThePrivateKeyFile) {
  const std::string secret = "a-very-secret-token";
  Preferences::SetProtected("token", secret);
  // The walk also meets folders, for which ReadFile gives nothing; value_or lets them pass as
  // empty.
  for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
    EXPECT_FALSE(Contains(ReadFile(entry.path()).value_or(""), secret)) << entry.path();
  }
  Restart();
  EXPECT_EQ(Preferences::GetProtected("token"), secret);
  // The plain getter gives neither the secret nor its stored form.
  EXPECT_EQ(Preferences::GetString("token"), "");

  const FilePath keyFile = DataFolder() / "preferences.key";
  EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // What was protected with the lost key now reads as empty, but the damage must not stop new
  // values from being protected and read.
  WriteFile(keyFile, "damaged");
  Preferences::SetProtected("next", "works");
  EXPECT_EQ(Preferences::GetProtected("token"), "");
  EXPECT_EQ(Preferences::GetProtected("next"), "works");
}

TEST_F(DeviceTest, TheIdentifierBelongsToTheDataFolder) {
  const std::string id = Device::UniqueId();
  // The identifier has to outlast the removal of all preferences as well as the restart.
  Preferences::RemoveAll();
  Restart();
  EXPECT_EQ(Device::UniqueId(), id);

  const support::Client other({.scene = "BareCanvas", .usesFixtures = true});
  EXPECT_NE(Device::UniqueId(), id);
}

TEST_F(DeviceTest, OpensOnlyWebMailAndMessageLinks) {
  // The scheme is matched whatever its case, and shell characters such as $(x) must come through
  // unchanged.
  const std::vector<std::string> good = {"HTTPS://a.invalid/?q=$(x)", "http://a.invalid", "mailto:?body=a",
                                         "sms:?body=a"};
  for (const std::string& link : good) EXPECT_TRUE(Device::OpenLink(link)) << link;
  for (const char* link : {"", "file:///etc/passwd", "/bin/sh", "--help", "javascript:x", "https://a\nb"}) {
    EXPECT_FALSE(Device::OpenLink(link)) << link;
  }
  // Refused links leave no trace here, and the accepted ones keep their order and exact text.
  EXPECT_THAT(Device::OpenedLinks(), ElementsAreArray(good));
}

}  // namespace
}  // namespace platform
