#include "platform/assets/tree_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace platform::detail {
namespace {

constexpr int MaxDepth = 64;
// Counted before parsing, since both take many times their length in memory.
constexpr ptrdiff_t MaxTags = 100000;
constexpr ptrdiff_t MaxAttributes = 500000;

struct DepthLimit : pugi::xml_tree_walker {
  bool for_each(pugi::xml_node&) override { return depth() < MaxDepth; }
};

}  // namespace

TreeFile::TreeFile(std::string_view name, const std::string& text) {
  const auto failure = [name](std::string_view reason) {
    return std::runtime_error(fmt::format("\"{}\" cannot be loaded: {}", name, reason));
  };
  if (std::ranges::count(text, '<') > MaxTags || std::ranges::count(text, '=') > MaxAttributes) {
    throw failure("it is too large");
  }
  const auto result =
      document_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw failure(result.description());
  if (DepthLimit limit; !document_.traverse(limit)) throw failure("it is nested too deeply");
}

}  // namespace platform::detail
