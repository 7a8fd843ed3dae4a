// Stepping through UTF-8 text that may be malformed.
#pragma once

#include <string_view>

namespace platform {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The offsets of the neighbouring characters; they stop at the text's ends.
size_t NextCharacter(std::string_view text, size_t offset);
size_t PreviousCharacter(std::string_view text, size_t offset);
// ReplacementCharacter where the bytes are no character.
char32_t CharacterAt(std::string_view text, size_t offset);

}  // namespace platform
