/*
 * Keeps the sort setting in the preferences as 1 or 0 and slides the toggler to match.
 */
#include "bingo/lobby/bingo_sort_handler.h"

#include "core/session/player_prefs_names.h"

namespace bingo {

REGISTER_COMPONENT(BingoSortHandler);

using PlayerPrefsNames::BingoIsSorted;

void BingoSortHandler::Declare(Declaration& declare) {
  declare.Field("Toggler", Toggler);
  declare.Field("ToggleOnPos", ToggleOnPos);
  declare.Field("ToggleOffPos", ToggleOffPos);
  declare.Operation("Toggle", this, &BingoSortHandler::Toggle);
}

void BingoSortHandler::Start() {
  // Sorting is on until the player changes it. Start moves the toggler only for 0, relying on
  // content to place it at the on position.
  if (!Preferences::Has(BingoIsSorted)) Preferences::SetInt(BingoIsSorted, 1);
  IsOn = Preferences::GetInt(BingoIsSorted);
  if (IsOn == 0) Toggler->SetPosition(ToggleOffPos->Position());
}

void BingoSortHandler::Toggle() {
  IsOn = IsOn == 0 ? 1 : 0;
  Preferences::SetInt(BingoIsSorted, IsOn);
  // Stops a slide still under way before the opposite one starts.
  KillTweensOf(Toggler);
  Toggler->MoveTo((IsOn == 1 ? ToggleOnPos : ToggleOffPos)->Position(), 0.5);
}

}  // namespace bingo
