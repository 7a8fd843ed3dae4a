/*
 * Cuts a text into styled spans at each tag it recognises. Every kind of tag has its own stack, so
 * closing one brings back the value around it, and tags of different kinds may overlap. The spans
 * are views into the given text, which must outlive them.
 */
#include "platform/text/rich_text.h"

#include "platform/base/strings.h"

namespace platform {
namespace {

constexpr size_t LongestTag = 32;

template <class Value>
struct TagStack {
  std::vector<Value> open;

  bool Open(std::optional<Value> value) {
    if (value) open.push_back(*value);
    return value.has_value();
  }
  // A closing tag with nothing open still counts as a tag, so it is left out of the spans.
  bool Close() {
    if (!open.empty()) open.pop_back();
    return true;
  }
  std::optional<Value> Innermost() const { return open.empty() ? std::nullopt : std::optional(open.back()); }
};

struct OpenTags {
  TagStack<double> sizes;
  TagStack<Color> colors;
  TagStack<bool> bolds;

  // False when it is no tag.
  bool Apply(std::string_view written) {
    const std::string tag = ReplaceAll(ToLower(written), "\"", "");
    if (tag.starts_with("size=")) return sizes.Open(TryParseDouble(tag.substr(5)));
    if (tag.starts_with("color=")) return colors.Open(Color::Parse(tag.substr(6)));
    if (tag == "b") return bolds.Open(true);
    if (tag == "/size") return sizes.Close();
    if (tag == "/color") return colors.Close();
    return tag == "/b" && bolds.Close();
  }
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text) {
  std::vector<TextSpan> spans;
  OpenTags tags;
  TextSpan style;
  size_t start = 0;
  const auto endSpan = [&](size_t end) {
    style.text = text.substr(start, end - start);
    if (!style.text.empty()) spans.push_back(style);
  };
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    // The window includes the '>', so at most 31 bytes can stand between the brackets.
    const size_t length = text.substr(at + 1, LongestTag).find('>');
    if (length == std::string_view::npos || !tags.Apply(text.substr(at + 1, length))) continue;
    endSpan(at);
    // Steps over both brackets: in "a<b>c", at is 1 and length is 1, so the next span starts at 4.
    start = at + length + 2;
    style = {{}, tags.sizes.Innermost(), tags.colors.Innermost(), !tags.bolds.open.empty()};
  }
  endSpan(text.size());
  return spans;
}

}  // namespace platform
