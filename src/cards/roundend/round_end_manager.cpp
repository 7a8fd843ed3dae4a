// The round end's entry, and the clearing of the table.
#include "cards/roundend/round_end_manager.h"

#include "cards/rooms/room_logic.h"
#include "cards/roundend/round_end_manager_helper.h"
#include "cards/table/card.h"
#include "cards/table/game_logic.h"
#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "platform/motion/particles.h"

namespace cards {
namespace {

// Empty for a slot without a card.
Ref<Card> CardIn(const Ref<Node>& slot) { return slot->GetBelow<Card>(); }

// Expects "HideCard" to have shrunk the cards to nothing, and reports one whose horizontal scale
// is still above 0. Empty slots keep their place in the list, so the index reported is the slot's
// number.
void ReportLargeCards(const std::vector<Ref<Card>>& bank) {
  for (size_t i = 0; i < bank.size(); ++i) {
    if (bank[i] && bank[i]->GetNode()->Scale().x > 0) {
      ErrorManager::ClientError("Card is large", std::to_string(i));
    }
  }
}

}  // namespace

REGISTER_COMPONENT(RoundEndManager);

void RoundEndManager::Declare(Declaration& declare) {
  RoundEndBase::Declare(declare);
  declare.Field("roundEndManager", roundEndManager);
  declare.Field("OpponentCardsContainer", OpponentCardsContainer);
  declare.Field("CoinsAnimationHands", CoinsAnimationHands);
  declare.Field("CoinsAnimationTie", CoinsAnimationTie);
  declare.Field("SkipBtn", SkipBtn);
  declare.Operation("SkipPressed", this, &RoundEndManager::SkipPressed);
}

void RoundEndManager::Start() {
  RoundEndBase::Start();
  PlayerCardsContainer = Find("PlayerCardsContainer");
  BankBackground = Find<Image>("BankBackground");
  BankCards = Find<Image>("BankCards");
  CenterHideAnimation = Find("CenterHideAnimation");
}

// Everything is stored before Begin, because BeginAnimations and the routines after it read the
// record, the room and the colour from these fields.
void RoundEndManager::RoundEnded(const GameEndedEvent& ge, bool isWonRound, bool isDraw, bool isGameOver,
                                 Ref<RoomLogic> roomConfig, Color particlesColor) {
  eventData = ge;
  RoomConfig = roomConfig;
  IsDraw = isDraw;
  ParticlesColor = particlesColor;
  Begin(isWonRound, isGameOver);
}

bool RoundEndManager::IsPlayerP1() const { return eventData.p1 == PlayerStats::Id(); }

// Without a room the number is 0, and BankHideBundle then asks for "room0_bankhide" before it
// falls back to the common bundle.
int RoundEndManager::RoomNumber() const { return RoomConfig ? RoomConfig->RoomNumber : 0; }

void RoundEndManager::BeginAnimations() {
  // A round ended by a quit or a time-out skips the clearing of the table.
  if (eventData.isQuit) {
    ShowQuitPopup(eventData.isTimeOut);
  } else {
    Run(HideAll());
  }
}

void RoundEndManager::ShowOpponentLeft() {
  QuitPopup->Child("Message2")->SetActive(false);
  // Destroying these two is final: the popup cannot go back to its time-out form afterwards.
  QuitPopup->Child("Title")->Destroy();
  QuitPopup->Child("Clock")->Destroy();
  QuitPopup->Child("Triumph")->SetActive(true);
  const Ref<Node> message = QuitPopup->Child("Message");
  message->SetPosition({10, 70});
  message->Get<Text>()->SetText(
      fmt::format("{} has left the game\nYou win", Find<Text>("OpponentName")->GetText()));
}

Routine RoundEndManager::HideAll() {
  SoundManager::PlayRoundEndSound(GameSounds::CenterDisappear);
  co_await Seconds(0.75 + 0.06);
  // The bank's images stay on until the last card has gone, and are switched off only then.
  co_await HideBankCards();
  BankBackground->SetEnabled(false);
  BankCards->SetEnabled(false);

  const std::string bundle = BankHideBundle();
  // Without a bundle to dissolve the bank, the history is cleared from here. With one, this
  // routine ends once the dissolve is placed, and does not call HideHistory itself.
  if (!AssetsManager::IsBundleReady(bundle)) co_return HideHistory();
  const Ref<Node> dissolve = CreateDissolve(bundle, Find("Canvas"), "BankParticlesA");
  dissolve->SetName("BankDissolve");
  // Only the image of BankCards was disabled, so its node still gives the position.
  dissolve->SetWorldPosition(BankCards->GetNode()->WorldPosition());
}

Routine RoundEndManager::HideBankCards() {
  const Ref<Node> centerCards = Find("CenterCards");
  std::vector<Ref<Card>> bank;
  for (int i = 0; i < GameLogic::BankSlots; ++i) {
    const Ref<Node> slot = centerCards->Child(fmt::format("Center{}", i));
    Destroy(slot->Child("CardBack"));
    bank.push_back(CardIn(slot));
    if (bank.back()) bank.back()->Play("HideCard");
    // The cards leave in a stagger, with a longer pause after the last so that its animation can
    // finish. Four slots, for example, would take 3 * 0.06 + 0.35 = 0.53 s.
    co_await Seconds(i + 1 < GameLogic::BankSlots ? 0.06 : 0.35);
  }
  // Checked after the last pause and before the container is destroyed, while the cards can still
  // be read.
  ReportLargeCards(bank);
  centerCards->Destroy();
}

// Room 7 gets "room7_bankhide" if that is ready and "game_bankhide" if not. The fallback is
// returned unchecked, so the caller has to test it, as HideAll does.
std::string RoundEndManager::BankHideBundle() const {
  const std::string ofRoom = fmt::format("room{}_bankhide", RoomNumber());
  return AssetsManager::IsBundleReady(ofRoom) ? ofRoom : "game_bankhide";
}

Ref<Node> RoundEndManager::CreateDissolve(const std::string& bundle, const Ref<Node>& parent,
                                          std::string_view particles) const {
  const Ref<Node> dissolve = AssetsManager::GetAssetBundle(bundle).LoadTemplate("Prefab").Create(parent);
  const Ref<Particles> sparks = dissolve->Child<Particles>(particles);
  // A default colour means that none was chosen, and the particles keep the template's own. A
  // template without the named particles is accepted too.
  if (sparks && ParticlesColor != Color()) sparks->SetStartColor(ParticlesColor);
  return dissolve;
}

void RoundEndManager::HideHistory() { Run(HideHistorySection()); }

Routine RoundEndManager::HideHistorySection() {
  co_await Seconds(0.02);
  for (int i = 0; i < GameLogic::HandSlots; ++i) {
    if (const Ref<Card> card = CardIn(Find(fmt::format("HistorySlot{}", i)))) {
      card->Play("HideHistoryCard");
      opponentCards.push_back(card);
    }
    // An empty slot takes its pause as well, so the timing does not depend on how many cards were
    // played.
    co_await Seconds(i + 1 < GameLogic::HandSlots ? 0.02 : 0.3);
  }

  const Ref<Node> history = Find("OpponentHistory");
  const std::string bundle = TableBundleName("_historyhide");
  if (AssetsManager::IsBundleReady(bundle)) {
    const Ref<Node> dissolve = CreateDissolve(bundle, history, "HistoryParticlesA");
    dissolve->SetName("HistoryHide");
    // Made under the history to appear in its place, then moved to this node, since otherwise it
    // would leave the screen with the history below.
    dissolve->SetParent(GetNode());
    dissolve->SendToBack();
    history->Child("Container")->SetActive(false);
  } else {
    // With no dissolve to wait for, the opponent's cards are shown directly.
    ShowTheOpponentCards();
  }
  // Stopped before the move, because a running animator could write the old position back.
  history->Get<Animator>()->SetEnabled(false);
  history->SetWorldPosition({2000, 2000});
}

void RoundEndManager::SkipPressed() {
  IsSkipAnimation = true;
  // The object in `roundEndManager` keeps a flag of its own, so both have to be set for the skip
  // to reach each of them.
  roundEndManager->IsSkipAnimation = true;
  HideSkipButton();
}

void RoundEndManager::HideSkipButton() {
  if (!SkipBtn) return;
  // Ends a tween still at work on the button, which would otherwise compete with the shrinking to
  // 0.
  KillTweensOf(SkipBtn);
  SkipBtn->ScaleTo(0, 0.5);
}

}  // namespace cards
