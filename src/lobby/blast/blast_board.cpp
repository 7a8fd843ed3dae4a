/*
 * Runs a visit to the Blast board as a chain from stored state to scene and back.
 * BlastBoard::Start copies the configuration, restores the current board, its opened boxes and its
 * prizes from the preferences, and builds a box for each slot still closed. A click then goes
 * through BoxClicked, which draws the outcome, stores it, reports it to the server and runs one of
 * three routines: prize, extra turn or end of visit. InitBoard writes a board only to the
 * preferences, so the members keep describing the board on screen even after a jackpot has
 * prepared the next one. The other components show the bundle's content, the transition's lines
 * and the paged help.
 */
#include "lobby/blast/blast_board.h"

#include <algorithm>

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/back_to_lobby.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "lobby/blast/blast.h"
#include "lobby/blast/blast_game_over.h"
#include "lobby/blast/blast_rules.h"

namespace lobby {
namespace {

namespace Keys = PlayerPrefsNames;

constexpr double LineSeconds = 3;
constexpr double PrizeSeconds = 2;
constexpr double ExtraTurnPause = 0.5;
constexpr double NoMoreTurnsPause = 1;
constexpr double GameOverPause = 0.5;

// Moves the chip relative to where it stands, so a second call on the same chip would add a second
// shift. ShowPrizes runs once per Start, which keeps it to one. A missing chip is skipped.
void PlaceChipAfter(const Ref<Node>& chip, const std::string& shown) {
  if (chip) chip->SetPosition(chip->Position() + Vec2{ChipShift(shown), 0});
}

}  // namespace

REGISTER_COMPONENT(BlastScene);
REGISTER_COMPONENT(BlastTransition);
REGISTER_COMPONENT(BlastBox);
REGISTER_COMPONENT(BlastBoard);
REGISTER_COMPONENT(BlastBoardFullTutorial);

void BlastScene::Declare(Declaration& declare) {
  declare.Operation("BackToLobby", this, &BlastScene::BackToLobby);
}

void BlastScene::BackToLobby() {
  if (const Ref<core::BackToLobby> way = Get<core::BackToLobby>()) way->GoBackToLobby();
}

// With no manager or no "SceneContent" asset nothing is created, and the scene stays as it was
// laid out.
void BlastScene::Start() {
  const Ref<Blast> manager = Blast::BlastManager();
  const Template content = manager ? manager->LoadAsset("SceneContent") : Template();
  if (!content) return;
  const Ref<Node> created = content.Create(Find("Canvas"));
  created->BringToFront();
  created->SetPosition({});
}

void BlastTransition::Declare(Declaration& declare) { declare.Field("Text", TextField); }

// A full stop separates lines and is not shown itself. Blank pieces are dropped, so "One. Two."
// gives the two lines "One" and "Two". ShowLines starts only when a line is left, because it draws
// an index from the list and takes a remainder by its size.
void BlastTransition::Start() {
  const Ref<Blast> manager = Blast::BlastManager();
  const std::optional<std::string> text = manager ? manager->LoadText("TransitionLines") : std::nullopt;
  if (!text) return;
  for (const std::string& line : Split(*text, ".")) {
    if (!Trim(line).empty()) Lines.push_back(Trim(line));
  }
  if (!Lines.empty()) Run(ShowLines());
}

// Starts at a random line and then goes round in order without end: with three lines and a start
// at 2 the order is 2, 0, 1, 2. The text is put in quotation marks, and the token _NEWLINE_ stands
// for a line break.
Routine BlastTransition::ShowLines() {
  for (size_t line = Random().Int(0, static_cast<int>(Lines.size()));; line = (line + 1) % Lines.size()) {
    TextField->SetText("\"" + ReplaceAll(Lines[line], "_NEWLINE_", "\n") + "\"");
    co_await Seconds(LineSeconds);
  }
}

void BlastBox::Declare(Declaration& declare) {
  declare.Field("Images", Images);
  declare.Field("BackgroundImage", BackgroundImage);
}

// The first argument is ignored. An index outside the sprite list leaves the background as the
// template has it, which covers a stored index that no longer has a sprite.
void BlastBox::Init(int, int imageIndex) {
  if (imageIndex >= 0 && imageIndex < ImageCount()) BackgroundImage->SetSprite(Images[imageIndex]);
}

void BlastBoard::Declare(Declaration& declare) {
  declare.Field("Boards", Boards);
  declare.Field("ExtraTurnText", ExtraTurnText);
  declare.Field("Prize", Prize);
  declare.Field("UltimatePrize", UltimatePrize);
  declare.Field("PrizeChip", PrizeChip);
  declare.Field("UltimatePrizeChip", UltimatePrizeChip);
  declare.Field("BoardNumber", BoardNumber);
  declare.Field("BoxTemplate", BoxTemplate);
  declare.Field("GameOverPopup", GameOverPopup);
  declare.Field("ExtraTurnPopupAnimator", ExtraTurnPopupAnimator);
  declare.Field("NoMoreTurns", NoMoreTurns);
  declare.Field("NotReady", NotReady);
  declare.Operation("OpenFullTutorial", this, &BlastBoard::OpenFullTutorial);
}

void BlastBoard::Start() {
  SoundManager::StopBackgroundMusic(0);
  const BlastConfig* loaded = Blast::LoadedConfig();
  if (!loaded) return ErrorManager::ClientError("Blast Board Opened", "No Blast configuration");
  // The copy has to be in place before the block below, since InitBoard takes prizes, extra turns
  // and stops from Config.
  Config = *loaded;
  // InitBoard changes the preferences and not CurrentBoard, which is why the number is read again
  // after each possible call. If the block fails, Start ends here and no boxes are created.
  if (!Guard("Error in BlastBoard.Start", [&] {
        if (!Preferences::Has(Keys::BlastCurrentBoard)) InitBoard(0);
        // A configuration with fewer boards than the stored one starts over.
        CurrentBoard = Preferences::GetInt(Keys::BlastCurrentBoard);
        if (CurrentBoard < 0 || CurrentBoard >= static_cast<int>(Boards.size())) InitBoard(0);
        CurrentBoard = Preferences::GetInt(Keys::BlastCurrentBoard);
      })) {
    return;
  }
  BoardNumber->SetText(fmt::format(fmt::runtime(BoardNumberTemplate), CurrentBoard + 1, Boards.size()));
  ErrorManager::ClientLog("Blast Board Opened",
                          fmt::format("CurrentBoard: {0}, OpenedBoxes: {1}, ExtraTurns: {2}", CurrentBoard,
                                      Preferences::GetString(Keys::BlastCurrentBoardOpenedBoxes),
                                      Preferences::GetInt(Keys::BlastExtraTurns)));

  // Boxes are still created when Blast is not ready, but BoxClicked ignores clicks on them in that
  // state.
  if (!Blast::IsBlastReady()) {
    ErrorManager::ClientLog("Blast Board Not Ready");
    NotReady->SetActive(true);
  } else if (!Preferences::Has(Keys::BlastIsSeenQuickTutorial)) {
    // Set before loading, so the quick tutorial counts as seen even when its asset is missing.
    Preferences::SetInt(Keys::BlastIsSeenQuickTutorial, 1);
    LoadTutorial("Quick");
  }

  Guard("Error in BlastBoard.Start boxes", [&] {
    OpenedBoxes = ReadNumbers(Preferences::GetString(Keys::BlastCurrentBoardOpenedBoxes));
    Prizes = ReadNumbers(Preferences::GetString(Keys::BlastCurrentBoardPrizes));
    ShowPrizes();
    for (int board = 0; board < static_cast<int>(Boards.size()); ++board) {
      Boards[board]->SetActive(board == CurrentBoard);
    }
    // The number of boxes is the number of slots under the board's node. BoxImages and CreateBoxes
    // both depend on it, so it has to be set before they run.
    NumOfBoxes = Boards[CurrentBoard]->ChildCount();
    CreateBoxes(BoxImages());
    ExtraTurnText->SetText(std::to_string(Preferences::GetInt(Keys::BlastExtraTurns)));
  });
}

void BlastBoard::ShowPrizes() {
  // The first prize is the jackpot. Smaller prizes are erased from behind it as they are won, so
  // it stays in front for as long as the board is in play.
  const std::string jackpot = Prizes.empty() ? "0" : MyLogger::FormatNumBalance(Prizes.front());
  Prize->SetText(jackpot);
  PlaceChipAfter(PrizeChip, jackpot);

  const bool isLastBoard = CurrentBoard == static_cast<int>(Boards.size()) - 1;
  if (const Ref<Node> center = Find("Center"); center && !isLastBoard) {
    if (const Ref<Animator> animator = center->Get<Animator>()) animator->SetEnabled(true);
  }
  if (!isLastBoard) {
    // The namespace is spelled out because the member UltimatePrize, a text, would otherwise hide
    // the function of the same name.
    const std::string ultimate =
        MyLogger::FormatNumBalance(lobby::UltimatePrize(Config, Blast::PlayerLevel()));
    UltimatePrize->SetText(ultimate);
    PlaceChipAfter(UltimatePrizeChip, ultimate);
  }
}

// Returns the stored image indexes if there is one per box, so a board looks the same at each
// visit. With any other count, as after InitBoard has removed the key, it draws a new set and
// stores it.
std::vector<int> BlastBoard::BoxImages() {
  std::vector<int> images = ReadNumbers(Preferences::GetString(Keys::BlastCurrentBoardImages));
  if (static_cast<int>(images.size()) == NumOfBoxes) return images;

  // The number of images is known only to a created BlastBox, so one is made just to be asked and
  // then destroyed. The floor of 1 keeps the draw valid for a box without images: it yields 0,
  // which Init ignores.
  const Ref<Node> sample = BoxTemplate.Create(GetNode());
  const int kinds = std::max(1, sample->Get<BlastBox>()->ImageCount());
  sample->Destroy();
  images.clear();
  for (int box = 0; box < NumOfBoxes; ++box) images.push_back(Random().Int(0, kinds));
  Preferences::SetString(Keys::BlastCurrentBoardImages, JoinNumbers(images));
  return images;
}

void BlastBoard::CreateBoxes(const std::vector<int>& images) {
  const Ref<Node> board = Boards[CurrentBoard];
  for (int i = 0; i < NumOfBoxes; ++i) {
    // Slots of opened boxes stay empty, yet i still counts them. Box numbers therefore keep
    // matching the images and the stored list of opened boxes.
    if (std::ranges::find(OpenedBoxes, i) != OpenedBoxes.end()) continue;
    const Ref<Node> box = BoxTemplate.Create(board->ChildAt(i));
    box->SetPosition({});
    box->SetName(fmt::format("box{}", i));
    box->SetActive(true);
    box->Get<BlastBox>()->Init(i, images[i]);
    box->Child<Button>("Button")->Clicked.Add({this, [this, i, box] { BoxClicked(i, box); }});
  }
}

// Leaves CurrentBoard, OpenedBoxes and Prizes alone, so a caller that wants to show the new board
// must read the preferences again.
void BlastBoard::InitBoard(int boardNumber) {
  const int level = Blast::PlayerLevel();
  PrizeMultiplier = MultiplierRow(Config, level).PrizeMultiplier;
  const std::vector<int> prizes = BoardPrizes(Config, level, boardNumber);
  // Board 0 begins a new session, whether it is the first visit, a stored number out of range or
  // the wrap after the last board.
  if (boardNumber == 0) {
    Preferences::SetInt(Keys::BlastSessionNumber, Preferences::GetInt(Keys::BlastSessionNumber) + 1);
  }
  Preferences::SetInt(Keys::BlastCurrentBoard, boardNumber);
  Preferences::SetString(Keys::BlastCurrentBoardOpenedBoxes, "");
  Preferences::SetString(Keys::BlastCurrentBoardPrizes, JoinNumbers(prizes));

  const int extraTurns =
      boardNumber < static_cast<int>(Config.ExtraTurns.size()) ? Config.ExtraTurns[boardNumber] : 0;
  // Extra turns add to what is left over: 2 unused turns and 1 granted make 3. A board beyond the
  // configured list grants none.
  Preferences::SetInt(Keys::BlastExtraTurns, Preferences::GetInt(Keys::BlastExtraTurns) + extraTurns);
  const int steps = Preferences::GetInt(Keys::BlastStepsCount);
  ErrorManager::ClientLog(
      "Blast Board Init",
      fmt::format("SessionNumber: {0}, boardNumber: {1}, Prizes: {2}, ExtraTurnsCount: {3}, StepsCount: {4}",
                  Preferences::GetInt(Keys::BlastSessionNumber), boardNumber, JoinNumbers(prizes), extraTurns,
                  steps));

  // Caps the step count that the progress bar later uses to find its needed earnings. With a stop
  // of 4, a count of 6 drops to 4 and a count of 3 stays. Boards beyond the list have no cap.
  if (boardNumber < static_cast<int>(Config.NeededEarningsStops.size())) {
    const int stop = Config.NeededEarningsStops[boardNumber];
    if (steps > stop) {
      ErrorManager::ClientLog("stepsCount > stop", "stepsCount: " + std::to_string(steps) +
                                                       ", stop: " + std::to_string(stop) +
                                                       ", boardNumber: " + std::to_string(boardNumber));
      Preferences::SetInt(Keys::BlastStepsCount, stop);
    }
  }
  // The old images belong to the previous board; without them BoxImages draws new ones at the next
  // visit.
  Preferences::Remove(Keys::BlastCurrentBoardImages);
}

// The outcome is drawn at the click and does not depend on which box was chosen. IsBoxClicked
// blocks further clicks, and only ExtraTurnRoutine lifts it, so a prize or a lack of turns closes
// the board for this visit.
void BlastBoard::BoxClicked(int chosenBox, Ref<Node> box) {
  if (IsBoxClicked || !Blast::IsBlastReady()) return;
  IsBoxClicked = true;
  ErrorManager::ClientLog("Blast Board BoxClicked", "chosenBox: " + std::to_string(chosenBox));
  if (const Ref<Animator> animator = box->Get<Animator>()) animator->SetEnabled(true);

  const int closed = NumOfBoxes - static_cast<int>(OpenedBoxes.size());
  // Prizes take up the low indexes of the closed boxes and blanks the rest. With 12 boxes, 3
  // opened and 4 prizes left, the draw is 0 to 8: 0 is the jackpot, 1 to 3 are the other prizes
  // and 4 to 8 are blank.
  const int index = Random().Int(0, closed);
  OpenedBoxes.push_back(chosenBox);
  Preferences::SetString(Keys::BlastCurrentBoardOpenedBoxes, JoinNumbers(OpenedBoxes));

  int prize = 0;
  if (index < static_cast<int>(Prizes.size())) {
    prize = Prizes[index];
    GameOverPopup->PrizeAmount = prize;
    Prizes.erase(Prizes.begin() + index);
    Preferences::SetString(Keys::BlastCurrentBoardPrizes, JoinNumbers(Prizes));
    Blast::SetBlastReady(false);
    if (const Ref<Animator> animator = box->Get<Animator>()) animator->SetBool("Prize", true);
    Run(PrizeRoutine());
    ErrorManager::ClientLog("Blast Board Prize Won", "prize: " + std::to_string(prize) +
                                                         ", IsJackpot: " + (index == 0 ? "True" : "False"));
  } else if (Preferences::GetInt(Keys::BlastExtraTurns) <= 0) {
    // A blank ends the visit only when no extra turn is left. With one turn stored, the first
    // blank uses it up and the second comes here.
    Blast::SetBlastReady(false);
    Run(NoMoreTurnsRoutine());
  } else {
    Preferences::SetInt(Keys::BlastExtraTurns, Preferences::GetInt(Keys::BlastExtraTurns) - 1);
    Run(ExtraTurnRoutine());
  }
  // Must come before InitBoard below, which can raise the session number; the pick belongs to the
  // session it was made in. The closed count still includes the box just opened.
  SendPick(prize, closed, chosenBox);

  if (index != 0) return;
  // Set after PrizeRoutine has started but still in time, since that routine waits before the
  // popup reads these flags.
  GameOverPopup->IsAlien = true;
  if (const Ref<Animator> animator = box->Get<Animator>()) animator->SetBool("Jackpot", true);
  int next = CurrentBoard + 1;
  if (next == static_cast<int>(Boards.size())) {
    GameOverPopup->IsLastBoard = true;
    next = 0;
    // Winning the last board's jackpot stores the current level ahead of InitBoard, which asks
    // Blast for the player level when it works out the prizes.
    Preferences::SetInt(Keys::BlastPlayerLevel, PlayerStats::Current().Level);
  }
  Guard("Error in BlastBoard.BoxClicked", [&] { InitBoard(next); });
}

void BlastBoard::SendPick(int prize, int closed, int chosenBox) {
  HttpRequestHelper::BlastPrize(Preferences::GetInt(Keys::BlastSessionNumber), prize, CurrentBoard, closed,
                                chosenBox, {this, &BlastBoard::BlastPrizeCallback});
}

void BlastBoard::BlastPrizeCallback(const std::string&, const std::string&) {}

Routine BlastBoard::PrizeRoutine() {
  co_await Seconds(PrizeSeconds);
  Exit();
}

Routine BlastBoard::ExtraTurnRoutine() {
  ErrorManager::ClientLog("Blast Board Show Extra Turn");
  const Ref<Node> popup = ExtraTurnPopupAnimator->GetNode();
  popup->SetActive(false);
  co_await EndOfFrame();
  ExtraTurnText->SetText(std::to_string(Preferences::GetInt(Keys::BlastExtraTurns)));
  // Clicks are open again from here, before the pause and the popup. The turn was already taken
  // off in BoxClicked, so the text above shows the new count.
  IsBoxClicked = false;
  Blast::SetBlastReady(true);
  ExtraTurnPopupAnimator->SetEnabled(false);
  co_await Seconds(ExtraTurnPause);
  popup->SetActive(true);
  ExtraTurnPopupAnimator->SetEnabled(true);
}

// The notice appears one second after the pick and the panel follows half a second later. This
// path skips the prize popup and brings in the panel directly.
Routine BlastBoard::NoMoreTurnsRoutine() {
  co_await Seconds(NoMoreTurnsPause);
  ErrorManager::ClientLog("Blast Board Show No More Turns");
  NoMoreTurns->SetActive(true);
  co_await Seconds(GameOverPause);
  Destroy(tutorial_);
  if (const Ref<BlastGameOverPanel> panel = Find<BlastGameOverPanel>("GameOverPanel")) panel->Show();
}

// The popup takes its amount and flags from fields that BoxClicked filled, so this must run after
// a winning pick.
void BlastBoard::Exit() {
  Destroy(tutorial_);
  GameOverPopup->GetNode()->SetActive(true);
  GameOverPopup->Init();
}

// The asset is named after the tutorial, as "Quick" gives "QuickTutorial". The old tutorial goes
// only once the new asset is found, so a failed load leaves it standing and at most one is open.
void BlastBoard::LoadTutorial(const std::string& name) {
  const Ref<Blast> manager = Blast::BlastManager();
  const Template asset = manager ? manager->LoadAsset(name + "Tutorial") : Template();
  if (!asset) return;
  Destroy(tutorial_);
  const Ref<Node> tutorial = asset.Create(GetNode());
  tutorial->SetPosition({});
  tutorial->BringToFront();
  tutorial_ = tutorial;
  ErrorManager::ClientLog("Blast Board Tutorial Show", name);
}

void BlastBoard::OpenFullTutorial() { LoadTutorial("Full"); }

void BlastBoardFullTutorial::Declare(Declaration& declare) {
  declare.Field("Steps", Steps);
  declare.Field("StepsBullets", StepsBullets);
  declare.Field("NextBtn", NextBtn);
  declare.Field("PrevBtn", PrevBtn);
  declare.Field("StepTimer", StepTimer);
  declare.Operation("NextStep", this, &BlastBoardFullTutorial::NextStep);
}

void BlastBoardFullTutorial::Start() {
  // A step of 0 moves nowhere and only brings pages, bullets and buttons into line with
  // CurrentStep.
  NextStep(0);
  if (!StepTimer) return;
  const std::optional<DateTime> expiry = Preferences::GetDateTime(Keys::BlastExpirationDate);
  StepTimer->JustCount(expiry ? std::max(0.0, expiry->SecondsSince(LocalNow())) : 0);
}

// Takes negative steps for going back and stops at both ends: on the last of 4 pages, a step of 1
// stays at index 3. With no pages, last is -1; the inner max keeps the clamp's bounds in order,
// and both buttons are disabled.
void BlastBoardFullTutorial::NextStep(int step) {
  const int last = static_cast<int>(Steps.size()) - 1;
  CurrentStep = std::clamp(CurrentStep + step, 0, std::max(0, last));
  NextBtn->SetInteractable(CurrentStep < last);
  PrevBtn->SetInteractable(CurrentStep > 0);
  for (int i = 0; i < static_cast<int>(Steps.size()); ++i) Steps[i]->SetActive(i == CurrentStep);
  for (int i = 0; i < static_cast<int>(StepsBullets.size()); ++i) {
    StepsBullets[i]->GetNode()->SetActive(i == CurrentStep);
  }
}

}  // namespace lobby
