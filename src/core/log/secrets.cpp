#include "core/log/secrets.h"

#include <set>

#include "core/prelude.h"

namespace core {
namespace {

constexpr std::string_view Mask = "***";
// Masking a shorter text wherever it stands would eat ordinary words.
constexpr size_t ShortestSecret = 8;

struct KnownSecrets {
  std::set<std::string, std::less<>> values;
};

// Covers `key=value`, `key: value` and `"key":"value"`, also where the quotes are escaped.
void MaskValuesOf(std::string& text, std::string_view key, std::string_view separators) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    at += key.size();
    const size_t value = text.find_first_not_of("\\\":= ", at);
    if (value == std::string::npos) return;
    if (text.find_first_of(separators, at) > value) continue;
    const size_t end = std::min(text.find_first_of("\\\"&,} \n", value), text.size());
    if (end > value) text.replace(value, end - value, Mask);
  }
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
  std::string masked(text);
  for (const std::string& secret : RunState<KnownSecrets>().values) masked = ReplaceAll(masked, secret, Mask);
  for (const auto* key : {"ref_token", "fb_token", "accessToken", "apiKey"}) MaskValuesOf(masked, key, ":=");
  MaskValuesOf(masked, "Bearer", " ");
  return masked;
}

void RememberSecret(std::string_view secret) {
  if (secret.size() >= ShortestSecret) RunState<KnownSecrets>().values.emplace(secret);
}

}  // namespace core
