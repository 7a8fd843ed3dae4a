// The card duel: two sides take cards from a bank of five into three hands each.
#pragma once

#include "server/games/cards/deck.h"
#include "server/games/table.h"

namespace server {

class CardTable : public Table {
 public:
  CardTable(Backend& backend, TableSetup setup);

 private:
  // A Wildo or robber that lies in a hand and waits for its side's pick.
  struct Pending {
    int value, from, to;
  };
  // What a drawn special card does by itself, and how long the client shows it.
  struct Effect {
    Json item;
    double seconds;
  };

  // Moves and turns (card_table.cpp).
  Json Deal() override;
  double DealSeconds() const override { return 1.25; }
  void Play(const std::string& actionName, const Json& payload) override;
  void AddChests(Json& payload) const override;
  void Describe(Side side, TableView& view) const override;
  void Take(const Json& payload);
  void TurnWildo(const Json& payload);
  void Rob(const Json& payload);
  Pending CheckPick(int value, const Json& payload) const;
  void FinishMove(const char* action, Json payload, bool isRobbery);
  Side AdvanceTurn(bool isRobbery);
  Json ActionItem(const char* action, Side mover, Json payload, bool isLastMove = false) const;
  void ShowHands();
  int FreeSlots(Side side) const;
  bool HasCardToSteal(Side side) const;

  // Cards that act by themselves (card_table_effects.cpp).
  Card DrawIntoBank(int slot, bool mayBeSpecial);
  std::optional<Effect> TriggerEffect(int slot, Side onTurn);
  Effect ExplodeBomb(int slot);
  Effect OpenPresent(int slot, Side receiver);
  Json Replace(int slot);
  bool CanDetonate() const;
  void Detonate();

  // Bots and suggestions (card_table_options.cpp).
  std::vector<Option> Options() const override;
  std::vector<Option> TakeOptions() const;
  std::vector<Option> PickOptions() const;
  std::optional<Json> Suggestion(const Option& option) const override;
  double PlayBotExtra() override;

  Deck deck_;
  std::array<std::optional<Card>, BankSize> bank_;
  std::array<CardSlots, 2> slots_;
  std::optional<Pending> pending_;
  // The picks that the side on turn has after this one.
  int extraPicks_ = 0;
  std::array<bool, 2> hasDetonated_{};
};

}  // namespace server
