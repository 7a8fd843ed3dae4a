// A card table without controller or server, on which a test lays out cards and plays the player's part.
#pragma once

#include <map>

#include "cards/table/card.h"
#include "cards/table/card_generator.h"
#include "cards/table/drag_handler.h"
#include "cards/table/slot.h"
#include "core/events/table_state.h"
#include "platform/ui/input.h"
#include "support/journey.h"

namespace cards {

class BareTable : public support::Journey {
 protected:
  BareTable() : Journey({.scene = "BareTable", .usesFixtures = true}) {
    UntilScene("BareTable");
    // Generator and drag handler are set up before a card is made, and the turn is given to the
    // player, since cards cannot be dragged out of turn.
    CardGenerator::Init({CardValue::Wildo, CardValue::Robber});
    DragHandler::Init({}, {});
    TableState::Current().IsPlayerTurn = true;
    for (const char* name :
         {eventNames::FinishedDragging, eventNames::WildoPicked, eventNames::RobberPicked}) {
      // A later event of the same name overwrites the earlier payload, so a test should read it
      // before the next drop.
      EventManager::StartListening(name, {RunOwner(), [this, name](const EventPayload& payload) {
                                            heard[name] = Join(payload, " ");
                                          }});
    }
    Step();
  }

  static Ref<Node> Lay(CardFullValue face, const Ref<Node>& place) {
    const Ref<Node> card = CardGenerator::GenerateCard(face);
    card->SetParent(place, Keep::Local);
    card->SetPosition({});
    return card;
  }

  // Cards from Lay get no leave to be dragged; this one does.
  static Ref<Node> Deal(CardFullValue face, int bankSlot) {
    const Ref<Node> card = Lay(face, Slot::OfBank(bankSlot));
    card->Get<DragHandler>()->AllowDrag = true;
    return card;
  }

  // The finger stays down afterwards, so a test can look at the card in mid-air. LetGo has to
  // follow.
  void Hold(const Ref<Node>& card, Vec2 over) {
    Input::Press(card->WorldPosition());
    Input::Move(over);
    Step();
  }

  void LetGo() {
    Input::Release(Pointer::Position());
    // Leaves time for the card to settle in its slot or return to the bank.
    Wait(1.1);
  }

  // The card is returned even if the drop was refused, so the caller has to check where it lies.
  Ref<Node> Place(CardFullValue face, int bankSlot, int slot) {
    const Ref<Node> card = Deal(face, bankSlot);
    Hold(card, Slot::OfPlayer(slot)->WorldPosition());
    LetGo();
    return card;
  }

  // The last payload of each event, joined by spaces.
  std::map<std::string, std::string> heard;
};

}  // namespace cards
