/*
 * Keeps typed settings in one PreferenceStore, held in the run's state and opened by the first
 * call that needs it. Setters hand the store a value of one kind and getters ask for exactly that
 * kind, so a number written by SetInt gives the fallback through GetFloat. Dates travel as
 * strings, and protected texts are sealed with a key file in the data folder before they reach the
 * store.
 */
#include "platform/io/preferences.h"

#include <algorithm>
#include <limits>

#include "platform/base/json.h"
#include "platform/io/preference_store.h"
#include "platform/io/secrets.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"

namespace platform::Preferences {
namespace {

using Sealed = PreferenceStore::Sealed;

PreferenceStore& Store() {
  auto& store = RunState<std::optional<PreferenceStore>>();
  // Filled once, so the warning comes only on opening. If the constructor throws, the optional
  // stays empty and the next call tries again.
  if (!store) {
    store.emplace(DataFolder());
    if (const auto& file = store->SetAsideFile()) {
      EngineLog::Warning("The preferences were damaged and have been set aside as " + file->string());
    }
  }
  return *store;
}

FilePath KeyFile() { return DataFolder() / "preferences.key"; }

template <class T>
const T* Find(std::string_view key) {
  return std::get_if<T>(Store().Find(key));
}

}  // namespace

bool Has(std::string_view key) { return Store().Find(key) != nullptr; }
void Remove(std::string_view key) { Store().Remove(key); }
void RemoveAll() { Store().RemoveAll(); }

int GetInt(std::string_view key, int fallback) {
  using Limits = std::numeric_limits<int>;
  // Clamps because a plain cast would wrap: a stored 3000000000 comes back as 2147483647, not as a
  // negative number.
  return static_cast<int>(std::clamp<int64_t>(GetInt64(key, fallback), Limits::min(), Limits::max()));
}

int64_t GetInt64(std::string_view key, int64_t fallback) {
  const auto* value = Find<int64_t>(key);
  return value ? *value : fallback;
}

void SetInt(std::string_view key, int64_t value) { Store().Set(key, value); }

double GetFloat(std::string_view key, double fallback) {
  const auto* value = Find<double>(key);
  return value ? *value : fallback;
}

void SetFloat(std::string_view key, double value) { Store().Set(key, value); }

std::string GetString(std::string_view key, std::string_view fallback) {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }

std::optional<DateTime> GetDateTime(std::string_view key) { return DateTime::TryParse(GetString(key)); }
void SetDateTime(std::string_view key, DateTime value) { SetString(key, value.ToString()); }

std::string GetProtected(std::string_view key) {
  const auto* value = Find<Sealed>(key);
  return value ? Unseal(value->bytes, KeyFile()).value_or("") : "";
}

void SetProtected(std::string_view key, std::string_view value) {
  Store().Set(key, Sealed{Seal(value, KeyFile())});
}

Json Inspect(std::string_view key) {
  if (const auto* value = Find<int64_t>(key)) return *value;
  if (const auto* value = Find<double>(key)) return *value;
  if (const auto* value = Find<std::string>(key)) return *value;
  // Sealed is the one kind left here, so its bytes are not shown.
  return Has(key) ? Json("(protected)") : Json();
}

}  // namespace platform::Preferences
