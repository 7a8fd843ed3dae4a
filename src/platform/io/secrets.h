// Unguessable identifiers, and the sealing of texts with a key file that only the user can read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/files.h"

namespace platform {

// 32 hexadecimal digits from the system's generator, never from the run's seed.
std::string SecureRandomId();

// Makes the key file when there is no usable one.
std::string Seal(std::string_view text, const FilePath& keyFile);
// Nothing when the bytes were changed, or sealed with another key.
std::optional<std::string> Unseal(std::string_view sealed, const FilePath& keyFile);

}  // namespace platform
