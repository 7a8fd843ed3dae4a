/*
 * Steps through UTF-8 by its continuation bytes and decodes one character at a time. Stepping does
 * not validate, so a malformed run passes as one step, and CharacterAt then checks its length
 * against the one that the lead byte declares.
 */
#include "platform/text/utf8.h"

#include <bit>

namespace platform {
namespace {

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t NextCharacter(std::string_view text, size_t offset) {
  if (offset >= text.size()) return text.size();
  do {
    ++offset;
  } while (offset < text.size() && IsContinuation(text[offset]));
  return offset;
}

size_t PreviousCharacter(std::string_view text, size_t offset) {
  if (offset == 0) return 0;
  do {
    --offset;
  } while (offset > 0 && IsContinuation(text[offset]));
  return offset;
}

char32_t CharacterAt(std::string_view text, size_t offset) {
  const auto lead = static_cast<unsigned char>(text.at(offset));
  const size_t length = NextCharacter(text, offset) - offset;
  // 0xE2 begins with three one bits and so declares three bytes; an ASCII byte declares none.
  const size_t declared = std::countl_one(lead);
  if (length == 1) return declared == 0 ? lead : ReplacementCharacter;
  if (length != declared || length > 4) return ReplacementCharacter;

  char32_t character = lead & (0x7F >> length);
  for (const char byte : text.substr(offset + 1, length - 1)) character = character << 6 | (byte & 0x3F);
  // Refuses overlong forms: the bytes C0 80 decode to 0, below the 0x80 that two bytes must reach.
  constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
  return character < Least[length] || character > 0x10FFFF || isSurrogate ? ReplacementCharacter : character;
}

}  // namespace platform
