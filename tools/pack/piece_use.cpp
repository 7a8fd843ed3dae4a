/*
 * Merges what is written on the use of a piece into the body of that piece. ApplyUse puts the
 * attributes on the body's first element and then shares out the children: an Edit changes a node
 * found by name, others go into a slot, and what is left joins the root. Slots are matched by the
 * id of the use they belong to, and they remain in the body until RemoveSlots takes them out.
 */
#include "pack/piece_use.h"

#include <fmt/format.h>

#include <algorithm>

namespace pack {
namespace {

using Elements = std::vector<Element>;

bool IsNode(const Element& element) { return element.name == "Node" || element.name == "Scene"; }

bool IsComponentOf(const Element& owner, const Element& child) {
  return IsNode(owner) && !IsNode(child) && child.name != SlotElement;
}

// The child goes in front of the slot, so several children keep their written order: A, B, slot.
// It is moved only on success, which lets the caller try again with another id.
bool PutInSlot(Elements& elements, int use, const std::string& slot, Element& child) {
  for (auto at = elements.begin(); at != elements.end(); ++at) {
    if (at->name == SlotElement && at->uses.front() == use && at->Get("name") == slot) {
      elements.insert(at, std::move(child));
      return true;
    }
    if (PutInSlot(at->children, use, slot, child)) return true;
  }
  return false;
}

// The shallowest node of that name, and so on for each further name of the path.
Element* FindNode(Elements& elements, std::string_view path) {
  // Searches level by level. For Door/Handle it settles on the shallowest Door and looks for
  // Handle below that one alone.
  const size_t slash = path.find('/');
  std::vector<Element*> queue;
  for (Element& element : elements) queue.push_back(&element);
  for (size_t next = 0; next < queue.size(); ++next) {
    Element& element = *queue[next];
    if (element.name == "Node" && element.Get("name") == path.substr(0, slash)) {
      return slash == path.npos ? &element : FindNode(element.children, path.substr(slash + 1));
    }
    for (Element& child : element.children) queue.push_back(&child);
  }
  return nullptr;
}

// Each of the piece's own components takes one change, so that a node can still be given two of a kind.
void ChangeOrAdd(Element& target, Elements additions) {
  // Covers just the components that were there at the start. If the target has one Light and two
  // are added, the first changes it and the second is appended.
  std::vector<bool> isChanged(target.children.size());
  for (Element& addition : additions) {
    size_t index = 0;
    while (index < isChanged.size() && (isChanged[index] || target.children[index].name != addition.name)) {
      ++index;
    }
    if (index == isChanged.size() || !IsComponentOf(target, addition)) {
      target.children.push_back(std::move(addition));
      continue;
    }
    isChanged[index] = true;
    Element& component = target.children[index];
    // Names both places, so that a later error points to the use as well as to the piece.
    component.place = addition.place + ": " + component.place;
    for (auto& [key, value] : addition.attributes) component.Set(key, std::move(value));
    for (Element& inner : addition.children) component.children.push_back(std::move(inner));
  }
}

void ApplyEdit(Element edit, Elements& body) {
  Element* target = FindNode(body, edit.Require("node"));
  if (!target) throw ContentError(edit.place, fmt::format("the piece has no node \"{}\"", edit.Get("node")));
  // Removed so that it is not copied onto the target with the other attributes.
  edit.Take("node");
  for (auto& [key, value] : edit.attributes) target->Set(key, std::move(value));
  ChangeOrAdd(*target, std::move(edit.children));
}

// False when the child belongs to the root.
bool PutInBody(Element& child, const std::vector<int>& uses, Elements& body) {
  if (IsComponentOf(body.front(), child)) return false;
  // Without a name the child goes to the unnamed slot, or to the root if there is none; a named
  // slot has to exist.
  const std::string slot = child.Take("slot");
  if (std::ranges::any_of(uses, [&](int use) { return PutInSlot(body, use, slot, child); })) return true;
  if (!slot.empty()) throw ContentError(child.place, fmt::format("the piece has no slot \"{}\"", slot));
  return false;
}

}  // namespace

void ApplyUse(Element use, int id, Elements& body) {
  if (body.empty()) return;
  Element& root = body.front();
  for (auto& [key, value] : use.attributes) root.Set(key, std::move(value));
  // The newest id goes in front, so this piece's slots are tried before those of a piece that
  // forms its root.
  if (root.name != SlotElement) root.uses.insert(root.uses.begin(), id);
  // A copy, because putting a child in a slot at the top of the body can move the elements and
  // leave root dangling. For the same reason body.front() is asked for again at the end.
  const std::vector<int> uses = root.uses;

  Elements forRoot;
  for (Element& child : use.children) {
    if (child.name == "Edit") {
      ApplyEdit(std::move(child), body);
    } else if (!PutInBody(child, uses, body)) {
      forRoot.push_back(std::move(child));
    }
  }
  ChangeOrAdd(body.front(), std::move(forRoot));
}

void RemoveSlots(Elements& elements) {
  // Takes along whatever was written inside the slot.
  std::erase_if(elements, [](const Element& element) { return element.name == SlotElement; });
  for (Element& element : elements) RemoveSlots(element.children);
}

}  // namespace pack
