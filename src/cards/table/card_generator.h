// Makes card nodes from the scene's "SourceCard" and dresses them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/prelude.h"

namespace cards {

// "Club", "Spade" and so on.
std::string_view ShapeName(Shape shape);

class CardGenerator {
 public:
  struct Statics {
    Ref<Node> SourceCard;
    // Club, spade, diamond, heart, generic.
    std::vector<Sprite> Shapes;
    // Two to ace in black, in red and in the generic colour.
    std::vector<Sprite> Values;
    Sprite WildoSprite;
    Sprite RobberSprite;
    Sprite BombSprite;
    Sprite FireballSprite;
    Sprite DraculaSprite;
    Sprite PresentSprite;
    Sprite ChestSprite;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  // `cards` are the values of the room's special cards.
  static void Init(const std::vector<int>& cards);

  // At the scene's root, for the caller to place.
  static Ref<Node> GenerateCard(CardFullValue card);
  static Ref<Node> GenerateCard(int value, Shape shape);
  // "10H", "14S", "WildoG".
  static std::string GenerateCardName(int value, Shape shape);

  static Sprite GetShapeSprite(Shape shape);
  static Sprite GetValueImage(Shape shape, int value);
};

}  // namespace cards
