// The running application's key-value store. A value is on disk when its setter returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"

namespace platform {
class Json;
}

// A getter gives its fallback when the key is missing or holds another kind of value.
namespace platform::Preferences {

bool Has(std::string_view key);
void Remove(std::string_view key);
void RemoveAll();

int GetInt(std::string_view key, int fallback = 0);
int64_t GetInt64(std::string_view key, int64_t fallback = 0);
void SetInt(std::string_view key, int64_t value);
double GetFloat(std::string_view key, double fallback = 0);
void SetFloat(std::string_view key, double value);
std::string GetString(std::string_view key, std::string_view fallback = "");
void SetString(std::string_view key, std::string_view value);

// Stored as text; one that cannot be read counts as absent.
std::optional<DateTime> GetDateTime(std::string_view key);
void SetDateTime(std::string_view key, DateTime value);

// Sealed with a key file that only the user can read; empty when missing or not to be opened.
std::string GetProtected(std::string_view key);
void SetProtected(std::string_view key, std::string_view value);

// For tools: the number or text under the key, "(protected)" for a sealed value, or null.
Json Inspect(std::string_view key);

}  // namespace platform::Preferences
