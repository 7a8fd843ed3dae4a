/*
 * Keeps each service's state as one JSON file under the "sdk" folder, and appends reported events
 * to a shared log beside that folder.
 */
#include "platform/sdk/stand_in/sdk_storage.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/run/environment.h"

namespace platform {
namespace {

constexpr uint64_t MaxEventFileBytes = 4 << 20;

FilePath StateFile(std::string_view name) { return DataFolder() / "sdk" / fmt::format("{}.json", name); }

}  // namespace

void LoadSdkState(std::string_view name, const std::function<void(const Json&)>& read) {
  try {
    // The reader runs inside the try as well, so a JsonError that it throws over a malformed item
    // is logged as damage too. What it had taken in before that stays.
    if (const auto text = ReadFile(StateFile(name))) read(Json::Parse(*text));
  } catch (const JsonError& error) {
    EngineLog::Warning(fmt::format("{} is damaged: {}", StateFile(name).string(), error.what()));
  }
}

void SaveSdkState(std::string_view name, const Json& state) { WriteFile(StateFile(name), state.Dump()); }

void RecordSdkEvent(std::string_view service, std::string_view name, const Json& parameters) {
  const FilePath file = DataFolder() / "events.jsonl";
  const Json event = Json::Object(
      {{"time", UtcNow().ToString()}, {"service", service}, {"name", name}, {"parameters", parameters}});
  // Reporting must never break off the step that is being reported.
  try {
    // The size is tested before the append, so the file can pass the limit by one event. Renaming
    // replaces the previous old file, which leaves one older generation.
    if (FileSize(file) > MaxEventFileBytes) std::filesystem::rename(file, DataFolder() / "events.old.jsonl");
    AppendLine(file, event.Dump());
  } catch (const std::system_error& error) {
    EngineLog::Warning(error.what());
  }
}

}  // namespace platform
