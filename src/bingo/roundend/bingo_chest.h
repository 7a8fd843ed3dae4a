// The panel of the game-ended popup that opens chests and flies their prizes to the result tiles.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"
#include "core/events/game_events.h"

namespace bingo {

class BingoGameEndedPopup;

// Raises `BingoChestClosed` when a chest is done.
class BingoChest : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // The first chest, which opens when the panel starts.
  void SetChestInfo(BingoSquareBonusModel chest, const Ref<BingoGameEndedPopup>& parentPopup,
                    std::shared_ptr<const RoomConfig> config);
  void Show(BingoSquareBonusModel chest);
  // The prize on display still flies; all others are credited at once.
  void SkipPressed();

  // Called by the chest's animation.
  void MoveChipToPlace();
  void MoveBoostToPlace();
  void MoveCardToPlace();
  void ChestClosed();

  Ref<Animator> ChestAnimator;
  Ref<Node> Chip;
  Ref<Node> Boost;
  Ref<Text> ChipText;
  Ref<Text> BoostText;
  Ref<Text> CardText;
  // Its parent is the counter's badge.
  Ref<Text> PrizesCountText;
  Ref<Node> CardContainer;
  Ref<Node> ChestSkipButton;

 private:
  void Show();
  void ShowPrize(bool isFirstPrize);
  void CreateCard();
  Routine RevealPrize(double wait);
  Ref<Node> CopyOf(const Ref<Node>& icon) const;
  Routine FlyPrize(Ref<Node> prize, Ref<Node> tile);
  void Credit(const SingleBonus& prize);
  void IncAllPrizes();

  Ref<BingoGameEndedPopup> ParentPopup;
  std::shared_ptr<const RoomConfig> Config;
  // As stored before the game, with the new cards that have landed since.
  std::vector<int> ExistingCards;
  BingoSquareBonusModel ChestInfo;
  // Those not yet shown.
  std::vector<SingleBonus> Prizes;
  SingleBonus CurrentPrize;
  bool IsSkipped = false;
};

}  // namespace bingo
