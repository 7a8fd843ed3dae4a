/*
 * Fills the game-ended popup in one pass and then plays its XP bar over time. Init must come
 * first: it stores the outcome and the room, which the later steps read, and prepares the climb
 * that HandleXpChanges starts and Update advances frame by frame. When the climb reports the new
 * level, the level-up popup or the buttons follow; with no level gained the buttons come without
 * waiting for it. A failed XP set-up makes Init answer false, while a failure in the promotion or
 * the medals leaves the rest of the popup standing.
 */
#include "cards/roundend/game_ended_popup.h"

#include <array>

#include "cards/rooms/room_logic.h"
#include "cards/roundend/game_actions.h"
#include "cards/roundend/game_reward.h"
#include "core/assets/assets_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "core/ui/background_adder.h"
#include "core/ui/sprites_animator.h"

namespace cards {
namespace {

constexpr std::array loseTexts = {"SO CLOSE, YET SO FAR",
                                  "DON'T GIVE UP!",
                                  "PRACTICE MAKES PERFECT",
                                  "YOU LOSE SOME, YOU WIN SOME",
                                  "ALL U NEED IS A CHIP AND A CHAIR",
                                  "NEVER GIVE UP, NEVER SURRENDER"};

Color PromotionColor(int multiplier) {
  switch (multiplier) {
    case 2:
      return {1, 1, 0};
    case 3:
      return {0, 1, 1};
    case 4:
      return {0.57, 0, 1};
    default:
      return White;
  }
}

// The fill slides instead of changing its size. With 3 of 4 wins and a width of 400 it stands at
// (0.75 - 1) * 400 = -100, and with 4 of 4 at 0. Without a win it is put at -600 and the left cap
// is disabled. `needed` is a divisor and must not be 0, which SetMedalInfo ensures by leaving
// early for a completed room.
void ShowMedalsBar(const Ref<Node>& bar, int current, int needed) {
  bar->Child<Text>("MedalStatus")->SetText(fmt::format("{}/{} WINS", current, needed));
  const Ref<Node> fill = bar->Child("Mask/MedalsBarFill");
  const Ref<Node> fillLeft = bar->Child("FillLeft");
  fillLeft->Get<Image>()->SetEnabled(current > 0);
  const double width = fill->Size().x + fillLeft->Size().x;
  fill->SetPosition({current > 0 ? (static_cast<double>(current) / needed - 1) * width : -600, 0});
}

}  // namespace

REGISTER_COMPONENT(GameEndedPopup);

void GameEndedPopup::Declare(Declaration& declare) {
  declare.Field("Title", Title);
  declare.Field("XpSection", XpSection);
  declare.Field("LevelText", LevelText);
  declare.Field("TB_XpPercent", TB_XpPercent);
  declare.Field("TB_XpTitle", TB_XpTitle);
  declare.Field("LevelProgressBar", LevelProgressBar);
  declare.Field("PlayAgain", PlayAgain);
  declare.Field("Left", Left);
}

bool GameEndedPopup::Init(bool isWinner, double prize, Ref<RoomLogic> config) {
  IsWinner = isWinner;
  RoomConfig = config;
  BackgroundAdder::Add(GetNode(), "");
  if (!Guard("GameEndedPopup Init Error 1", [this] { SetUpXpBar(); })) return false;
  Guard("RoundEndManager Error GameLogic.GamePromotion", [this] { ShowPromotion(); });
  // A failure halfway can leave the medal area partly filled, so the whole area is removed and the
  // popup goes on without it.
  if (!Guard("Error in SetMedalInfo", [this] { SetMedalInfo(); })) Destroy(Left);
  ShowOutcome(prize);
  SetUpPlayAgain();
  return true;
}

// The level in PlayerStats already includes the gain, so the climb starts below it: at level 12
// with 2 levels gained it runs from 10 to 12.
void GameEndedPopup::SetUpXpBar() {
  const GameReward reward = GameReward::Latest();
  const int level = PlayerStats::Current().Level;
  climb = {.CurLevel = level - reward.level,
           .NewLevel = level,
           .CurrentFillAmount = Preferences::GetFloat(PlayerPrefsNames::PlayerLevelPercent),
           .FinalFillAmount = std::abs(PlayerStats::NextLevellPercent()),
           .IsMilestone = reward.levelUpMilestone > 0};
  ShowClimb();
  TB_XpTitle->SetText("XP EARNED: " + MyLogger::FormatNum(reward.xp));
}

void GameEndedPopup::ShowClimb() const {
  LevelText->SetText(std::to_string(climb.CurLevel));
  ShowXp(LevelProgressBar, TB_XpPercent, climb.CurrentFillAmount);
}

void GameEndedPopup::ShowPromotion() const {
  const auto& promotion = TableState::Current().GamePromotion;
  if (!promotion) return;
  // A multiplier of 3 enables "PromotionBanner3". Without a promotion the banners and the bar's
  // colour are left as they are.
  XpSection->Child<Image>(fmt::format("PromotionBanner{}", promotion->Multiplier))->SetEnabled(true);
  LevelProgressBar->SetColor(PromotionColor(promotion->Multiplier));
}

void GameEndedPopup::SetMedalInfo() const {
  const std::vector<int>& thresholds = RoomConfig->Config->Rings;
  // A room without thresholds, or with -1 as the first, gets no medal area at all.
  if (thresholds.empty() || thresholds.front() == -1) return Left->Destroy();

  const int room = RoomConfig->RoomNumber;
  const Ref<Image> medal = Left->Child<Image>("Medal");
  medal->SetSprite(AssetsManager::GetAssetBundle(AssetsNames::medals).LoadSprite(std::to_string(room)));
  // Without a sprite the image is switched off, so that no blank picture is drawn.
  medal->SetEnabled(static_cast<bool>(medal->GetSprite()));

  const int rings = Preferences::GetInt(RoomKeys::RingsKeyBuilder(room));
  const int needed = RoomConfig->NeededWinsForNextRing();
  const bool isCompleted = needed <= 0;
  const bool hasMedal = rings > 0 || isCompleted;
  Left->Child<Text>("MedalNo")->SetText(hasMedal ? "MEDAL NO." : "");
  Left->Child<Text>("MedalsCount")->SetText(hasMedal ? std::to_string(rings) : "");
  Left->Child<Image>("CompletedRibbon")->SetEnabled(isCompleted);

  const Ref<Node> bar = Left->Child("MedalsBar");
  bar->SetActive(!isCompleted);
  if (isCompleted) return;
  bar->Child<Text>("MedalsMessage")->SetText(hasMedal ? "GET YOUR NEXT MEDAL" : "GET YOUR FIRST MEDAL");
  ShowMedalsBar(bar, RoomConfig->CurrentWinAmount(), needed);
}

void GameEndedPopup::ShowOutcome(double prize) const {
  // The stored bonus counts only where a node "PresentsCounter" is found; elsewhere a value left
  // in the preferences has no effect.
  const double presents =
      Find("PresentsCounter") ? Preferences::GetInt(PlayerPrefsNames::PresentsTotalBonus) : 0;
  const bool hasPresents = presents > 0;
  Child("WinTitle")->SetActive(IsWinner);
  Child("LoseTitle")->SetActive(!IsWinner);
  // Presents make even a lost game read "YOU WON"; only a loser without them gets one of the
  // consoling lines.
  Title->SetText(IsWinner || hasPresents ? "YOU WON" : Random().Pick(loseTexts));
  Child("WinArt")->SetActive(IsWinner && !hasPresents);
  Child("LoseArt")->SetActive(!IsWinner && !hasPresents);
  if (hasPresents) ShowPresents(presents);
  // A loser gets no prize text. With presents, ShowPresents has already hidden the winner's part.
  if (!IsWinner) return;

  if (hasPresents) {
    Child<Text>("Present/Winner/TB_ContentPrizeWithPresent")->SetText("$" + MyLogger::FormatNumBuyIn(prize));
  } else {
    Child<Text>("TB_ContentPrize")->SetText("$" + MyLogger::FormatNumBalance(prize));
  }
}

void GameEndedPopup::ShowPresents(double bonus) const {
  const Ref<Node> present = Child("Present");
  const Ref<Node> section = present->Child("PresentSection");
  present->SetActive(true);
  Child("TB_ContentPrize")->SetActive(false);
  section->Child<Text>("TB_Present")->SetText("$" + MyLogger::FormatNumLeaderboard(bonus));
  if (IsWinner) return;

  present->Child("Winner")->SetActive(false);
  // For a loser the section moves under "LosePosition", and the cleared position and scale of 1
  // make it take that node's place and size.
  section->SetParent(present->Child("LosePosition"));
  section->SetPosition({});
  section->SetScale(1);
}

void GameEndedPopup::SetUpPlayAgain() {
  const Ref<Button> button = PlayAgain->Child<Button>("B_PlayAgain");
  const Ref<GameActions> actions = button->Get<GameActions>();
  const int nextRoom = RoomConfig->Config->NextRoom;
  // The button leads to the next room only when exactly 0 wins are needed and a next room is set.
  // Otherwise it keeps its own action and shows the price: a BuyIn of 500 with a BetMultiplier of
  // 2 reads as 1000.
  if (RoomConfig->NeededWinsForNextRing() != 0 || nextRoom <= 0) {
    const double buyIn = RoomConfig->Config->BuyIn * Preferences::GetInt(PlayerPrefsNames::BetMultiplier);
    PlayAgain->Child<Text>("TB_BuyIn")->SetText("BUY IN: $" + MyLogger::FormatNumBuyIn(buyIn));
    return;
  }

  PlayAgain->Child("CompletedTooltip")->SetOpacity(1);
  button->Child<Text>("Text")->SetText("SHOW ME");
  // Emptied so that a press runs the handler added below in place of the one bound before.
  button->Bound = {};
  button->Clicked.Add({this, [actions, nextRoom] {
                         // Written before BackToLobby, so that the room number is already stored
                         // when the lobby opens.
                         Preferences::SetInt(PlayerPrefsNames::OpenInfoPopup, nextRoom);
                         actions->BackToLobby();
                       }});
}

Routine GameEndedPopup::HandleXpChanges() {
  co_await EndOfFrame();
  // There are three cases. Without a new level the buttons come now. A milestone has its popup
  // made ahead and kept hidden, so that NewLevelReached can bring it up later. A level gained
  // without a milestone does neither here and gets its buttons from NewLevelReached.
  if (climb.CurLevel == climb.NewLevel) {
    ShowGameEndedPopupButtons();
  } else if (climb.IsMilestone) {
    CreateLevelUpPopup();
  }
  co_await EndOfFrame();
  // Until this is set, Update returns at once and the bar stays at its starting amount.
  climb.IsIncExp = true;

  co_await Seconds(0.1);
  Get<Animator>()->SetEnabled(true);
  co_await EndOfFrame();
  // The sprite animation is an extra: the fill moves in Update whether or not its bundle is ready.
  if (AssetsManager::IsBundleReady(AssetsNames::expbar)) {
    LevelProgressBar->Get<SpritesAnimator>()->StartBundleAnimation();
  }
  PlayGameEndedSound();
}

void GameEndedPopup::Update() {
  if (!climb.IsIncExp) return;
  const bool isNewLevelReached = climb.Advance(FrameTime);
  // Drawn before the new level is acted on, so that the popup shows the climb's latest state when
  // the next step begins.
  ShowClimb();
  if (isNewLevelReached) NewLevelReached();
}

void GameEndedPopup::NewLevelReached() {
  if (climb.IsMilestone) {
    Run(ShowLevelUpPopUp());
  } else {
    ShowGameEndedPopupButtons();
  }
  // Offered in both cases. After a milestone the rate-us popup waits 2 s, which leaves
  // ShowLevelUpPopUp time to activate its own popup after 1 s.
  OfferRateUs(climb.IsMilestone);
}

// Counted from the new level, the level-up popup comes at 1 s, the buttons at 2 s and the final
// figures at 2.5 s. It needs the popup that HandleXpChanges made beforehand.
Routine GameEndedPopup::ShowLevelUpPopUp() {
  co_await Seconds(1);
  ErrorManager::ClientLog("RoundEndManager - Show LevelUp");
  LevelUpPopup->SetActive(true);
  co_await Seconds(1);
  ShowGameEndedPopupButtons();
  co_await UpdateMainPopUpStats();
}

// Sets the climb straight to its end values, so the level and percentage match the final state
// wherever the bar had got to.
Routine GameEndedPopup::UpdateMainPopUpStats() {
  co_await Seconds(0.5);
  climb.CurLevel = climb.NewLevel;
  climb.CurrentFillAmount = climb.FinalFillAmount;
  ShowClimb();
}

}  // namespace cards
