#include "platform/assets/tree_file.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

namespace platform::detail {
namespace {

constexpr int MaxDepth = 64;
// Counted before parsing, since both take many times their length in memory.
constexpr ptrdiff_t MaxTags = 100000;
constexpr ptrdiff_t MaxAttributes = 500000;

// How often `c` occurs, counted in blocks whose count fits a byte, a loop that the compiler turns into vector
// instructions: a scene is counted each time it is built, and byte by byte that cost as much as parsing it.
ptrdiff_t Occurrences(std::string_view text, char c) {
  constexpr size_t Block = 128;
  // Through the pointer, since the checked operator[] of a string_view keeps the loop from being vectorised.
  const char* const bytes = text.data();
  ptrdiff_t count = 0;
  size_t at = 0;
  for (; at + Block <= text.size(); at += Block) {
    uint8_t inBlock = 0;
    for (size_t i = 0; i < Block; ++i) inBlock += static_cast<uint8_t>(bytes[at + i] == c);
    count += inBlock;
  }
  for (; at < text.size(); ++at) count += bytes[at] == c;
  return count;
}

struct DepthLimit : pugi::xml_tree_walker {
  bool for_each(pugi::xml_node&) override { return depth() < MaxDepth; }
};

}  // namespace

TreeFile::TreeFile(std::string_view name, const std::string& text) {
  const auto failure = [name](std::string_view reason) {
    return std::runtime_error(fmt::format("\"{}\" cannot be loaded: {}", name, reason));
  };
  if (Occurrences(text, '<') > MaxTags || Occurrences(text, '=') > MaxAttributes) {
    throw failure("it is too large");
  }
  const auto result =
      document_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw failure(result.description());
  if (DepthLimit limit; !document_.traverse(limit)) throw failure("it is nested too deeply");
}

}  // namespace platform::detail
