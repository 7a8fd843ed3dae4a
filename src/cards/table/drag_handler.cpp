/*
 * Carries a bank card along with the pointer, lights up the nearest hand and free slot, and on
 * release seats the card there or sends it gliding home. The board's nodes and the highlighted
 * slot sit in shared statics, which `Init` must fill before the first drag, while each card keeps
 * its own start slot and drag flag. `OnBeginDrag` leads to `PickUp`, `OnDrag` updates the
 * highlights, and `OnEndDrag` goes through `Drop`. The later steps run only while `isStartedDrag`
 * is up, and the round end can take that flag first through `CancelDrag`.
 */
#include "cards/table/drag_handler.h"

#include <algorithm>

#include "cards/table/card.h"
#include "cards/table/opponent.h"
#include "cards/table/slot.h"
#include "core/assets/assets_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int FirstSpecialRoom = 100;
constexpr double GlideSeconds = 1;
// How a card looks in the player's fingers.
constexpr double HeldScale = 1.08;
constexpr double HeldTilt = -7;
constexpr double LiftSeconds = 0.15;

struct SlotInfo {
  int index = 0;
  double distance = 0;
};

// The list must not be empty, since the minimum of an empty range is undefined;
// `HighlightNearestSlot` checks this first. On a tie the earlier entry wins.
int Nearest(const std::vector<SlotInfo>& distances) {
  return std::ranges::min(distances, {}, &SlotInfo::distance).index;
}

void Tint(const Ref<Image>& image, Color color) {
  if (color != Color()) image->SetColor(color);
}

// Called on every drag event over the hands, so the parent is changed only when it differs.
void Centre(const Ref<Node>& node, const Ref<Node>& parent) {
  if (node->Parent() != parent) node->SetParent(parent, Keep::Local);
  node->SetPosition({});
}

// The area runs from half a hand above the top one to half a hand below the bottom one, gaps
// included. With the hands at y 300 and -300 and a half height of 100, any y from -400 to 400 is
// inside.
bool IsOverHands(Vec2 card) {
  const DragHandler::Statics& table = DragHandler::Shared();
  const Vec2 top = table.RightContainers.front()->WorldPosition();
  const Vec2 bottom = table.RightContainers.back()->WorldPosition();
  return std::abs(card.x - top.x) <= table.containerWidth && card.y <= top.y + table.containerHeight &&
         card.y >= bottom.y - table.containerHeight;
}

bool IsThereACardToSteal() { return Slot::CardIn(Slot::OfHistory(0)) || Slot::CardIn(Slot::OfHistory(1)); }

}  // namespace

REGISTER_COMPONENT(DragHandler);

void DragHandler::Init(Color backgroundColor, Color animationColor) {
  // Starts from empty statics, so that the `push_back` calls below do not add to the slots of an
  // earlier table.
  Statics& table = Shared() = {};
  for (int number = 0; number < HandSlotCount; ++number) table.RightSlots.push_back(Slot::OfPlayer(number));
  const Ref<Node> hands = Find("PlayerCardsContainer");
  for (int hand = 1; hand <= HandCount; ++hand) {
    table.RightContainers.push_back(hands->Child(fmt::format("Hand{}Container", hand)));
  }
  table.HighlightContainer = hands->Child("HighlightContainer");
  table.HighlightContainer->SetActive(false);
  table.containerWidth = table.RightContainers.front()->Size().x / 2;
  table.containerHeight = table.RightContainers.front()->Size().y / 2;

  const int room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  // Special rooms have the highlight in their scene, so no bundle is read and the two colours are
  // not applied.
  if (room >= FirstSpecialRoom) {
    table.SlotHighlightAnimation = Find("SlotHighlightAnim");
    return;
  }
  const Bundle bundle = AssetsManager::IsBundleReady(AssetsNames::slothighlightanimation)
                            ? AssetsManager::GetAssetBundle(AssetsNames::slothighlightanimation)
                            : AssetsManager::GetRoomBundle(room);
  table.SlotHighlightAnimation = CreateSlotHighlight(bundle, table.HighlightContainer);
  // Without the prefab there is no slot highlight. The later uses test for that, and slots are
  // still chosen as usual.
  if (!table.SlotHighlightAnimation) return;
  // Far off to the side until `HighlightNearestSlot` centres it on a slot.
  table.SlotHighlightAnimation->SetPosition({10000, 0});
  Tint(table.SlotHighlightAnimation->Child<Image>("Background"), backgroundColor);
  Tint(table.SlotHighlightAnimation->Child<Image>("Animation"), animationColor);
}

