// The controller of the card table: it shows what the game's stream says and sends what the player does.
#pragma once

#include <memory>
#include <optional>

#include "cards/table/player.h"
#include "cards/table/table_logic.h"

namespace cards {

class Card;
class Robber;
class RoomLogic;
class SuggestionManager;

class GameLogic : public TableLogic {
 public:
  static constexpr int BankSlots = 5;
  static constexpr int HandSlots = 9;

  void Declare(Declaration& declare) override;
  void Start() override;

  void ChangeCenterCardsDrag(bool isAllow);
  // Whether all five cards lie in the bank and the player may take one now.
  bool IsBankOpen() const;
  // Asks the server to blow up the bank, which stays closed until it has.
  void SendDetonation();
  void RoundEnded(const GameEndedEvent& ended);

  Ref<RoomLogic> RoomLogicScript;
  Ref<Robber> RobberManager;
  // The box that tells of the extra picks after a robbery, and its two places.
  Ref<Node> RobberContainer;
  Ref<Node> PlayerTurnPosition;
  Ref<Node> OpponentTurnPosition;
  Ref<Node> RobberTurnsMessageContainer;
  Ref<Text> RobberTurnsMessageText;
  // May be empty.
  Ref<SuggestionManager> SuggestionManagerScript;
  Ref<Image> PlayerLastMedalOverlay;
  // The scene brings its own looks, so the room's bundle does not dress it.
  bool IsSpecialRoom = false;

 private:
  // Its bomb is a vampire, with no burning fuse.
  static constexpr int VampireRoom = 101;

  enum class CardAnimation { None, Wildo, Robber, Present };
  enum class Explosion { Top, Middle };

  // game_logic.cpp: set-up and dispatch.
  void DressTable();
  void ShowRoomArt(const Bundle& room);
  void ApplyRoomColors(const Bundle& room);
  void SeekGame();
  void ListenToMoves();
  void PlayMusic();
  bool PlayEvent(const GameEvent& event) override;
  void Suggest(const SuggestionModel& suggestion);
  void OnOpponentJoined() override;
  void StartGame(const GameStartedEvent& started);
  void StartGameAfterWheel() override;
  void GameQuit(const GameQuitEventModel& quit) override;
  void ReportTutorialGameEnd(const GameEndedEvent& ended, bool isWon) const;

  // game_logic_turns.cpp: the bank and the turns.
  Routine DrawCards();
  Ref<Node> GenerateCard(CardFullValue card, int slot);
  static Ref<Node> PlaceCard(CardFullValue card, const Ref<Node>& slot);
  // With a time, the next turn's timer starts.
  void DrawCard(int slot, std::optional<CardFullValue> drawnCard, std::optional<double> eventTime = {});
  void AnnounceSpecialCard(int value);
  void CardFinishedFlipping();
  void CreateCardAnimation(std::string_view name);
  static Template Prefab(std::string_view name);
  Ref<Card> BankCard(int slot) const;
  bool AreAllHandsFull() const;
  void SetNextPlayer(const CardAction& action, bool isTurnEnded);
  void ShowExtraTurns(int extraTurn);
  void SetPlayerTurn(double eventTimeInMilli);
  void SetOverlays(bool isPlayerDark, bool isOpponentDark) override;
  void EndPlayerTurn();

  // game_logic_moves.cpp: what the player sends and the stream answers.
  void FinishedDraggingEvent(const std::vector<std::string>& payload);
  void OpenWildoPicker(const std::vector<std::string>& payload);
  void WildoPicked(const std::vector<std::string>& payload);
  void RobberPicked(const std::vector<std::string>& payload);
  void Move(const MoveEvent& move);
  Routine OpponentMove(MoveEvent move);
  Ref<Node> TakeHistorySlot();
  void FlyToHistory(const Ref<Node>& card, const Ref<Node>& slot);
  void WildoValueSelected(const WildoValueSelectedEvent& wildo);
  void TurnOpponentWildo(CardFullValue chosen);
  void RobberCardSelected(const RobberCardSelectedEvent& robbery);
  void LoseCard(int stolenFrom);
  Ref<Card> HistoryCard(int value) const;

  // game_logic_effects.cpp: the cards that act by themselves.
  Routine DestroyCardsAction(DestroyCards bomb);
  Routine ExplodeAround(std::vector<DestroyCard> cards);
  Routine CreateFireball(Fireball fireball);
  void Thaw(int slot);
  Ref<Node> CreateOnLastCard(std::string_view bundleSuffix, std::string_view asset);
  Routine CreatePresent(Present present);
  void FinishedPresentAnimation();
  Routine HidePresentAndContinue();
  Routine GetChest(Chest chest);
  Routine DetonateCards(DetonateEvent detonation);
  Routine Refill(std::vector<DestroyCard> cards);
  void ShowExplosion(int slot, Explosion type);
  void ExplodeCenterBomb(const Ref<Node>& bomb);
  const Template& GetExplosionObject(Explosion type);

  std::unique_ptr<cards::Player> Player;
  std::vector<Ref<Node>> HistorySlots;
  // The next history slot that has never held a card.
  int turnIndex = 0;
  bool IsBump = false;
  Ref<Node> LastGeneratdCard;
  CardAnimation waitingCardAnimation = CardAnimation::None;
  GameStartedEvent gameStartedEvent;
  std::optional<Present> PresentModel;
  Template ExplosionTop;
  Template ExplosionMiddle;
  bool isExtraTurn = false;
  bool isDetonationPending = false;
};

}  // namespace cards
