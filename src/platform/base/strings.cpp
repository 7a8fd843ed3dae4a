/*
 * Changes, splits, counts, parses and encodes text byte by byte, without regard to the locale.
 * Number parsing goes through one template over std::from_chars; the optional forms return its
 * result, and the throwing forms wrap those with Required. ReplaceAll is Split followed by Join,
 * so it takes over their handling of empty pieces and separators.
 */
#include "platform/base/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Fails unless the number reaches the end of the text. Leading blanks and a plus sign are refused
// too, as from_chars does not accept them. The extra argument passes on a number base, such as 16.
template <class T>
std::optional<T> TryParse(std::string_view text, auto... base) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base...);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

template <class T>
T Required(std::optional<T> number, std::string_view text) {
  if (!number) throw std::invalid_argument(fmt::format("\"{}\" is not a valid number", text));
  return *number;
}

bool IsUnreserved(char c) {
  return (Lower(c) >= 'a' && Lower(c) <= 'z') || (c >= '0' && c <= '9') || Contains("-._~", {&c, 1});
}

}  // namespace

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

std::string Trim(std::string_view text) {
  constexpr std::string_view Blanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(Blanks);
  // Text of nothing but blanks has no first character to keep, and the subtraction below would
  // work on npos.
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` leaves the text as it is, since Split then returns it in one piece.
  return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at position 0 again and again, and the loop would not end.
  while (!separator.empty()) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

size_t CharacterCount(std::string_view text) {
  // Counts every byte except the continuation bytes, which have the bits 10 on top: "é" takes two
  // bytes and counts once.
  return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
}

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<int64_t> TryParseInt64(std::string_view text) { return TryParse<int64_t>(text); }

std::optional<double> TryParseDouble(std::string_view text) {
  const auto value = TryParse<double>(text);
  // from_chars also reads "inf" and "nan", which are turned away here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

int ParseInt(std::string_view text) { return Required(TryParseInt(text), text); }
int64_t ParseInt64(std::string_view text) { return Required(TryParseInt64(text), text); }
double ParseDouble(std::string_view text) { return Required(TryParseDouble(text), text); }

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string WithThousands(int64_t value) {
  std::string text = std::to_string(value);
  const int firstDigit = value < 0 ? 1 : 0;
  // Stops at the first digit, so -123456 becomes "-123,456" with no comma after the minus sign.
  for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, 1, ',');
  return text;
}

std::string PercentEncode(std::string_view text) {
  std::string result;
  for (const char c : text) {
    // The cast matters where char is signed: a byte above 0x7F would otherwise be formatted as a
    // negative number.
    result += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
  }
  return result;
}

std::string PercentDecode(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool isEscape = text[i] == '%' && i + 2 < text.size();
    // A percent sign without two hex digits after it is kept as it stands, so "100%" and "%zz"
    // come back unchanged. A plus sign is not turned into a space.
    const auto byte = isEscape ? TryParse<uint8_t>(text.substr(i + 1, 2), 16) : std::nullopt;
    result += byte ? static_cast<char>(*byte) : text[i];
    // Skips the two digits; the loop's own step passes the percent sign.
    if (byte) i += 2;
  }
  return result;
}

}  // namespace platform