Ref<Node> DragHandler::CreateSlotHighlight(const Bundle& bundle, const Ref<Node>& parent) {
  if (!bundle || !bundle.Contains("SlotHighlightPrefab")) return {};
  const Ref<Node> highlight = bundle.LoadTemplate("SlotHighlightPrefab").Create(parent);
  highlight->SetName("SlotHighlightAnimation");
  return highlight;
}

// The sum of both offsets, good enough to compare slots: a slot at (100, 50) and a card at (130,
// 10) are 40 + 30 = 70 apart.
double DragHandler::CalcDistanceFromSlot(Vec2 slot, Vec2 card) {
  return std::abs(slot.y - card.y) + std::abs(slot.x - card.x);
}

void DragHandler::Declare(Declaration& declare) { declare.Field("TopLayer", TopLayer); }

void DragHandler::OnBeginDrag(const PointerEvent&) {
  if (!TableState::Current().IsPlayerTurn || !AllowDrag || Pointer::FingerCount() > 1) {
    RefuseDrag();
  } else if (GetNode()->Parent() == TopLayer) {
    // A card still on the top layer has not been put down. Picking it up again would record the
    // top layer as its start slot and lose the real one.
    ErrorManager::ClientError("TopLayer Dragging Error");
  } else {
    PickUp();
  }
  // Raised for a refused drag as well, so it does not prove that a card was lifted.
  EventManager::TriggerEvent(eventNames::StartedDraggingCard);
}

void DragHandler::RefuseDrag() {
  const bool isPlayerTurn = TableState::Current().IsPlayerTurn;
  if (Slot::IsInBank(GetNode())) {
    ErrorManager::ClientLog(
        "Tried dragging", fmt::format("IsPlayerTurn: {}, AllowDrag: {}, Touches: {}", BoolText(isPlayerTurn),
                                      BoolText(AllowDrag), Pointer::FingerCount()));
  }
  // With the flag down, `OnDrag` and `OnEndDrag` ignore the rest of this gesture.
  isStartedDrag = false;
  const Ref<Opponent> opponent = Find<Opponent>("Opponent");
  if (!isPlayerTurn && opponent) opponent->ShowMyTurnText();
}

void DragHandler::PickUp() {
  const Ref<Node> card = GetNode();
  isStartedDrag = true;
  // The parent and its name are read before the card moves to the top layer: `PutDown` needs the
  // one to bring it home, `PlaceIn` the other to tell the bank slot.
  startParent = card->Parent();
  itemBeingDraggedCenterSlot = startParent->Name();
  ContainerIndex = -1;
  Shared().itemBeingDragged = card;
  // A release that never came near the hands must not find the slot of an earlier drag.
  Shared().CurrentHighlightedSlot = {};

  // It may still be gliding back from the last drag.
  KillTweensOf(card);
  card->SetParent(TopLayer, Keep::Local);
  card->ScaleTo(HeldScale, LiftSeconds);
  card->RotateTo(HeldTilt, LiftSeconds);
  // Listened to only while the card is held; `PutDown` stops it on either way out.
  EventManager::StartListening(eventNames::GameEnded, {this, &DragHandler::CancelDrag});
}

// The round end clears the bank slot by slot and must find every card there.
void DragHandler::CancelDrag() {
  // Lowers the flag and tells whether it was up, so an `OnEndDrag` that follows finds nothing left
  // to do.
  if (!std::exchange(isStartedDrag, false)) return;
  StopHighlights();
  MoveCardBackToStartPosition();
}

void DragHandler::PutDown(const Ref<Node>& place) {
  const Ref<Node> card = GetNode();
  // A quick release can come before the lift is over, and its tweens would then pull against the
  // ones started below.
  KillTweensOf(card);
  card->SetParent(place);
  card->MoveTo({}, GlideSeconds).WithEase(Ease::OutQuint);
  card->ScaleTo(1, LiftSeconds);
  card->RotateTo(0, LiftSeconds);
  Shared().itemBeingDragged = {};
  EventManager::StopListening(eventNames::GameEnded, this);
}

void DragHandler::OnDrag(const PointerEvent& event) {
  if (!isStartedDrag) return;
  GetNode()->SetWorldPosition(event.position);
  if (IsOverHands(event.position)) {
    // The hand comes first, because the slot search looks only inside the hand that
    // `ContainerIndex` names.
    HighlightNearestHand(event.position);
    HighlightNearestSlot(event.position);
  } else if (ContainerIndex >= 0) {
    StopHighlights();
  }
}

