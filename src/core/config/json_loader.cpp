/*
 * Runs a load as a chain of callbacks: it fetches the versions file, takes each section from the
 * preferences or the server, parses it into the run's configuration and counts the finished steps.
 * The sections and the version gates may finish in any order, and the last of them sets the splash
 * flag and calls back. A section that fails to parse is fetched again and counts only once it
 * succeeds, so the callback waits for it.
 */
#include "core/config/json_loader.h"

#include <algorithm>
#include <array>

#include "core/config/config_parsers.h"
#include "core/config/version_manager.h"
#include "core/config/versions_file.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/splash.h"
#include "core/scenes/under_maintenance.h"

namespace core {
namespace {

// Ties together the section's key in the versions file, its file name for the request, the two
// preferences that keep its text and version, and its parser.
struct Section {
  const char* versionName;
  const char* fileName;
  const char* cacheKey;
  const char* versionKey;
  void (*parse)(Configuration&, const Json&);
};

// StepCount follows the size of this table. A new row's version name also belongs in the list of
// CheckVersionsFile, which makes sure that the number read for it in CheckVersion is there.
constexpr std::array Sections = {
    Section{"Rooms", "rooms", "roomsConfig", JsonLoader::RoomsVersionKey, SetRooms},
    Section{"Tiers", "tiers", "tierConfig", "tierConfigVersion", SetTier},
    Section{"Store", "store", "storeConfig", "storeConfigVersion", SetStore},
    Section{"General", "general", "generalConfig", "generalConfigVersion", SetGeneral},
};

// The sections, and the gates of the versions file.
constexpr int StepCount = Sections.size() + 1;
// Over all sections together.
constexpr int MostRetries = 10;

}  // namespace

// One session's load.
class JsonLoader::LoadingEngine : public Object {
 public:
  explicit LoadingEngine(Callback<> callback) : callback_(std::move(callback)) {}

  void Init() { HttpRequestHelper::GetVersionsFile({this, &LoadingEngine::CheckVersion}); }

 private:
  void CheckVersion(const std::string& status, const std::string& currentServerVersion) {
    ErrorManager::ClientLog("Got versions config", currentServerVersion);
    if (IsFailedOrNull(status, currentServerVersion)) {
      ErrorManager::ClientLog("CheckVersion Failed " + status, currentServerVersion);
      EventManager::TriggerEvent(eventNames::Restart);
      return;
    }

    // A file without its gates lets nothing through, not even the sections.
    const Json versions = Json::Parse(currentServerVersion);
    CheckVersionsFile(versions);
    for (const Section& section : Sections) LoadSection(section, versions[section.versionName].AsInt());

    // The sections have already been started, so even a client that is turned away here stores new
    // ones. It never counts this fifth step, and so the callback does not run.
    if (IsVersionRefused(versions, VersionManager::VersionCode())) {
      EventManager::TriggerEvent(eventNames::ErrVersion);
    } else if (const auto maintenance = AnnouncedMaintenance(versions)) {
      UnderMaintenance::Show(*maintenance);
    } else {
      CheckIsDoneLoading();
    }
  }

  // With version 7 stored, a server version of 8 causes a download, while 7 or less uses the
  // stored text.
  void LoadSection(Section section, int serverVersion) {
    const int storedVersion = Preferences::GetInt(section.versionKey);
    if (serverVersion > storedVersion) {
      GetAndSetConfiguration(section, serverVersion);
    } else {
      SetSection(section, storedVersion, Preferences::GetString(section.cacheKey));
    }
  }

  void GetAndSetConfiguration(Section section, int version) {
    ErrorManager::ClientLog("Get Config", section.fileName);
    const auto received = [this, section, version](const std::string&, const std::string& text) {
      // In this order, so that a run which ends in between never takes an old text for the new one.
      Preferences::SetString(section.cacheKey, text);
      // The text is stored before it is parsed. If it proves unreadable when a later run takes it
      // from the preferences, Retry downloads it again.
      Preferences::SetInt(section.versionKey, version);
      SetSection(section, version, text);
    };
    HttpRequestHelper::GetConfigFile(section.fileName, {this, received});
  }

  // A failed request arrives here too, as a text that cannot be read.
  void SetSection(Section section, int version, const std::string& text) {
    try {
      section.parse(RunState<Configuration>(), Json::Parse(text));
    } catch (const std::exception& error) {
      // The step is not counted on this path; the retry comes back through SetSection and counts
      // it then.
      Retry(section, version, error, text);
      return;
    }
    CheckIsDoneLoading();
  }

  // All sections draw on one counter: after ten retries in all, the next failure in any section
  // raises the connection error. A stored text that fails is also replaced from the server, under
  // the version number it already had.
  void Retry(Section section, int version, const std::exception& error, const std::string& text) {
    if (ConfigErrorRetryCounter >= MostRetries) {
      EventManager::TriggerEvent(eventNames::ErrConnection);
      EngineLog::Exception(error);
      return;
    }
    ++ConfigErrorRetryCounter;
    ErrorManager::ClientError("Error setting config",
                              fmt::format("type: {}, error: {}, retry count: {}, text: {}", section.fileName,
                                          error.what(), ConfigErrorRetryCounter, text));
    GetAndSetConfiguration(section, version);
  }

  void CheckIsDoneLoading() {
    // The test for equality lets the callback run once, when the counter goes from 4 to 5.
    if (++loadingCounter != StepCount) return;
    Splash::Shared().isDoneLoadingConfig = true;
    callback_();
  }

  Callback<> callback_;
  int loadingCounter = 0;
  int ConfigErrorRetryCounter = 0;
};

void JsonLoader::Init(Callback<> callback) {
  // The run's state owns the engine, which must outlive this call while its requests are pending.
  // Assigning a new one destroys the engine of an earlier load, and its counters with it.
  auto& engine = RunState<std::unique_ptr<LoadingEngine>>();
  engine = std::make_unique<LoadingEngine>(std::move(callback));
  engine->Init();
}

}  // namespace core
