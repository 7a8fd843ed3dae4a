/*
 * Finds the table's places by node name and tells what kind of place a card lies in. Only the
 * direct parent's name counts, so a card that hangs elsewhere, as during a move, belongs to
 * neither bank nor history. A drop moves the dragged node into a slot on the "Left" side.
 */
#include "cards/table/slot.h"

#include "cards/table/card.h"
#include "cards/table/drag_handler.h"

namespace cards {
namespace {

bool IsInPlace(const Ref<Node>& card, std::string_view kind) {
  return card && card->Parent() && Contains(card->Parent()->Name(), kind);
}

}  // namespace

REGISTER_COMPONENT(Slot);

Ref<Node> Slot::OfPlayer(int number) { return Find(fmt::format("Right{}", number)); }
Ref<Node> Slot::OfBank(int number) { return Find(fmt::format("Center{}", number)); }
Ref<Node> Slot::OfHistory(int number) { return Find(fmt::format("HistorySlot{}", number)); }

Ref<Card> Slot::CardIn(const Ref<Node>& place) {
  if (!place) return {};
  for (const Ref<Node>& child : place->Children()) {
    // A card on its way out is passed over, so a new one beside it is found.
    if (child->Get<Card>() && !child->IsBeingDestroyed()) return child->Get<Card>();
  }
  return {};
}

bool Slot::IsInBank(const Ref<Node>& card) { return IsInPlace(card, "Center"); }
bool Slot::IsInHistory(const Ref<Node>& card) { return IsInPlace(card, "HistorySlot"); }

void Slot::Declare(Declaration& declare) { declare.Field("SlotNumber", SlotNumber); }

void Slot::OnDrop(const PointerEvent&) {
  const Ref<Node> dragged = DragHandler::Shared().itemBeingDragged;
  const Ref<Node> side = GetNode()->Parent();
  if (!dragged || !side || side->Name() != "Left") return;
  // The parent changes first, because the position is then set within the new slot.
  dragged->SetParent(GetNode(), Keep::Local);
  dragged->SetPosition({});
}

}  // namespace cards
