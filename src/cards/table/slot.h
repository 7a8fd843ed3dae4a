// One of the nine places of a side's three hands, and the look-up of the table's places by number.
#pragma once

#include "cards/prelude.h"
#include "platform/ui/pointer.h"

namespace cards {

class Card;

inline constexpr int HandCount = 3;
inline constexpr int SlotsInHand = 3;
inline constexpr int HandSlotCount = HandCount * SlotsInHand;

class Slot : public Component, public DropListener {
 public:
  // Each is empty when the scene shows no such node.
  // "Right0" to "Right8".
  static Ref<Node> OfPlayer(int number);
  // "Center0" to "Center4".
  static Ref<Node> OfBank(int number);
  // "HistorySlot0" to "HistorySlot8".
  static Ref<Node> OfHistory(int number);
  // The card that lies in a place of any kind; empty when there is none.
  static Ref<Card> CardIn(const Ref<Node>& place);
  static bool IsInBank(const Ref<Node>& card);
  static bool IsInHistory(const Ref<Node>& card);

  void Declare(Declaration& declare) override;
  // Only a slot below "Left" takes a drop this way; `DragHandler` fills the player's.
  void OnDrop(const PointerEvent& event) override;

  // Its first child; empty when the slot is.
  Ref<Node> Item() const { return GetNode()->FirstChild(); }

  int SlotNumber = 0;
};

}  // namespace cards
