/*
 * Hands out a chest's prizes one by one, crediting each to the game-ended popup when its icon
 * lands there. SetChestInfo must come before Start, because showing and crediting use what it
 * stores. A prize passes through ShowPrize, RevealPrize, one of the move operations and FlyPrize,
 * which calls ShowPrize for the next. CurrentPrize is the one on its way, Prizes those still to
 * come.
 */
#include "bingo/roundend/bingo_chest.h"

#include "bingo/album/album_card.h"
#include "bingo/album/room_album.h"
#include "bingo/roundend/bingo_game_ended_popup.h"
#include "bingo/roundend/bonus_totals.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/sound/sound_manager.h"

namespace bingo {

REGISTER_COMPONENT(BingoChest);

namespace {

constexpr double FlightSeconds = 0.5;

BingoGameSounds SoundOf(const SingleBonus& prize) {
  if (prize.type == PrizeTypes::Boosts) return BingoGameSounds::Mark;
  // A type other than boosts and chips counts as a card, as it does in ShowPrize.
  return prize.type == PrizeTypes::Chips ? BingoGameSounds::ChipPrize : BingoGameSounds::CardPrize;
}

}  // namespace

void BingoChest::Declare(Declaration& declare) {
  declare.Field("ChestAnimator", ChestAnimator);
  declare.Field("Chip", Chip);
  declare.Field("Boost", Boost);
  declare.Field("ChipText", ChipText);
  declare.Field("BoostText", BoostText);
  declare.Field("CardText", CardText);
  declare.Field("PrizesCountText", PrizesCountText);
  declare.Field("CardContainer", CardContainer);
  declare.Field("ChestSkipButton", ChestSkipButton);
  declare.Operation("SkipPressed", this, &BingoChest::SkipPressed);
  declare.Operation("MoveChipToPlace", this, &BingoChest::MoveChipToPlace);
  declare.Operation("MoveBoostToPlace", this, &BingoChest::MoveBoostToPlace);
  declare.Operation("MoveCardToPlace", this, &BingoChest::MoveCardToPlace);
  declare.Operation("ChestClosed", this, &BingoChest::ChestClosed);
}

void BingoChest::Start() { Show(); }

void BingoChest::SetChestInfo(BingoSquareBonusModel chest, const Ref<BingoGameEndedPopup>& parentPopup,
                              std::shared_ptr<const RoomConfig> config) {
  ChestInfo = std::move(chest);
  ParentPopup = parentPopup;
  Config = std::move(config);
  ExistingCards = RoomAlbum::OwnedCards(*Config);
}

void BingoChest::Show(BingoSquareBonusModel chest) {
  ChestInfo = std::move(chest);
  Show();
}

void BingoChest::Show() {
  Prizes = ChestInfo.data;
  // A skip also holds for later chests: their prizes are credited at once, and the closing event
  // is raised directly because no animation plays.
  if (IsSkipped) {
    IncAllPrizes();
    ChestClosed();
    return;
  }

  ChestAnimator->Play("ChestOpen");
  After(0.5, [] { SoundManager::PlayBingoGameSound(BingoGameSounds::ChestOpen); });
  ChestSkipButton->SetActive(true);
  ShowPrize(true);
}

void BingoChest::SkipPressed() {
  // Only sets the flag: a prize already on show still flies and is credited, and the next
  // ShowPrize credits the rest together.
  IsSkipped = true;
  ChestSkipButton->SetActive(false);
}

void BingoChest::ChestClosed() { EventManager::TriggerEvent(eventNames::BingoChestClosed); }

void BingoChest::ShowPrize(bool isFirstPrize) {
  const Ref<Node> counter = PrizesCountText->GetNode()->Parent();
  if (Prizes.empty() || IsSkipped) {
    ChestAnimator->SetTrigger("Done");
    counter->SetActive(false);
    IncAllPrizes();
    return;
  }

  counter->SetActive(true);
  // Counts the prize about to be shown: with three left it reads 3, and two stay in the list.
  PrizesCountText->SetText(std::to_string(Prizes.size()));
  CurrentPrize = Prizes.front();
  // Taken off the list before it is shown, so that IncAllPrizes cannot credit it a second time.
  Prizes.erase(Prizes.begin());

  if (CurrentPrize.type == PrizeTypes::Chips) {
    ChipText->SetText(MyLogger::FormatNumK(CurrentPrize.reward));
  } else if (CurrentPrize.type == PrizeTypes::Boosts) {
    BoostText->SetText(std::to_string(CurrentPrize.number));
  } else {
    CreateCard();
  }
  // The first prize waits longer, as the chest's opening has just started.
  Run(RevealPrize(isFirstPrize ? 1.5 : 0.1));
}

void BingoChest::CreateCard() {
  const AlbumCardRecord card{.Id = CurrentPrize.number,
                             .Reward = static_cast<double>(CurrentPrize.reward),
                             .IsNew = !RoomAlbum::IsAmong(ExistingCards, CurrentPrize.number)};
  // MoveCardToPlace finds the card by this name.
  AlbumCard::Create(card, *Config, CardContainer)->GetNode()->SetName("Card");
  CardText->SetText(MyLogger::FormatNumK(card.Reward));
}

Routine BingoChest::RevealPrize(double wait) {
  co_await Seconds(wait);
  // The prize's type is also the name of the animator's switch, which FlyPrize turns off again.
  ChestAnimator->SetBool(CurrentPrize.type, true);
  SoundManager::PlayBingoGameSound(SoundOf(CurrentPrize));
}

// A copy flies and is destroyed on landing, so the icon itself remains for the next prize of its
// kind.
void BingoChest::MoveChipToPlace() { Run(FlyPrize(CopyOf(Chip), ParentPopup->Chips)); }

void BingoChest::MoveBoostToPlace() { Run(FlyPrize(CopyOf(Boost), ParentPopup->Boost)); }

void BingoChest::MoveCardToPlace() {
  const Ref<Node> card = CardContainer->Child("Card");
  // The card itself flies, not a copy; taking it out of the container leaves only the next card to
  // be found there by name.
  card->SetParent(GetNode());
  Run(FlyPrize(card, ParentPopup->Album));
}

Ref<Node> BingoChest::CopyOf(const Ref<Node>& icon) const {
  const Ref<Node> copy = icon->Clone(GetNode());
  copy->SetWorldPosition(icon->WorldPosition());
  return copy;
}

Routine BingoChest::FlyPrize(Ref<Node> prize, Ref<Node> tile) {
  ChestAnimator->SetBool(CurrentPrize.type, false);
  prize->MoveWorldTo(tile->WorldPosition(), FlightSeconds);
  // Both movements take the same half second, so waiting for the scaling covers the flight too.
  co_await prize->ScaleTo(0.7, FlightSeconds);

  // Must come before ShowPrize, which replaces CurrentPrize.
  Credit(CurrentPrize);
  prize->Destroy();
  ShowPrize(false);
}

void BingoChest::Credit(const SingleBonus& prize) {
  if (prize.type == PrizeTypes::Boosts) {
    ParentPopup->IncBoosts(prize.number);
    return;
  }
  // Adding the id to ExistingCards makes a second copy count as owned. Two of card 7 with a reward
  // of 500 each give one album item and 1000 chips, since a repeat still pays its reward.
  if (prize.type == PrizeTypes::Cards && !RoomAlbum::IsAmong(ExistingCards, prize.number)) {
    ParentPopup->IncAlbumNewItems(prize.number);
    ExistingCards.push_back(prize.number);
  }
  ParentPopup->IncChips(prize.reward);
}

void BingoChest::IncAllPrizes() {
  // The list is emptied before crediting, so a second call adds nothing.
  for (const SingleBonus& prize : std::exchange(Prizes, {})) Credit(prize);
}

}  // namespace bingo
