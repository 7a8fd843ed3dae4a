// Finds what a reference in content means, among the nodes of the file that is being loaded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/node.h"

namespace platform::detail {

// Nodes are known by their number in file order. Searches throw once a file has asked too much of them.
class NodeIndex {
 public:
  // The number that stands for the file itself, above its roots.
  static constexpr size_t File = 0;
  using Accept = std::function<bool(const Ref<Node>&)>;

  // Each node is opened, then those below it are added, and then it is closed.
  size_t Open(const Ref<Node>& node, size_t parent);
  void Close(size_t number);
  void AddComponent(size_t number, std::string_view type);
  const Ref<Node>& At(size_t number) const { return entries_[number].node; }

  // The nearest accepted node at that name or path; empty when there is none.
  Ref<Node> Find(size_t from, std::string_view path, const Accept& accept);
  // The nearest node with such a component, those above `from` first.
  Ref<Node> FindCarrier(size_t from, const std::string& type);

 private:
  struct Entry {
    Ref<Node> node;
    size_t parent = File;
    size_t depth = 0;
    // The number after its last descendant's.
    size_t end = SIZE_MAX;
  };

  Ref<Node> Nearest(size_t from, const std::vector<size_t>& candidates,
                    const std::function<Ref<Node>(const Ref<Node>&)>& resolve);
  Ref<Node> Follow(Ref<Node> node, std::string_view path);
  void Spend(size_t steps);

  std::vector<Entry> entries_{1};
  std::unordered_map<std::string, std::vector<size_t>> byName_;
  std::unordered_map<std::string, std::vector<size_t>> byComponent_;
  size_t steps_ = 0;
};

}  // namespace platform::detail
