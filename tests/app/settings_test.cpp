/*
 * Checks how settings are put together from flags, a settings file and defaults, and which of them
 * wins when several name the same thing.
 */
#include "app/settings.h"

#include <gmock/gmock.h>

namespace {
using namespace app;

Settings Parse(std::vector<std::string> arguments) { return ParseSettings("", std::move(arguments)).value(); }

// Finds a flag's name through the member it fills, so the tests do not depend on its spelling. The
// member must be listed in Flags().
std::string FlagOf(std::string ServiceSettings::*member) {
  return std::string(
      std::ranges::find(ServiceSettings::Flags(), member, &ServiceSettings::Flag::member)->name);
}

TEST(Settings, TheStandInRunsInsideOnlyWhileNoGameServerIsNamed) {
  const auto needsOwn = [](std::vector<std::string> arguments) {
    Settings settings = Parse(std::move(arguments));
    // Set by hand so that the answers below depend on the addresses alone.
    settings.build.isDevelopment = false;
    return settings.NeedsOwnServices();
  };
  EXPECT_TRUE(needsOwn({}));
  // An address for the log alone does not count as naming a game server, whereas the common base
  // in the next check does.
  EXPECT_TRUE(needsOwn({"--" + FlagOf(&ServiceSettings::logUrl), "https://log.example/"}));
  EXPECT_FALSE(needsOwn({"--services", "http://127.0.0.1:9"}));
  EXPECT_FALSE(needsOwn({"--" + FlagOf(&ServiceSettings::serverUrl), "https://game.example/"}));
}

TEST(Settings, AFlagHoldsOverTheFileAndASingleAddressOverTheBase) {
  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "kestrune.conf";
  WriteFile(file, "seed = 5\nscene = Login\nservices = \"http://127.0.0.1:9\"\n" +
                      FlagOf(&ServiceSettings::logUrl) + " = \"https://log.example/\"\n");

  // The seed is in both places, 5 in the file and 6 here, so the flag must win. The scene is only
  // in the file and must come through.
  const Settings settings = Parse({"--settings", file.string(), "--seed", "6", "--editor"});
  EXPECT_EQ(settings.seed, 6u);
  EXPECT_EQ(settings.scene, "Login");
  EXPECT_TRUE(settings.build.isEditor);
  const ServiceSettings services = settings.ServicesUnder(settings.servicesUrl);
  // The log has its own address and keeps it; the bucket has none, so its address is made from the
  // base.
  EXPECT_EQ(services.logUrl, "https://log.example/");
  EXPECT_EQ(services.bucketUrl, "http://127.0.0.1:9/bucket/");
}

TEST(Settings, TheWindowsSizeAndFullScreenComeFromAFlagOrTheFile) {
  EXPECT_EQ(Parse({}).window, std::nullopt);
  EXPECT_FALSE(Parse({}).isFullscreen);
  const Settings flags = Parse({"--window", "1024x768", "--fullscreen"});
  EXPECT_EQ(flags.window, (WindowSize{1024, 768}));
  EXPECT_TRUE(flags.isFullscreen);

  const TemporaryFolder folder;
  const FilePath file = folder.Path() / "kestrune.conf";
  WriteFile(file, "window = 2560x1080\nfullscreen = true\n");
  const Settings fromFile = Parse({"--settings", file.string()});
  EXPECT_EQ(fromFile.window, (WindowSize{2560, 1080}));
  EXPECT_TRUE(fromFile.isFullscreen);

  // No height, a negative height, and a well-formed size that is still refused.
  for (const auto* size : {"1024", "1024x-768", "100x50"}) {
    EXPECT_THROW(Parse({"--window", size}), std::exception) << size;
  }
}

}  // namespace