// The hands lie one above the other, so the vertical distance alone decides.
void DragHandler::HighlightNearestHand(Vec2 card) {
  const Statics& table = Shared();
  std::vector<SlotInfo> distances;
  for (int hand = 0; hand < HandCount; ++hand) {
    distances.push_back({hand, std::abs(card.y - table.RightContainers[hand]->WorldPosition().y)});
  }
  ContainerIndex = Nearest(distances);
  table.HighlightContainer->SetActive(true);
  Centre(table.HighlightContainer, table.RightContainers[ContainerIndex]);
}

void DragHandler::HighlightNearestSlot(Vec2 card) {
  Statics& table = Shared();
  std::vector<SlotInfo> distances;
  for (int position = 0; position < SlotsInHand; ++position) {
    // Slots are numbered hand by hand: with three to a hand, position 2 of hand 1 is 1 * 3 + 2 =
    // 5. An empty entry is a taken slot and is passed over.
    const int number = ContainerIndex * SlotsInHand + position;
    if (const Ref<Node> slot = table.RightSlots[number]) {
      distances.push_back({number, CalcDistanceFromSlot(slot->WorldPosition(), card)});
    }
  }
  // A full hand offers no target. Clearing the highlighted slot as well makes a release here send
  // the card back.
  if (distances.empty()) return StopHighlights();

  table.CurrentHighlightedSlot = table.RightSlots[Nearest(distances)];
  if (!table.SlotHighlightAnimation) return;
  Centre(table.SlotHighlightAnimation, table.CurrentHighlightedSlot);
  table.SlotHighlightAnimation->SetActive(true);
}

void DragHandler::OnEndDrag(const PointerEvent&) {
  if (!std::exchange(isStartedDrag, false)) return;
  try {
    Drop();
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(eventNames::ErrUnknown,
                               {std::string("Exception on end drag: ") + error.what(), GetNode()->Path()});
    // The card has to leave the top layer whatever went wrong, or `OnBeginDrag` would reject it
    // from then on.
    MoveCardBackToStartPosition();
  }
}

void DragHandler::Drop() {
  // Read before `StopHighlights`, which clears it.
  const Ref<Node> slot = Shared().CurrentHighlightedSlot;
  StopHighlights();
  // A robber goes back to the bank while the first two history slots hold no card to take.
  const bool isIdleRobber = Get<Card>()->value == CardValue::Robber && !IsThereACardToSteal();
  if (slot && !isIdleRobber) {
    PlaceIn(slot);
  } else {
    MoveCardBackToStartPosition();
  }
}

void DragHandler::PlaceIn(const Ref<Node>& slot) {
  const Ref<Card> card = Get<Card>();
  const int number = slot->Get<Slot>()->SlotNumber;
  // The start slot's name carries its number: "Center3" gives 3.
  const int bankSlot = ParseInt(ReplaceAll(itemBeingDraggedCenterSlot, "Center", ""));
  // Marks the slot as taken, so later searches skip it. A number out of range throws here, before
  // the card has moved, and `OnEndDrag` then returns it.
  Shared().RightSlots.at(number) = {};
  AllowDrag = false;
  PutDown(slot);
  SoundManager::PlayGameSound(GameSounds::CardAppear);
  Run(WaitForEndOfFrameThenTrigger(
      NumberPayload({card->value, static_cast<int>(card->shape), bankSlot, number})));
}

// The payload is taken by value, because the coroutine still needs it after the wait.
Routine DragHandler::WaitForEndOfFrameThenTrigger(EventPayload payload) {
  co_await EndOfFrame();
  EventManager::TriggerEvent(eventNames::FinishedDragging, payload);
}

void DragHandler::MoveCardBackToStartPosition() {
  PutDown(startParent);
  // Raised as the glide starts, not when the card has arrived.
  EventManager::TriggerEvent(eventNames::MoveCardBackToStartPosition);
}

void DragHandler::StopHighlights() {
  Statics& table = Shared();
  try {
    table.HighlightContainer->SetActive(false);
    if (table.SlotHighlightAnimation) {
      table.SlotHighlightAnimation->SetActive(false);
      // Goes back below the hand highlight, so that the slot it marked keeps no extra child.
      Centre(table.SlotHighlightAnimation, table.HighlightContainer);
    }
    // Tells `OnDrag` that the highlights are already off, so it does not stop them again on each
    // move outside the hands.
    ContainerIndex = -1;
    table.CurrentHighlightedSlot = {};
  } catch (const std::exception&) {
    ErrorManager::ClientError("StopHighlights Error",
                              fmt::format("HighlightContainer: {}, SlotHighlightAnimation: {}",
                                          BoolText(static_cast<bool>(table.HighlightContainer)),
                                          BoolText(static_cast<bool>(table.SlotHighlightAnimation))));
  }
}

}  // namespace cards
