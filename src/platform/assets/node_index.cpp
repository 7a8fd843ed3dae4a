/*
 * Resolves the names and paths in references to the nearest fitting node, by numbering nodes in
 * file order so that each closed subtree is one unbroken range of numbers. Opening and tagging
 * nodes fills lists of numbers, by name and by component type, which stay sorted so that a search
 * can cut a subtree's range out by binary search. Candidates tried and paths followed draw on one
 * budget that lasts as long as the index.
 */
#include "platform/assets/node_index.h"

#include <algorithm>

#include "platform/base/strings.h"

namespace platform::detail {
namespace {

constexpr size_t MaxSteps = 5'000'000;

}  // namespace

size_t NodeIndex::Open(const Ref<Node>& node, size_t parent) {
  const size_t number = entries_.size();
  entries_.push_back({.node = node, .parent = parent, .depth = entries_[parent].depth + 1});
  byName_[node->Name()].push_back(number);
  return number;
}

void NodeIndex::Close(size_t number) { entries_[number].end = entries_.size(); }

void NodeIndex::AddComponent(size_t number, std::string_view type) {
  // A node can gain a component after its children have theirs, so appending would break the
  // order: with 2 listed, 1 must go in front of it.
  std::vector<size_t>& carriers = byComponent_[std::string(type)];
  carriers.insert(std::ranges::upper_bound(carriers, number), number);
}

Ref<Node> NodeIndex::Find(size_t from, std::string_view path, const Accept& accept) {
  const auto accepted = [&](const Ref<Node>& node) { return node && accept(node) ? node : Ref<Node>(); };
  const std::string first(path.substr(0, path.find('/')));
  if (first == "." || first == "..") return accepted(Follow(At(from), path));

  // For "a/b" the candidates are the nodes named "a", and "/b" is followed from each.
  const std::string_view rest = path.substr(first.size());
  return Nearest(from, byName_[first], [&](const Ref<Node>& node) { return accepted(Follow(node, rest)); });
}

Ref<Node> NodeIndex::FindCarrier(size_t from, const std::string& type) {
  const std::vector<size_t>& carriers = byComponent_[type];
  for (size_t above = from; above != File; above = entries_[above].parent) {
    if (std::ranges::binary_search(carriers, above)) return At(above);
  }
  return Nearest(from, carriers, [](const Ref<Node>& node) { return node; });
}

Ref<Node> NodeIndex::Nearest(size_t from, const std::vector<size_t>& candidates,
                             const std::function<Ref<Node>(const Ref<Node>&)>& resolve) {
  // Widens from the subtree of `from` to that of each ancestor in turn. The entry for File ends at
  // SIZE_MAX, so the last round takes in every candidate.
  for (size_t scope = from;; scope = entries_[scope].parent) {
    Ref<Node> best;
    size_t bestDepth = SIZE_MAX;
    const auto end = std::ranges::lower_bound(candidates, entries_[scope].end);
    for (auto candidate = std::ranges::lower_bound(candidates, scope); candidate != end; ++candidate) {
      Spend(1);
      const Entry& entry = entries_[*candidate];
      // Only a strictly shallower candidate is resolved, so among equally deep ones the first in
      // the file wins.
      const Ref<Node> found = entry.depth < bestDepth ? resolve(entry.node) : Ref<Node>();
      if (!found) continue;
      best = found;
      bestDepth = entry.depth;
    }
    if (best || scope == File) return best;
  }
}

Ref<Node> NodeIndex::Follow(Ref<Node> node, std::string_view path) {
  Spend(path.size());
  for (const std::string& step : Split(path, "/")) {
    if (!node) break;
    if (step.empty() || step == ".") continue;
    Spend(static_cast<size_t>(node->ChildCount()));
    node = step == ".." ? node->Parent() : node->Child(step);
  }
  return node;
}

void NodeIndex::Spend(size_t steps) {
  steps_ += steps;
  if (steps_ > MaxSteps) throw std::runtime_error("the file's references take too long to find");
}

}  // namespace platform::detail
