/*
 * Lets the player swap a placed Wildo for a card of a chosen value and suit. Init notes the Wildo
 * and scrolls to a suggested value; ShapeClicked sets the suit, and the value is the page on which
 * the scroller stands. DoneClicked needs a suit, puts the new card in the Wildo's place and raises
 * WildoPicked. Both a finished choice and the end of the game close the picker through
 * FinishHidingWildo.
 */
#include "cards/table/wildo.h"

#include "cards/table/card.h"
#include "cards/table/card_generator.h"
#include "cards/table/horizontal_scroll_snap.h"
#include "cards/table/slot.h"
#include "cards/table/wildo_helper.h"
#include "core/scenes/scenes.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

// The scroller's pages count from 0, so page 0 is the 2 and page 12 is the 14.
constexpr int LowestValue = 2;

void LightSuit(const Ref<Node>& highlight, double alpha, double circleAlpha) {
  highlight->Get<Image>()->SetAlpha(alpha);
  highlight->Child<Image>("purple-circle")->SetAlpha(circleAlpha);
}

}  // namespace

REGISTER_COMPONENT(Wildo);

void Wildo::Declare(Declaration& declare) {
  declare.Field("WildoContainer", WildoContainer);
  declare.Field("HSS", HSS);
  declare.Field("Content", Content);
  declare.Field("PickShapeArrow", PickShapeArrow);
  declare.Field("ShapesAnimator", ShapesAnimator);
  declare.Field("selectedShapes", selectedShapes);
  declare.Operation("ShapeClicked", this, &Wildo::ShapeClicked);
  declare.Operation("DoneClicked", this, &Wildo::DoneClicked);
}

void Wildo::Start() {
  // Time can run out while the player is choosing.
  EventManager::StartListening(eventNames::GameEnded, {this, &Wildo::FinishHidingWildo});
}

// The Wildo must already stand in the slot named by entry 3; entry 2 tells where it was taken
// from. The slot is stored on the card because DoneClicked reads it from there.
void Wildo::Init(const EventPayload& payload) {
  const int slot = ParseInt(payload.at(3));
  const Ref<Card> wildo = Slot::CardIn(Slot::OfPlayer(slot));
  selectedWildo = wildo->GetNode();
  wildo->actualPosition = slot;
  wildoTakenFrom = ParseInt(payload.at(2));
  SoundManager::PlayGameSound(GameSounds::WildoShow);
  // A suggested 8 opens page 6.
  Run(SetStartingCard(WildoHelper::FindBestOption(slot) - LowestValue));
}

Routine Wildo::SetStartingCard(int startCard) {
  co_await EndOfFrame();
  HSS->ResetCards(startCard);
  // Added after the reset, so that the jump to the first page does not play the selection sound.
  HSS->PageChanged.Add({this, [](int) { SoundManager::PlayGameSound(GameSounds::WildoSelectCard); }});
}

void Wildo::ShapeClicked(Shape shape) {
  if (shape == SelectedShape) return;
  SelectedShape = shape;
  for (size_t index = 0; index < selectedShapes.size(); ++index) {
    // Shapes are numbered from 1 in the order of selectedShapes: the shape with number 2 lights
    // entry 1 and darkens the others.
    const double alpha = index + 1 == static_cast<size_t>(shape) ? 1 : 0;
    LightSuit(selectedShapes[index], alpha, alpha);
  }
  ShowSuit(shape);
  FadeHint(0, 0.2);
  SoundManager::PlayGameSound(GameSounds::WildoSelectSuit);
}

void Wildo::ShowSuit(Shape shape) {
  for (const Ref<Node>& page : Content->Children()) {
    // The value is read from the node's name, "Card11" giving 11, so the pages must keep names of
    // this form.
    const int value = ParseInt(ReplaceAll(page->Name(), "Card", ""));
    page->Child<Image>("Shape")->SetSprite(CardGenerator::GetShapeSprite(shape));
    page->Child<Image>("Value")->SetSprite(CardGenerator::GetValueImage(shape, value));
  }
}

void Wildo::FadeHint(double alpha, double seconds) {
  const Ref<Image> arrow = PickShapeArrow->Child<Image>("PickCardArrow");
  // A fade still running would pull the alpha against the new one.
  KillTweensOf(arrow);
  arrow->FadeTo(alpha, seconds);
}

void Wildo::DoneClicked() {
  // Without a suit there is no card to make, so the picker stays open and points to the suits.
  if (SelectedShape == Shape::None) {
    FadeHint(1, 0.5);
    ShapesAnimator->SetTrigger("Bump");
    return;
  }
  const int value = HSS->CurrentPage() + LowestValue;
  const int position = selectedWildo->Get<Card>()->actualPosition;
  const Ref<Node> card = CardGenerator::GenerateCard(value, SelectedShape);
  card->SetParent(selectedWildo->Parent(), Keep::Local);
  card->SetPosition({});
  card->SetScale(1);
  card->Get<Card>()->actualPosition = position;
  card->Get<Card>()->Play("Transform");
  // Taken out of the slot first, so that only the new card is left there whenever the destruction
  // takes effect.
  selectedWildo->SetParent(Find("Trash"));
  selectedWildo->Destroy();

  EventManager::TriggerEvent(eventNames::WildoPicked, NumberPayload({value, static_cast<int>(SelectedShape),
                                                                     wildoTakenFrom, position}));
  FinishHidingWildo();
}

// The default look is restored because the tutorial keeps the container for another use; all other
// scenes destroy it. The suits are shown in full again with their circles hidden, and no suit
// counts as chosen.
void Wildo::FinishHidingWildo() {
  PickShapeArrow->Get<Image>()->SetAlpha(0);
  FadeHint(0, 0);
  for (const Ref<Node>& highlight : selectedShapes) LightSuit(highlight, 1, 0);
  ShowSuit(Shape::Generic);
  SelectedShape = Shape::None;
  WildoContainer->SetActive(false);
  if (Stage::SceneName() != Scenes::Tutorial) WildoContainer->Destroy();
}

}  // namespace cards
