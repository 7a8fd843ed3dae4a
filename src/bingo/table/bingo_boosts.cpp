#include "bingo/table/bingo_boosts.h"

#include <algorithm>

#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_stats.h"

namespace bingo {

REGISTER_COMPONENT(BingoBoosts);

void BingoBoosts::Declare(Declaration& declare) {
  BoostBar::Declare(declare);
  declare.Field("BoostCheckboxes", BoostCheckboxes);
  declare.Field("Chip", Chip);
  declare.Field("Chest", Chest);
  declare.Operation("ButtonClicked", this, &BingoBoosts::ButtonClicked);
}

void BingoBoosts::Start() {
  ReadyIcons = {Chip, Chest};
  BoostBar::Start();
  EventManager::StartListening(eventNames::LongPollFinished, {this, &BingoBoosts::StreamHeard});
}

void BingoBoosts::ChangeBoostProgress(const BingoBoostInfo& info) {
  ++reportsHeard_;
  for (int step = 0; step < FullBar; ++step) BoostCheckboxes.at(step)->SetActive(step < info.boostCount);

  if (info.boostCount == FullBar && BoostActivationProgress == FullBar - 1) {
    showingButton_ = Run(ShowButton(info.boostType, info.quantity));
  } else if (info.boostCount < FullBar) {
    showingButton_.Stop();
    BoostButton->SetActive(false);
  }
  BoostActivationProgress = info.boostCount;
}

Routine BingoBoosts::ShowButton(std::string boostType, int count) {
  co_await Seconds(ButtonDelay);
  BoostButton->SetActive(true);
  const bool isMarks = boostType == BoostTypes::Marks;
  Chip->SetActive(boostType == BoostTypes::Chips);
  Chest->SetActive(boostType == BoostTypes::Chests);
  Mark1->SetActive(isMarks);
  Mark2->SetActive(isMarks && (count == 2 || count == 3));
  Mark3->SetActive(isMarks && count == 3);
}

void BingoBoosts::ButtonClicked() {
  const bool hasStock = PlayerStats::BingoBoosts() != 0;
  if (!hasStock) {
    ErrorManager::ClientLog("Bingo boost clicked but player has no boosts");
    Tooltip->Child<Text>("Text")->SetText("YOU DONT HAVE BOOSTS\nGET MORE IN THE LOBBY");
  }

  if (hasStock && TableState::Current().IsPlayerTurn && !IsMoveUnderWay) {
    if (std::exchange(IsBoostCallMade, true)) return;
    isReplyAwaited_ = isRecordAwaited_ = true;
    answersToHear_ = 0;
    HttpRequestHelper::BingoBoost({this, &BingoBoosts::BoostCallback}, {this, &BingoBoosts::BoostGivenUp});
  } else if (!Tooltip->IsActive()) {
    ErrorManager::ClientLog("Bingo boost clicked but not during player");
    Run(ShowTooltip());
  }
}

// A 500 that outlasts its resends comes with neither status nor text. Then, as when the request is given up,
// the boost may still have fired on a send whose answer was lost, and a reply that only repeats the first
// answer brings no record of its own: the stream tells.
void BingoBoosts::BoostCallback(const std::string& status, const std::string& text) {
  isReplyAwaited_ = false;
  AwaitStream();
  EventManager::TriggerEvent(eventNames::BingoBoostActivated);
  if (IsFailedRequest(status, text)) {
    ErrorManager::ClientError("Bingo boost error", status);
    return;
  }
  PlayerStats::SetBingoBoosts(PlayerStats::BingoBoosts() - 1);
  ShowStock();
}

void BingoBoosts::BoostGivenUp() {
  isReplyAwaited_ = false;
  AwaitStream();
  EventManager::TriggerEvent(eventNames::BingoBoostActivated);
}

// The server puts a boost's record on the stream before it answers. The answer of the poll under way may have
// left before that, but the next poll's comes after, so a record that is not among those heard by then never
// comes.
void BingoBoosts::AwaitStream() {
  if (isRecordAwaited_) answersToHear_ = 2;
}

void BingoBoosts::StreamHeard() {
  if (isReplyAwaited_ || !isRecordAwaited_ || answersToHear_ == 0 || --answersToHear_ > 0) return;
  if (!IsOwnBoostWaiting()) isRecordAwaited_ = false;
}

bool BingoBoosts::IsOwnBoostWaiting() const {
  if (!Stream) return false;
  return std::ranges::any_of(Stream->EvenetsList(), [](const GameEvent& record) {
    const auto* boost = std::get_if<BingoBoostEvent>(&record);
    return boost && boost->user == PlayerStats::Id();
  });
}

Routine BingoBoosts::MarkCells(BingoSquares squares) {
  std::vector<Ref<Node>> targets;
  for (const Ref<BingoSquare>& square : squares) targets.push_back(square->GetNode());

  const int reportsBefore = reportsHeard_;
  const std::vector<Ref<Node>> copies = co_await FlyMarks(targets);
  // A move made while the marks took off has already begun to fill the bar again.
  if (reportsHeard_ == reportsBefore) {
    Reset();
  } else {
    IsBoostCallMade = false;
  }
  co_await Seconds(MarksRestTime);

  for (const Ref<Node>& copy : copies) copy->Destroy();
  for (const Ref<BingoSquare>& square : squares) square->MarkCellFromBoost(MarkedFromBoost);
}

void BingoBoosts::Reset() {
  IsBoostCallMade = false;
  ChangeBoostProgress({});
  HideIcons();
}

Ref<Node> BingoBoosts::EmptyCheckbox() const {
  const bool hasRoom = BoostActivationProgress >= 0 && BoostActivationProgress < FullBar;
  return hasRoom ? BoostCheckboxes.at(BoostActivationProgress) : GetNode();
}

}  // namespace bingo
