#include "bingo/table/bingo_boosts.h"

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
    HttpRequestHelper::BingoBoost({this, &BingoBoosts::BoostCallback});
  } else if (!Tooltip->IsActive()) {
    ErrorManager::ClientLog("Bingo boost clicked but not during player");
    Run(ShowTooltip());
  }
}

// A 500 that outlasts its resends comes with neither status nor text, and then no boost was spent. No record
// follows a failed boost, so the tray is free again.
void BingoBoosts::BoostCallback(const std::string& status, const std::string& text) {
  isReplyAwaited_ = false;
  EventManager::TriggerEvent(eventNames::BingoBoostActivated);
  if (IsFailedRequest(status, text)) {
    isRecordAwaited_ = false;
    ErrorManager::ClientError("Bingo boost error", status);
    return;
  }
  PlayerStats::SetBingoBoosts(PlayerStats::BingoBoosts() - 1);
  ShowStock();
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
