/*
 * Keeps the state and the looks of one square, and finds squares by number. A square goes through
 * two stages: `IsMarked` is set when a ball takes off for it, and `MarkCell` shows the mark on
 * landing, collects a chest and ends the highlight. Whatever waits, such as `HighlightSquare` or
 * `ShowChip`, checks one of these two stages after its wait. The free functions at the end treat a
 * marked square like a missing one, which is how callers learn that a ball has no use on a card.
 */
#include "bingo/table/bingo_square.h"

#include <algorithm>

#include "core/log/my_logger.h"
#include "core/sound/sound_manager.h"

namespace bingo {
namespace {

constexpr double PlainFontSize = 100;
constexpr double HighlightedFontSize = 120;
constexpr Color Ink{0.125, 0.102, 0.239};

}  // namespace

REGISTER_COMPONENT(BingoSquare);

void BingoSquare::Declare(Declaration& declare) {
  declare.Field("Chest", Chest);
  declare.Field("Chip", Chip);
  declare.Field("Mark", Mark);
  declare.Field("Number", Number);
  declare.Field("ChestAndChipTarget", ChestAndChipTarget);
  declare.Field("IsMarked", IsMarked);
  declare.Field("Value", value_);
}

void BingoSquare::Set(int value) {
  value_ = value;
  Number->SetText(std::to_string(value));
}

void BingoSquare::MarkCell() {
  IsMarked = true;
  Mark->SetActive(true);
  CheckForChest();
  // Has to come before the styling below: it gives the number back its plain ink without outline,
  // which would undo the white of a marked square.
  StopHighlight();
  StyleNumber(White, PlainFontSize, true);
}

void BingoSquare::MarkCellFromBoost(const Template& markedFromBoost) {
  const Ref<Node> stamp = markedFromBoost.Create(GetNode());
  stamp->SetPosition({});
  stamp->SetName("MarkedBoost");
  MarkCell();
}

void BingoSquare::CheckForChest() {
  // Only a marker that `Integrate` has switched on is collected.
  if (!Chest || !Chest->IsActive()) return;
  Chest->Destroy();

  // The copy hangs on the square's parent, not on the square. Its scaling takes 0.4 + 0.5 = 0.9
  // seconds, after which it is destroyed.
  const Ref<Node> flying = Find("SourceChest")->Clone(GetNode()->Parent());
  flying->SetName("SourceChest" + Number->GetText());
  flying->SetWorldPosition(GetNode()->WorldPosition());
  flying->MoveWorldTo(ChestAndChipTarget->WorldPosition(), 1);
  SoundManager::PlayBingoGameSound(BingoGameSounds::CollectChest);
  Sequence(flying).Then(flying->ScaleTo(1.6, 0.4)).Then(flying->ScaleTo(0.2, 0.5)).Call({flying, [flying] {
                                                                                           flying->Destroy();
                                                                                         }});
}

Routine BingoSquare::HighlightSquare(Template highlight, Color color) {
  co_await Seconds(0.5);
  // A boost may have marked it during the wait.
  if (IsMarked) co_return;

  // A square has one highlight at most, so a newer one replaces the last.
  Destroy(Highlight);
  Highlight = highlight.Create(GetNode());
  Highlight->SetActive(true);
  Highlight->SetPosition({});
  // Behind its siblings, so that it does not cover the number.
  Highlight->SendToBack();
  Highlight->SetName("Highlight");
  StyleNumber(color, HighlightedFontSize, true);
}

void BingoSquare::StopHighlight() {
  if (!Highlight) return;
  // The field is emptied along with it, so a second call returns above. Otherwise a late call for
  // a marked square would turn its white number dark again.
  std::exchange(Highlight, {})->Destroy();
  StyleNumber(Ink, PlainFontSize, false);
}

void BingoSquare::StyleNumber(Color color, double fontSize, bool isOutlined) {
  Number->SetColor(color);
  Number->SetFontSize(fontSize);
  Number->SetOutlineColor(Number->OutlineColor().WithAlpha(isOutlined ? 1 : 0));
}

// On a marked square, or one without such a marker, what has fallen is removed. Otherwise it plays
// its animation while the marker appears.
void BingoSquare::Integrate(const Ref<Node>& falling, bool isChest) {
  const Ref<Node> marker = isChest ? Chest : Chip;
  if (IsMarked || !marker) {
    falling->Destroy();
    return;
  }
  falling->Get<Animator>()->SetBool("integrate", true);
  marker->SetActive(true);
}

void BingoSquare::ShowChip(int reward) { Run(ShowChipOnceMarked(reward)); }

// Waits for the mark itself and not for `IsMarked`, which is already true while the ball is in
// flight. It looks every 0.1 seconds, for as long as the square stays unmarked.
Routine BingoSquare::ShowChipOnceMarked(int reward) {
  while (!Mark->IsActive()) co_await Seconds(0.1);
  Destroy(Chip);

  const Ref<Node> prize = Find("StaticCanvas")->Child("SourceChip")->Clone(GetNode());
  prize->SetName(fmt::format("SourceChip{}", value_));
  prize->Child<Text>("Prize")->SetText(MyLogger::FormatNumChipPrize(reward));
  prize->SetActive(true);
  SoundManager::PlayBingoGameSound(BingoGameSounds::CollectChip);
}

std::optional<int> OpenSquareIndex(const BingoSquares& card, int number) {
  const auto square = std::ranges::find_if(card, [number](const auto& it) { return it->Value() == number; });
  // Only the first match counts: if it is marked, a later square with the same number is not
  // considered.
  if (square == card.end() || (*square)->IsMarked) return std::nullopt;
  return static_cast<int>(square - card.begin());
}

Ref<BingoSquare> OpenSquare(const BingoSquares& card, int number) {
  const std::optional<int> index = OpenSquareIndex(card, number);
  return index ? card[*index] : Ref<BingoSquare>();
}

// Without an open square the highlight stays as it was, shown or hidden; hiding it is up to the
// caller.
void HighlightOpenSquare(const Ref<Node>& highlight, const BingoSquares& card, int number) {
  const Ref<BingoSquare> square = OpenSquare(card, number);
  if (!square) return;
  highlight->SetParent(square->GetNode(), Keep::Local);
  highlight->SetPosition({});
  highlight->SetActive(true);
}

}  // namespace bingo
