/*
 * Runs the end-of-game screen from the result to the buttons. Init sums the bonuses, sets up the
 * tiles and the XP bar and opens the first chest; each BingoChestClosed event then brings on the
 * next one. FinishChests raises IsIncExp, which lets Update fill the XP bar, and the filled bar
 * leads on to the level-up, the next-room banner and the buttons. With no chests, Init itself goes
 * straight to FinishChests. The tiles start with what the squares gave and rise through the Inc
 * methods as chest prizes land.
 */
#include "bingo/roundend/bingo_game_ended_popup.h"

#include <cmath>

#include "bingo/album/bingo_album_button.h"
#include "bingo/album/room_album.h"
#include "bingo/roundend/bingo_chest.h"
#include "bingo/roundend/bonus_totals.h"
#include "cards/roundend/game_reward.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/back_to_lobby.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/background_adder.h"

namespace bingo {

REGISTER_COMPONENT(BingoGameEndedPopup);

namespace {

constexpr Vec2 TileSize{270, 300};
constexpr double IncChipsDuration = 0.5;
// Of the whole bar, a second.
constexpr double FillSpeed = 0.7;

// Finds the Bingo room that names this one as its predecessor. Other kinds of room fail the cast
// and are passed over; null means that no Bingo room follows.
std::shared_ptr<const BingoRoomConfig> RoomAfter(int roomNumber) {
  for (const auto& room : JsonLoader::loadingEngine().RoomConfig) {
    const auto bingoRoom = std::dynamic_pointer_cast<const BingoRoomConfig>(room);
    if (bingoRoom && bingoRoom->PrevRoomNumber == roomNumber) return bingoRoom;
  }
  return nullptr;
}

// The share of the level done, at most the whole bar: the ways on wait for the bar to fill, and a reply with
// more XP than the level holds must not keep them back.
double LevelProgress() {
  return std::min(1.0, std::abs(static_cast<double>(PlayerStats::NextLevellPercent())));
}

}  // namespace

void BingoGameEndedPopup::Declare(Declaration& declare) {
  declare.Field("CollectedBonusesContainer", CollectedBonusesContainer);
  declare.Field("Prize", Prize);
  declare.Field("PokerPrize", PokerPrize);
  declare.Field("Chips", Chips);
  declare.Field("Boost", Boost);
  declare.Field("Album", Album);
  declare.Field("ChipsText", ChipsText);
  declare.Field("BoostText", BoostText);
  declare.Field("XpPercentText", XpPercentText);
  declare.Field("XpFill", XpFill);
  declare.Field("XpLevelText", XpLevelText);
  declare.Field("AlbumNewItemsText", AlbumNewItemsText);
  declare.Field("BingoAlbumButtonScript", BingoAlbumButtonScript);
  declare.Field("ChestScript", ChestScript);
  declare.Field("XpAnimator", XpAnimator);
  declare.Field("NextRoomUnlocked", NextRoomUnlocked);
  declare.Field("WinLook", WinLook);
  declare.Field("LoseLook", LoseLook);
  declare.Operation("NextRoomUnlockedClick", this, &BingoGameEndedPopup::NextRoomUnlockedClick);
}

void BingoGameEndedPopup::Init(bool isWinner, std::vector<BingoSquareBonusModel> collectedBonuses,
                               double prize, std::shared_ptr<const RoomConfig> config) {
  IsWinner = isWinner;
  CollectedBonuses = std::move(collectedBonuses);
  Config = std::move(config);
  RoomNumber = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  ExistingCards = RoomAlbum::OwnedCards(*Config);

  // A missing multiplier counts as 1. A buy-in of 500 at a multiplier of 3 costs 1500.
  const double cost = Config->BuyIn * Preferences::GetInt(PlayerPrefsNames::BetMultiplier, 1);
  Child<Text>("PlayAgain/TB_BuyIn")->SetText("COST: $" + MyLogger::FormatNumBuyIn(cost));
  BackgroundAdder::Add(GetNode(), "");
  BingoAlbumButtonScript->Init(*Config);

  // Bad prizes are swapped before anything is counted, so that the totals, the tiles and the
  // chests all work from the same prizes.
  for (const SingleBonus& bad : ReplaceBadPrizes(CollectedBonuses, *Config)) {
    ErrorManager::ClientError("Chest prize out of range", bad.ToString());
  }
  // The sum must come before the squares' bonuses are erased: from then on CollectedBonuses holds
  // chests alone, and the squares survive only in these totals.
  const BonusTotals totals = SumBonuses(CollectedBonuses, ExistingCards);
  std::erase_if(CollectedBonuses, std::not_fn(IsChest));
  // From here on the list includes the new cards, though their chests are still shut.
  // PrepareNextRoomBanner and FinishChests rely on that.
  ExistingCards.insert(ExistingCards.end(), totals.newCards.begin(), totals.newCards.end());

  ShowTiles(totals, prize);
  PrepareXpBar();
  // Listening starts before ShowChest, because with no chests that call runs FinishChests, which
  // stops the listening; in the other order the listener would stay behind. The banner can still
  // be prepared afterwards, since the bar fills only in later updates.
  EventManager::StartListening(eventNames::BingoChestClosed, {this, &BingoGameEndedPopup::ChestClosed});
  ShowChest();
  PrepareNextRoomBanner(static_cast<int>(totals.newCards.size()));
  Run(Open());
}

void BingoGameEndedPopup::ShowTiles(const BonusTotals& totals, double prize) {
  // The XP bar and the album are always there.
  int tiles = 2;
  if (totals.chestRewards > 0 || totals.squareChips > 0) {
    Chips->SetActive(true);
    // Chest chips are not in this total and arrive through IncChips. They still bring up the tile,
    // even with an empty text, so that there is one to fly to.
    ChipsTotal = totals.squareChips;
    ChipsText->SetText(ChipsTotal > 0 ? MyLogger::FormatNumK(static_cast<double>(ChipsTotal)) : "");
    ++tiles;
  }
  if (totals.chestBoosts > 0 || totals.squareBoosts > 0) {
    Boost->SetActive(true);
    BoostTotal = totals.squareBoosts;
    BoostText->SetText(BoostTotal > 0 ? std::to_string(BoostTotal) : "");
    // The stock gets the chests' boosts at once, while the tile waits for them. With 2 from
    // squares and 3 from chests, the stock rises by 5, the tile starts at 2 and IncBoosts takes it
    // to 5.
    PlayerStats::SetBingoBoosts(PlayerStats::BingoBoosts() + totals.chestBoosts + totals.squareBoosts);
    ++tiles;
  }
  if (prize > 0) {
    const Ref<Node> tile = Config->IsBingo() ? Prize : PokerPrize;
    tile->SetActive(true);
    tile->Child<Text>("Frame/Text")->SetText(MyLogger::FormatNumK(prize));
    ++tiles;
  }
  // Chips and a prize without boosts make 4 tiles, so 1080 by 300.
  CollectedBonusesContainer->SetSize({tiles * TileSize.x, TileSize.y});
}

// The stats already hold the level reached by this game. At level 12 with 2 levels gained, the
// label starts at 10 and the bar runs once to its end; ShowLevelUp then puts in the current
// figures.
void BingoGameEndedPopup::PrepareXpBar() {
  const int levelsGained = GameReward::Latest().level;
  CurrentFillAmount = Preferences::GetFloat(PlayerPrefsNames::PlayerLevelPercent);
  ExpFillAmount = levelsGained > 0 ? 1 : LevelProgress();
  ShowXp(XpFill, XpPercentText, CurrentFillAmount);
  XpLevelText->SetText(std::to_string(PlayerStats::Current().Level - levelsGained));
}

void BingoGameEndedPopup::PrepareNextRoomBanner(int newCards) {
  if (newCards == 0) return;
  NextRoomConfig = RoomAfter(RoomNumber);
  // ExistingCards already counts the new cards, as IsOpenedByNewCards expects. If the bundle is
  // not ready, the banner is left out and the buttons come up directly. A true flag also means
  // that NextRoomConfig is set, which NextRoomUnlockedClick needs.
  IsNextRoomUnlocked =
      NextRoomConfig &&
      IsOpenedByNewCards(*NextRoomConfig, static_cast<int>(ExistingCards.size()), newCards) &&
      AssetsManager::IsBundleReady(AssetsNames::nextroomunlocked);
  if (!IsNextRoomUnlocked) return;

  const Bundle logos = AssetsManager::GetAssetBundle(AssetsNames::nextroomunlocked);
  if (const Sprite sprite = logos.LoadSprite(std::to_string(NextRoomConfig->Room))) {
    const Ref<Image> logo = NextRoomUnlocked->Child<Image>("Logo");
    logo->SetEnabled(true);
    logo->SetSprite(sprite);
    logo->SetNativeSize();
  }
}

Routine BingoGameEndedPopup::Open() {
  GetNode()->SetPosition({});
  // Scale 0 keeps the popup out of sight until the right look is on and the animator is enabled.
  GetNode()->SetScale(0);
  co_await Seconds(0.1);

  (IsWinner ? WinLook : LoseLook)->SetActive(true);
  Get<Animator>()->SetEnabled(true);
  co_await EndOfFrame();
  PlayGameEndedSound();
}

void BingoGameEndedPopup::ShowChest() {
  if (CollectedBonuses.empty()) {
    FinishChests();
    return;
  }
  ChestScript->SetChestInfo(TakeNextChest(), this, Config);
  ChestScript->GetNode()->SetActive(true);
}

// The list must not be empty; both callers check that first. The rest keep their order.
BingoSquareBonusModel BingoGameEndedPopup::TakeNextChest() {
  BingoSquareBonusModel chest = std::move(CollectedBonuses.front());
  CollectedBonuses.erase(CollectedBonuses.begin());
  return chest;
}

void BingoGameEndedPopup::ChestClosed() {
  if (CollectedBonuses.empty()) {
    FinishChests();
  } else {
    ChestScript->Show(TakeNextChest());
  }
}

void BingoGameEndedPopup::FinishChests() {
  if (BingoAlbumButtonScript->IsNeedToShowCompletedAnimation) {
    BingoAlbumButtonScript->ShowCompletedAnimation();
    IncChips(BingoAlbumButtonScript->AlbumPrize);
  }
  // The chest's node goes here, so whatever still needs ChestScript has to come earlier.
  Destroy(ChestScript->ChestSkipButton);
  Destroy(ChestScript->GetNode());
  EventManager::StopListening(eventNames::BingoChestClosed, this);
  // Stored once, after the last chest, because BingoChest works from the cards as they were before
  // the game.
  RoomAlbum::StoreCards(RoomNumber, ExistingCards);

  if (GameReward::Latest().levelUpMilestone > 0) {
    ErrorManager::ClientLog("Bingo RoundEndManager - Load LevelUp");
    // Created ahead of time; ShowLevelUp activates it once the bar is full.
    CreateLevelUpPopup();
  }
  IsIncExp = true;
}

void BingoGameEndedPopup::IncChips(int amount) {
  if (amount == 0) return;
  ChipsTotal += amount;
  Run(CountChipsUp());
}

void BingoGameEndedPopup::IncBoosts(int count) {
  BoostTotal += count;
  BoostText->SetText(std::to_string(BoostTotal));
}

void BingoGameEndedPopup::IncAlbumNewItems(int cardId) {
  AlbumNewItemsText->SetText(std::to_string(++AlbumNewItemsTotal));
  BingoAlbumButtonScript->IncAlbumExistingCardsCount(cardId);
}

// Moves the shown figure to ChipsTotal in proportion to the time passed: from 0 to 1000 it stands
// at 500 after 0.25 seconds. A later count-up finds the half second used up, so its first step
// overshoots and is capped at the total.
Routine BingoGameEndedPopup::CountChipsUp() {
  // Start and span are read after this wait, so amounts added in the same frame are already in the
  // total.
  if (IncPassedTime > 0) co_await NextFrame();
  const auto start = static_cast<double>(CurrentChipsAmount);
  const auto span = static_cast<double>(ChipsTotal - CurrentChipsAmount);
  while (span > 0 && CurrentChipsAmount < ChipsTotal) {
    co_await EndOfFrame();
    IncPassedTime += FrameTime;
    const auto reached = static_cast<int64_t>(start + span * IncPassedTime / IncChipsDuration);
    // Of two count-ups at once, the one that lags must not take the figure back.
    CurrentChipsAmount = std::min(ChipsTotal, std::max(CurrentChipsAmount, reached));
    ChipsText->SetText(MyLogger::FormatNumBalance(static_cast<double>(CurrentChipsAmount)));
  }
}

void BingoGameEndedPopup::Update() {
  if (!IsIncExp) return;
  DelayBeforeInc -= FrameTime;
  if (DelayBeforeInc > 0) return;

  // From 0.2 to 0.9 takes one second. The cap yields the target itself, so the exact comparison
  // below holds, and a bar that starts beyond its target finishes on the first step.
  CurrentFillAmount = std::min(CurrentFillAmount + FrameTime * FillSpeed, ExpFillAmount);
  ShowXp(XpFill, XpPercentText, CurrentFillAmount);
  if (CurrentFillAmount == ExpFillAmount) FinishXpFill();
}

void BingoGameEndedPopup::FinishXpFill() {
  // Cleared first, so that Update does not finish the bar a second time.
  IsIncExp = false;
  const bool isLevelUp = ExpFillAmount == 1;
  if (isLevelUp) {
    Run(ShowLevelUp());
  } else {
    ShowPlayAgainControls();
  }
  OfferRateUs(isLevelUp);
}

// Waits half a second on the full bar, then shows the popup if FinishChests made one, or else the
// bar's own animation. The new level and its progress replace the old ones a second later, and
// only then do the ways on appear.
Routine BingoGameEndedPopup::ShowLevelUp() {
  if (LevelUpPopup) ErrorManager::ClientLog("Bingo RoundEndManager - Show LevelUp");
  co_await Seconds(0.5);
  if (LevelUpPopup) {
    LevelUpPopup->SetActive(true);
  } else {
    XpAnimator->SetEnabled(true);
  }

  co_await Seconds(1);
  ShowXp(XpFill, XpPercentText, LevelProgress());
  XpLevelText->SetText(std::to_string(PlayerStats::Current().Level));
  ShowPlayAgainControls();
}

// With a banner, the buttons wait until it reports that it has finished; without one they come at
// once.
void BingoGameEndedPopup::ShowPlayAgainControls() {
  if (!IsNextRoomUnlocked) {
    ShowGameEndedPopupButtons();
    return;
  }
  NextRoomUnlocked->GetNode()->SetActive(true);
  NextRoomUnlocked->SetEnabled(true);
  EventManager::StartListening(eventNames::BingoFinishedShowingNextRoomUnlocked,
                               {this, &BingoGameEndedPopup::FinishedShowingNextRoomUnlocked});
}

void BingoGameEndedPopup::FinishedShowingNextRoomUnlocked() {
  EventManager::StopListening(eventNames::BingoFinishedShowingNextRoomUnlocked, this);
  ShowGameEndedPopupButtons();
}

void BingoGameEndedPopup::NextRoomUnlockedClick() {
  Preferences::SetInt(PlayerPrefsNames::OpenInfoPopup, NextRoomConfig->Room);
  // The bundle is that of the room just played, while the number saved above is that of the new
  // room.
  Get<BackToLobby>()->GoBackToLobby(Config->NeededBundle);
}

}  // namespace bingo
