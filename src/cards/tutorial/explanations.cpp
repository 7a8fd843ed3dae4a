/*
 * Leads the player through pages of explanation and then starts the exercise that belongs to them.
 * The base class shows and closes a page; the panels decide in PageClosed, which runs once the
 * balloon has shrunk, what comes next. CurrentStep indexes both Texts and Steps, so Texts must be
 * filled before the first page is shown. Each panel ignores taps while a page is closing and
 * destroys itself when it is done.
 */
#include "cards/tutorial/explanations.h"

#include "cards/tutorial/tutorial_final_exercise.h"
#include "cards/tutorial/tutorial_scene_logic.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"

namespace cards {
namespace {

constexpr double FadeSeconds = 0.5;
constexpr int BankPage = 2;
constexpr int LastPage1 = 2;

}  // namespace

void ExplanationPages::Declare(Declaration& declare) {
  declare.Field("Steps", Steps);
  declare.Field("Host", Host);
  declare.Field("Baloon", Baloon);
  declare.Field("BaloonText", BaloonText);
}

void ExplanationPages::ShowNextStep() {
  const int page = CurrentStep;
  BaloonText->SetText(Texts.at(page));
  // The highlight fades in first, and only then do the host and the balloon grow. The balloon's
  // text is already in place by that time.
  Steps.at(page)->OpacityTo(1, FadeSeconds).OnComplete({this, [this] {
                                                          Host->ScaleTo(1, FadeSeconds);
                                                          Baloon->ScaleTo(1, FadeSeconds);
                                                        }});
  PageShown(page);
}

// A negative page closes the balloon alone and leaves the highlights as they are. The callback
// waits for the balloon, not for the highlight.
void ExplanationPages::ClosePage(int page, Callback<> closed) {
  if (page >= 0) Steps.at(page)->OpacityTo(0, FadeSeconds);
  Baloon->ScaleTo(0, FadeSeconds).OnComplete(std::move(closed));
}

REGISTER_COMPONENT(Explanations1);

void Explanations1::Declare(Declaration& declare) {
  ExplanationPages::Declare(declare);
  declare.Field("PlayerTurnIndicator", PlayerTurnIndicator);
  declare.Field("Board", Board);
  declare.Field("PlayerCard1", PlayerCard1);
  declare.Field("PlayerCard2", PlayerCard2);
  declare.Field("bank", bank);
  declare.Field("BouncingArrow", BouncingArrow);
  declare.Operation("ButtonClicked", this, &Explanations1::ButtonClicked);
}

void Explanations1::Start() {
  Texts = {"THIS IS YOUR\n<size=90>3</size> CARD HAND", "THESE ARE <size=90>3</size> CARDS\nHAND RANKINGS",
           "PICK CARDS FROM\n THE CARD BANK"};
  ErrorManager::ClientLog("Show Exercise, step: 1", "");
  MyLogger::VexelCustomEvent("Tutorial Mission 1");
  HttpRequestHelper::TutorialSceneStepEvent(1);
  // Reads Texts by index, so it has to follow the assignment above.
  ShowNextStep();
  Run(ShowPlayerCards());
}

Routine Explanations1::ShowPlayerCards() {
  for (const Ref<Node>& card : {PlayerCard1, PlayerCard2}) {
    co_await Seconds(0.25);
    card->ScaleTo(1, 0.5);
  }
  co_await Seconds(0.25);
}

void Explanations1::PageShown(int page) {
  // The bank's cards are revealed only when the page that speaks of them opens.
  if (page == BankPage) Run(ShowBankCards());
}

Routine Explanations1::ShowBankCards() { return RevealBankCards(bank); }

// A second tap while the balloon closes would skip a page.
void Explanations1::ButtonClicked() {
  if (std::exchange(isClosing_, true)) return;
  ClosePage(CurrentStep, {this, &Explanations1::PageClosed});
}

void Explanations1::PageClosed() {
  // Cleared before the next page is shown, so that its button works.
  isClosing_ = false;
  // Pages 0 to 2 are explanations. Closing page 2 raises the counter to 3, and the exercise starts
  // instead of another page.
  if (++CurrentStep > LastPage1) {
    Find<TutorialSceneLogic>("Canvas")->StartExercise();
    PlayerTurnIndicator->OpacityTo(1, FadeSeconds);
    bank->Get<Image>()->FadeTo(0, FadeSeconds);
    Board->ScaleTo(1, FadeSeconds);
    GetNode()->Destroy();
    return;
  }
  ShowNextStep();
  // The arrow goes when the bank page opens.
  if (CurrentStep == BankPage && BouncingArrow) BouncingArrow->Destroy();
}

REGISTER_COMPONENT(Explanations2);

void Explanations2::Declare(Declaration& declare) {
  ExplanationPages::Declare(declare);
  declare.Field("Intro", Intro);
  declare.Field("LastMessagesBaloon", LastMessagesBaloon);
  declare.Field("LastMessagesBaloonText", LastMessagesBaloonText);
  declare.Field("Arrow", Arrow);
  declare.Operation("CloseIntro", this, &Explanations2::CloseIntro);
  declare.Operation("ButtonClicked", this, &Explanations2::ButtonClicked);
}

void Explanations2::Start() {
  // Entries 0, 2 and 3 appear in the host's balloon. Entry 1 only keeps the indices in step with
  // the pages, and entries 4 and 5 are the remarks that ShowLastMassages makes during the
  // exercise.
  Texts = {"YOU NEED TO\nBUILD <color=\"#0068FFFF\"><size=103>3</size> HANDS</color>",
           "WE PICKED SOME\nCARDS FOR YOU",
           "WE PICKED SOME\nCARDS FOR YOU",
           "THE CARDS YOUR\nOPPONENT PICKED",
           "WIN MORE HANDS\nTHAN YOUR OPPONENT",
           "HANDS ARE <color=#0068FFFF>REVEALED</color>\nAT THE END"};
  Intro->OpacityTo(1, 1);
  Run(WaitAndCloseIntro());
}

Routine Explanations2::WaitAndCloseIntro() {
  co_await Seconds(4);
  CloseIntro();
}

void Explanations2::CloseIntro() {
  // Both the timer and the player can close the intro. Whoever comes first clears the flag, and
  // the later call does nothing, so the first page is shown once.
  if (!std::exchange(IsIntroOpen, false)) return;
  Intro->OpacityTo(0, FadeSeconds).OnComplete({this, [this] {
                                                 ShowNextStep();
                                                 Intro->Destroy();
                                               }});
}

Ref<TutorialFinalExercise> Explanations2::Exercise() const {
  return GetNode()->Parent()->Get<TutorialFinalExercise>();
}

void Explanations2::ButtonClicked() {
  // Taps do not count while the intro is open, as no page is shown yet, nor while a page is
  // closing.
  if (IsIntroOpen || std::exchange(isClosing_, true)) return;
  const int page = CurrentStep;
  // The first page's highlight is kept for now, hence -1; PageClosed fades it out after entry 1.
  ClosePage(page > 0 ? page : -1, {this, [this, page] { PageClosed(page); }});
}

// The second entry is passed over: its highlight fades out with the first page's balloon.
void Explanations2::PageClosed(int page) {
  // Must come before the ButtonClicked call below, which would otherwise be turned away.
  isClosing_ = false;
  ++CurrentStep;
  if (page == 0) {
    Run(Exercise()->ShowPlayerCards());
    // Closes entry 1 without having shown it, which leads straight back here with page 1 and on to
    // page 2.
    ButtonClicked();
  } else if (page == 1) {
    Steps.at(0)->OpacityTo(0, 1);
    ShowNextStep();
  } else if (page == 2) {
    Run(Exercise()->ShowOpponentCards());
    ShowNextStep();
  } else {
    // Page 3 was the last one with a button. The exercise starts now, and the remarks run beside
    // it.
    Arrow->FadeTo(0, FadeSeconds);
    Exercise()->StartExercise();
    Run(ShowLastMassages());
  }
}

Routine Explanations2::ShowLastMassages() {
  co_await Seconds(2);
  LastMessagesBaloonText->SetText(Texts.at(4));
  Host->ScaleTo(1, FadeSeconds);
  LastMessagesBaloon->ScaleTo(1, FadeSeconds);
  co_await Seconds(3);
  // Waiting for the balloon to shrink keeps the change of text out of sight.
  co_await LastMessagesBaloon->ScaleTo(0, FadeSeconds);
  LastMessagesBaloonText->SetText(Texts.at(5));
  co_await LastMessagesBaloon->ScaleTo(1, FadeSeconds);
  co_await Seconds(4);
  // The panel has to live until the last remark has been shown, because this routine uses its
  // nodes.
  GetNode()->Destroy();
}

}  // namespace cards
