// What the stand-in SDKs keep in the data folder. It is apart from the preferences, which the game may wipe.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/json.h"

namespace platform {

// Hands `read` what was saved under the name, if anything. What cannot be read is a warning in the log.
void LoadSdkState(std::string_view name, const std::function<void(const Json&)>& read);
void SaveSdkState(std::string_view name, const Json& state);

// Adds a line to events.jsonl: {"time", "service", "name", "parameters"}.
void RecordSdkEvent(std::string_view service, std::string_view name, const Json& parameters);

}  // namespace platform
