/*
 * Translates each sound enum into the clip names that SoundManager builds its resource paths from.
 * Every overload uses the enum value as an index into its own array, so a name's position has to
 * match its enumerator in sounds.h. The returned views point at string literals and stay valid for
 * the whole run.
 */
#include "core/sound/sounds.h"

#include <array>

namespace core {

std::string_view NameOf(LobbySounds sound) {
  static constexpr std::array names = {"Roulette", "InsufficientBalance", "CollectHourlyBonus",
                                       "BalanceIncrease", "GiftPop"};
  // GiftPop is 4 and gives "GiftPop"; a value beyond the array makes at() throw instead of reading
  // past the end.
  return names.at(static_cast<size_t>(sound));
}

std::string_view NameOf(GameSounds sound) {
  // A new enumerator needs its name at the same place. Put in after Drawing in the enum alone, it
  // would take index 2 and play "Dices", and GameLose would move from 19 to 20, where at() throws.
  static constexpr std::array names = {"CardAppear",
                                       "Drawing",
                                       "Dices",
                                       "DrawWildo",
                                       "WildoSelectCard",
                                       "WildoSelectSuit",
                                       "WildoShow",
                                       "DrawRobber",
                                       "DrawBomb",
                                       "DrawDracula",
                                       "DrawPresent",
                                       "CenterDisappear",
                                       "HistoryDisappear",
                                       "HandWon",
                                       "HandLose",
                                       "HandTie",
                                       "VS",
                                       "PopHistory",
                                       "GameWin",
                                       "GameLose"};
  return names.at(static_cast<size_t>(sound));
}

std::string_view NameOf(BingoGameSounds sound) {
  // Read the rows from left to right: ChestFall is 2 and CollectChip, which starts the second row,
  // is 3.
  static constexpr std::array names = {"BallDoNothing", "BallMarkCell", "ChestFall",
                                       "CollectChip",   "CollectChest", "Mark",
                                       "ChestOpen",     "ChipPrize",    "CardPrize"};
  return names.at(static_cast<size_t>(sound));
}

std::string_view NameOf(TimerSounds sound) {
  static constexpr std::array names = {"FiveSec"};
  return names.at(static_cast<size_t>(sound));
}

std::string_view NameOf(GeneralSounds sound) {
  // "Click" has no entry, since SoundManager loads it by its literal name.
  static constexpr std::array names = {"Chips", "ChipsEarn"};
  return names.at(static_cast<size_t>(sound));
}

}  // namespace core
