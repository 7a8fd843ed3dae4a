// Keeps tokens and keys out of every log.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Hides the values of the secret query and JSON keys, bearer tokens, and every remembered secret.
std::string MaskSecrets(std::string_view text);
// From now on this text is masked wherever it stands.
void RememberSecret(std::string_view secret);

}  // namespace core
