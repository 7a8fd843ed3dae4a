// The special cards that act on the bank by themselves. None of them changes the turn or restarts a timer.
#include "cards/roundend/animations_syncer.h"
#include "cards/table/card.h"

#include "cards/table/game_logic.h"
#include "cards/table/player_timer.h"
#include "cards/table/santa.h"
#include "cards/table/suggestion_manager.h"
#include "core/assets/assets_manager.h"
#include "core/log/my_logger.h"
#include "core/net/request_models.h"

namespace cards {

// Here `LastGeneratdCard` is the bomb itself. The bank is closed at once and stays so until
// `Refill` has dealt the new cards.
Routine GameLogic::DestroyCardsAction(DestroyCards bomb) {
  ChangeCenterCardsDrag(false);
  co_await Seconds(1);
  // The bomb goes 2 seconds after the event in the vampire room and 2.5 seconds after it
  // elsewhere, where the fuse animation plays over the card with its value hidden.
  if (RoomNumber == VampireRoom) {
    co_await Seconds(1);
  } else {
    Prefab("BombCardAnimation").Create(LastGeneratdCard->Parent());
    LastGeneratdCard->Child("Content/Value")->SetActive(false);
    co_await Seconds(1.5);
  }
  LastGeneratdCard->Destroy();
  co_await ExplodeAround(bomb.cards);
  co_await Refill(bomb.cards);
}

// The bomb's own slot goes first. At an end of the bank it has one neighbour only.
Routine GameLogic::ExplodeAround(std::vector<DestroyCard> cards) {
  // Entries come in bank order, so the bomb is entry 1 unless it lies in slot 0. Slots {1, 2, 3}
  // blow up as 2, 1, 3; slots {0, 1} as 0, 1; slots {3, 4} as 4, 3. Fewer than two entries make
  // `at` throw.
  const bool isAtTop = cards.size() == 2 && cards.front().slot == 0;
  const bool isAtBottom = cards.size() == 2 && !isAtTop;
  ShowExplosion(cards.at(isAtTop ? 0 : 1).slot, Explosion::Middle);
  co_await Seconds(0.2);
  if (!isAtBottom) ShowExplosion(cards.at(isAtTop ? 1 : 0).slot, Explosion::Top);
  co_await Seconds(0.1);
  if (!isAtTop) ShowExplosion(cards.at(isAtBottom ? 0 : 2).slot, Explosion::Top);
  co_await Seconds(1);
}

Routine GameLogic::Refill(std::vector<DestroyCard> cards) {
  for (const DestroyCard& entry : cards) {
    DrawCard(entry.slot, entry.card);
    co_await Seconds(0.2);
  }
  // The turn is asked for now, after the waits, and not when the effect began.
  ChangeCenterCardsDrag(IsPlayerTurn());
  co_await Seconds(1);
  FinishEvent();
}

void GameLogic::ShowExplosion(int slot, Explosion type) {
  // A slot that is already empty still gets its explosion.
  if (const Ref<Card> card = BankCard(slot)) card->GetNode()->Destroy();
  GetExplosionObject(type).Create(CenterSlots.at(slot));
}

// Each template is loaded on first use and kept in its member, to which the returned reference
// points.
const Template& GameLogic::GetExplosionObject(Explosion type) {
  Template& explosion = type == Explosion::Top ? ExplosionTop : ExplosionMiddle;
  if (!explosion) explosion = Prefab(type == Explosion::Top ? "ExplosionTop" : "ExplosionMiddle");
  return explosion;
}

Routine GameLogic::CreateFireball(Fireball fireball) {
  ChangeCenterCardsDrag(false);
  co_await Seconds(1);
  ShowExplosion(fireball.Slot, Explosion::Middle);
  // The ends of the bank have one neighbour: slot 0 thaws only slot 1, and slot 4 only slot 3.
  if (fireball.Slot > 0) Thaw(fireball.Slot - 1);
  if (fireball.Slot < BankSlots - 1) Thaw(fireball.Slot + 1);
  // As long as the ice takes to fade out in `Thaw`.
  co_await Seconds(1.5);

  DrawCard(fireball.Slot, fireball.drawnCard);
  ChangeCenterCardsDrag(IsPlayerTurn());
  co_await Seconds(1);
  FinishEvent();
}

// One sequence owned by the image, so that the card's own defrosting ends both halves.
void GameLogic::Thaw(int slot) {
  const Ref<Card> card = BankCard(slot);
  const Ref<Image> ice = card ? card->Child<Image>("Frozen") : Ref<Image>();
  if (!ice) return;
  // The ice takes 15 seconds to come back, so another fireball can arrive while the last sequence
  // is still running.
  KillTweensOf(ice);
  Sequence(ice).Then(ice->FadeTo(0, 1.5)).Then(ice->FadeTo(1, 15));
}

Ref<Node> GameLogic::CreateOnLastCard(std::string_view bundleSuffix, std::string_view asset) {
  const Bundle bundle = AssetsManager::GetAssetBundle(RoomBundleName(bundleSuffix));
  const Ref<Node> node = bundle.LoadTemplate(asset).Create(LastGeneratdCard);
  node->SetPosition({0, 0});
  return node;
}

Routine GameLogic::CreatePresent(Present present) {
  // Kept for `HidePresentAndContinue`, which is started by an event and gets no argument.
  PresentModel = present;
  ChangeCenterCardsDrag(false);
  while (waitingCardAnimation == CardAnimation::Present) co_await Seconds(0.1);

  CreateOnLastCard("_cardanimation", "Prefab")
      ->Child<Text>("Prize/PrizeText")
      ->SetText(MyLogger::FormatNumK(present.bonus));
  Destroy(LastGeneratdCard->Child("Content/Value"));
  // The effect goes on from this event, which is why `FinishEvent` is not called in this
  // coroutine.
  EventManager::StartListening(eventNames::FinishedPresentAnimation,
                               {this, &GameLogic::FinishedPresentAnimation});
  co_await Seconds(0.5);
  if (!AreAllHandsFull()) Child<Santa>("Santa")->PlayFlippedSound(present.bonusLevel);
}

void GameLogic::FinishedPresentAnimation() {
  // The listener serves one present; `CreatePresent` adds it again for the next.
  EventManager::StopListening(eventNames::FinishedPresentAnimation, this);
  Run(HidePresentAndContinue());
}

Routine GameLogic::HidePresentAndContinue() {
  const Present present = PresentModel.value();
  const Ref<Node> card = LastGeneratdCard;
  const Ref<Node> chips = CreateOnLastCard("_presentchipscollecting", "PresentChipsCollecting");
  co_await Seconds(0.25);

  // Off the card, which fades and is gone before the chips have landed.
  chips->SetParent(GetNode());
  const Ref<Node> target = IsPlayerTurn() ? Find("PrizeBox") : opponentTimer->GetNode();
  chips->MoveWorldTo(target->WorldPosition(), 1.25).WithEase(Ease::InQuint);
  co_await Seconds(0.5);
  // Only the player's own present is collected here; for the opponent the chips just fly to the
  // timer.
  if (IsPlayerTurn()) EventManager::TriggerEvent(eventNames::CollectPresent, NumberPayload({present.bonus}));
  co_await Seconds(0.5);
  card->OpacityTo(0, 0.75);
  co_await Seconds(0.5);
  card->Destroy();
  co_await Seconds(0.1);

  DrawCard(present.slot, present.drawnCard);
  PresentModel.reset();
  ChangeCenterCardsDrag(IsPlayerTurn());
  FinishEvent();
  // The event is already finished, so play goes on while the chips linger for two seconds.
  co_await Seconds(2);
  Destroy(chips);
}

Routine GameLogic::GetChest(Chest chest) {
  ChangeCenterCardsDrag(false);
  co_await Seconds(0.5);
  // Held in a local, because a new card is dealt below while this one still has to be destroyed.
  const Ref<Node> card = LastGeneratdCard;
  const Ref<Node> owner = (IsPlayerTurn() ? playerTimer : opponentTimer)->GetNode()->Parent();
  // Leaves its slot before the flight, so that the slot is free for the new card.
  card->SetParent(GetNode());
  card->ScaleTo(0, 2).WithEase(Ease::InQuad);
  card->MoveWorldTo(owner->WorldPosition(), 2);
  co_await Seconds(2);

  DrawCard(chest.slot, chest.drawnCard);
  co_await Seconds(0.1);
  ChangeCenterCardsDrag(IsPlayerTurn());
  FinishEvent();
  co_await Seconds(1.1);
  Destroy(card);
}

void GameLogic::SendDetonation() {
  // Stays up until the server's answer to the player's own detonation reaches `DetonateCards`.
  isDetonationPending = true;
  ChangeCenterCardsDrag(false);
  SendAction("detonate", {});
}

Routine GameLogic::DetonateCards(DetonateEvent detonation) {
  ChangeCenterCardsDrag(false);
  // The hint names a card that is about to go.
  if (SuggestionManagerScript) SuggestionManagerScript->SetCurrentSuggestion({});
  const bool isOwn = IsPlayer(detonation.user);
  if (isOwn) {
    isDetonationPending = false;
    const Ref<Detonation> detonator = FindAny<Detonation>();
    // The answer may arrive before the player's own detonator has finished moving.
    co_await Until([detonator] { return detonator->IsFinishedDetonating; });
  } else {
    Find<Animator>("OpponentLever")->SetTrigger("Detonate");
    co_await Seconds(1);
  }
  ExplodeCenterBomb(Find(isOwn ? "RightBomb" : "LeftBomb"));
  co_await Seconds(0.1);

  struct Ripple {
    int entry;
    Explosion type;
    double pause;
  };
  // Runs from the middle outwards and takes 1.7 seconds in all. The numbers index the event's
  // entries, which name the slots, so the event must bring five of them.
  static constexpr Ripple ripples[] = {{2, Explosion::Middle, 0.25},
                                       {1, Explosion::Middle, 0.1},
                                       {3, Explosion::Middle, 0.25},
                                       {0, Explosion::Top, 0.1},
                                       {4, Explosion::Top, 1}};
  for (const Ripple& ripple : ripples) {
    ShowExplosion(detonation.cards.at(ripple.entry).slot, ripple.type);
    co_await Seconds(ripple.pause);
  }
  co_await Refill(detonation.cards);
}

void GameLogic::ExplodeCenterBomb(const Ref<Node>& bomb) {
  // Created without a parent and placed before the bomb is destroyed, so that it outlives the
  // bomb.
  GetExplosionObject(Explosion::Middle).Create()->SetWorldPosition(bomb->WorldPosition());
  bomb->Destroy();
}

}  // namespace cards
