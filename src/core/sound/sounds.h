// The game's sound effects. A value's name is its clip's file name in the folder given beside it.
#pragma once

#include <string_view>

#include "rules/hand_score.h"

namespace core {

// "Sounds/Lobby/"
enum class LobbySounds { Roulette, InsufficientBalance, CollectHourlyBonus, BalanceIncrease, GiftPop };

// "Sounds/Game/" at the table and "Sounds/Game/RoundEnd/" after it.
enum class GameSounds {
  CardAppear,
  Drawing,
  Dices,
  DrawWildo,
  WildoSelectCard,
  WildoSelectSuit,
  WildoShow,
  DrawRobber,
  DrawBomb,
  DrawDracula,
  DrawPresent,
  CenterDisappear,
  HistoryDisappear,
  HandWon,
  HandLose,
  HandTie,
  VS,
  PopHistory,
  GameWin,
  GameLose
};

// "Sounds/Bingo/"
enum class BingoGameSounds {
  BallDoNothing,
  BallMarkCell,
  ChestFall,
  CollectChip,
  CollectChest,
  Mark,
  ChestOpen,
  ChipPrize,
  CardPrize
};

// "Sounds/Timer/"
enum class TimerSounds { FiveSec };

// "Sounds/General/", which also holds "Click".
enum class GeneralSounds { Chips, ChipsEarn };

// "Sounds/HandAnimations/" holds a clip for each of the rules' `HandValues` but None.

std::string_view NameOf(LobbySounds sound);
std::string_view NameOf(GameSounds sound);
std::string_view NameOf(BingoGameSounds sound);
std::string_view NameOf(TimerSounds sound);
std::string_view NameOf(GeneralSounds sound);

}  // namespace core
