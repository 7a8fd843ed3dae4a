/*
 * Makes cards by cloning one source card and dressing the clone as an ordinary or a special card.
 * Init has to run first: it finds the source and fills the shared sprites that the other methods
 * read.
 */
#include "cards/table/card_generator.h"

#include <array>

#include "cards/table/card.h"
#include "core/session/player_prefs_names.h"

namespace cards {
namespace {

constexpr int VampireRoom = 101;
constexpr int RanksInRun = 13;

// The reference leads into the shared statics, so Init loads a picture through it and ShowSpecial
// reads the same one.
struct SpecialPicture {
  std::string_view name;
  Sprite& sprite;
};

SpecialPicture PictureOf(int value) {
  CardGenerator::Statics& shared = CardGenerator::Shared();
  switch (value) {
    case CardValue::Wildo:
      return {"Wildo", shared.WildoSprite};
    case CardValue::Robber:
      return {"Robber", shared.RobberSprite};
    case CardValue::Fireball:
      return {"Fireball", shared.FireballSprite};
    case CardValue::Present:
      return {"Present", shared.PresentSprite};
    case CardValue::Chest:
      return {"Chest", shared.ChestSprite};
    default:
      // The room number is read at each call, so it must be the same when Init loads the picture
      // and when a card is made; otherwise the card would look for the sprite that was not loaded.
      if (Preferences::GetInt(PlayerPrefsNames::RoomNumber) == VampireRoom) {
        return {"Dracula", shared.DraculaSprite};
      }
      return {"Bomb", shared.BombSprite};
  }
}

void ShowSpecial(Card& card, CardFullValue face) {
  card.value = face.value;
  card.shape = face.shape;
  // The special picture covers the whole card. ShowFace can't be used on it afterwards, since it
  // fills the image removed here.
  card.ShapeImage->GetNode()->Destroy();
  card.ValueImage->SetSprite(PictureOf(face.value).sprite);
  card.ValueImage->SetNativeSize();
  card.GetNode()->SetPosition({});
}

}  // namespace

std::string_view ShapeName(Shape shape) {
  constexpr std::array Names = {"None", "Club", "Spade", "Diamond", "Heart", "Generic"};
  return Names.at(static_cast<size_t>(shape));
}

void CardGenerator::Init(const std::vector<int>& cards) {
  Statics& shared = Shared();
  shared.SourceCard = Find("SourceCard");
  shared.Shapes = Resources().LoadSprites("Game/Cards/Suits");
  shared.Values = Resources().LoadSprites("Game/Cards/Rank");
  // Pictures are loaded just for the special values in the list, so a special card outside it has
  // none loaded here.
  for (const int value : cards) {
    const SpecialPicture picture = PictureOf(value);
    picture.sprite = Resources().LoadSprite(fmt::format("Game/Cards/Special/{}", picture.name));
  }
}

Ref<Node> CardGenerator::GenerateCard(CardFullValue card) {
  const Ref<Node> node = Shared().SourceCard->Clone();
  node->SetName(GenerateCardName(card.value, card.shape));
  if (card.IsSpecial()) {
    ShowSpecial(*node->Get<Card>(), card);
  } else {
    node->Get<Card>()->ShowFace(card);
  }
  return node;
}

Ref<Node> CardGenerator::GenerateCard(int value, Shape shape) { return GenerateCard({value, shape}); }

// Joins the rank and the first letter of the suit: 10 of hearts gives "10H", a Wildo without a
// suit "WildoN". The special names must stay in the order of their values from Wildo to Chest.
std::string CardGenerator::GenerateCardName(int value, Shape shape) {
  constexpr std::array SpecialNames = {"Wildo", "Robber", "Bomb", "Fireball", "Present", "Chest"};
  const bool hasName = value >= CardValue::Wildo && value <= CardValue::Chest;
  const std::string rank = hasName ? SpecialNames[value - CardValue::Wildo] : std::to_string(value);
  return rank + ShapeName(shape).front();
}

Sprite CardGenerator::GetShapeSprite(Shape shape) {
  // None has no sprite, so Club, which is 1, takes index 0. None itself would fall out of range
  // and throw.
  return Shared().Shapes.at(static_cast<size_t>(shape) - 1);
}

// The sprites lie in three runs of 13: black, red, then generic, each starting at value 2. A heart
// of value 12 is at 1 * 13 + 12 - 2 = 23.
Sprite CardGenerator::GetValueImage(Shape shape, int value) {
  const bool isRed = shape == Shape::Diamond || shape == Shape::Heart;
  const int run = shape == Shape::Generic ? 2 : isRed ? 1 : 0;
  return Shared().Values.at(run * RanksInRun + value - 2);
}

}  // namespace cards
