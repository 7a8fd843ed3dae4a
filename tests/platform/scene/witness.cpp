/*
 * Keeps one diary per run that all witnesses write to, each line made of node name and event, so a
 * test sees the order across nodes.
 */
#include "witness.h"

namespace platform {
namespace {

struct Diary {
  std::vector<std::string> lines;
};

}  // namespace

REGISTER_COMPONENT(Witness);

// Reading empties the diary, so each check starts from a clean page.
std::string Witness::TakeDiary() { return Join(std::exchange(RunState<Diary>().lines, {}), " "); }

Ref<Witness> Witness::On(std::string name, const Ref<Node>& parent) {
  return Node::Create(std::move(name), parent)->Add<Witness>();
}

void Witness::Declare(Declaration& declare) {
  declare.Field("count", count);
  declare.Field("friends", friends);
  declare.Field("actions", actions);
  declare.Operation("Add", this, &Witness::Add);
  declare.Operation("Vanish", this, &Witness::Vanish);
}

void Witness::Update() {
  if (onUpdate) onUpdate();
}

void Witness::Note(std::string_view what) {
  RunState<Diary>().lines.push_back(fmt::format("{}.{}", GetNode()->Name(), what));
}

}  // namespace platform
