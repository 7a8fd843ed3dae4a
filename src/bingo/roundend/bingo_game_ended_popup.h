// The end of a Bingo game, or of a card game with chests: result tiles, chests, the XP bar and the ways on.
#pragma once

#include "bingo/prelude.h"
#include "cards/roundend/game_ended_popup_base.h"

namespace bingo {

class BingoAlbumButton;
class BingoChest;
struct BonusTotals;

// Credits boosts and album cards. Its chips are only shown: the balance comes from the server.
class BingoGameEndedPopup : public ChestsGameEndedPopup {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;

  void Init(bool isWinner, std::vector<BingoSquareBonusModel> collectedBonuses, double prize,
            std::shared_ptr<const RoomConfig> config) override;
  void NextRoomUnlockedClick();

  // For the chests, as their prizes land on the tiles.
  void IncChips(int amount);
  void IncBoosts(int count);
  void IncAlbumNewItems(int cardId);

  Ref<Node> CollectedBonusesContainer;
  Ref<Node> Prize;
  Ref<Node> PokerPrize;
  Ref<Node> Chips;
  Ref<Node> Boost;
  Ref<Node> Album;
  Ref<Text> ChipsText;
  Ref<Text> BoostText;
  Ref<Text> XpPercentText;
  Ref<Image> XpFill;
  Ref<Text> XpLevelText;
  Ref<Text> AlbumNewItemsText;
  Ref<BingoAlbumButton> BingoAlbumButtonScript;
  Ref<BingoChest> ChestScript;
  Ref<Animator> XpAnimator;
  Ref<Animator> NextRoomUnlocked;
  // The headline and decoration of each outcome.
  Ref<Node> WinLook;
  Ref<Node> LoseLook;

 private:
  void ShowTiles(const BonusTotals& totals, double prize);
  void PrepareXpBar();
  void PrepareNextRoomBanner(int newCards);
  Routine Open();

  void ShowChest();
  BingoSquareBonusModel TakeNextChest();
  void ChestClosed();
  void FinishChests();
  Routine CountChipsUp();

  void FinishXpFill();
  Routine ShowLevelUp();
  void ShowPlayAgainControls();
  void FinishedShowingNextRoomUnlocked();

  // The chests that are still to be opened.
  std::vector<BingoSquareBonusModel> CollectedBonuses;
  std::shared_ptr<const RoomConfig> Config;
  int RoomNumber = 0;
  // With this game's new cards.
  std::vector<int> ExistingCards;

  int64_t ChipsTotal = 0;
  int64_t CurrentChipsAmount = 0;
  int BoostTotal = 0;
  int AlbumNewItemsTotal = 0;
  // Never reset, so only the first count-up takes time.
  double IncPassedTime = 0;

  bool IsIncExp = false;
  double DelayBeforeInc = 0.5;
  double CurrentFillAmount = 0;
  double ExpFillAmount = 0;

  bool IsNextRoomUnlocked = false;
  std::shared_ptr<const RoomConfig> NextRoomConfig;
};

}  // namespace bingo
