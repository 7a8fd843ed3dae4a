/*
 * Works out the canvas size for a screen and reads colours from text. A colour name is looked up
 * in a table of hex forms and goes back through Color::Parse, so FromHex does the conversion for
 * names and hex text alike.
 */
#include "platform/base/geometry.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/strings.h"

namespace platform {
namespace {

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000"}, {"blue", "#00f"},      {"brown", "#a52a2a"},  {"clear", "#0000"},
    {"cyan", "#0ff"},  {"gray", "#808080"},   {"green", "#008000"},  {"grey", "#808080"},
    {"lime", "#0f0"},  {"magenta", "#f0f"},   {"orange", "#ffa500"}, {"purple", "#800080"},
    {"red", "#f00"},   {"silver", "#c0c0c0"}, {"white", "#fff"},     {"yellow", "#ff0"}};

std::optional<Color> FromHex(std::string_view digits) {
  std::string full;
  // Up to four digits are short form and each is doubled: "f80" becomes "ff8800", and the missing
  // alpha is then filled in as "ff".
  for (const char digit : digits) full.append(digits.size() <= 4 ? 2 : 1, digit);
  if (full.size() == 6) full += "ff";

  uint32_t bits = 0;
  const char* end = full.data() + full.size();
  // The end pointer must be reached, or text such as "12345x78" would pass with the digits before
  // the x.
  if (full.size() != 8 || std::from_chars(full.data(), end, bits, 16).ptr != end) return std::nullopt;
  const auto channel = [bits](int shift) { return ((bits >> shift) & 0xFF) / 255.0; };
  return Color(channel(24), channel(16), channel(8), channel(0));
}

}  // namespace

Vec2 CanvasFor(int width, int height) {
  if (width <= 0 || height <= 0) return LaidOutCanvas;
  const double wide = 1.0 * width / height;
  const double laidOut = 1.0 * LaidOutCanvas.x / LaidOutCanvas.y;
  // A 2560 x 1080 screen is wider than 16:9 and gets 2560 x 1080 units; 1024 x 768 is narrower and
  // gets 1920 x 1440.
  return wide >= laidOut ? Vec2{LaidOutCanvas.y * wide, LaidOutCanvas.y}
                         : Vec2{LaidOutCanvas.x, LaidOutCanvas.x / wide};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return FromHex(text.substr(1));
  for (const auto& [name, hex] : NamedColors) {
    if (EqualsIgnoringCase(name, text)) return Parse(hex);
  }
  return std::nullopt;
}

}  // namespace platform
