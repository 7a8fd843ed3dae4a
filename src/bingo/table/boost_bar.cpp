/*
 * Runs the parts that boost bars share: the stock, the button's icons, the tooltip and the flying
 * marks. `Start` gathers the icons and hides them, and `FlyMarks` later sends out copies of the
 * mark icons, which the caller receives and has to dispose of.
 */
#include "bingo/table/boost_bar.h"

#include "core/session/player_stats.h"

namespace bingo {

void BoostBar::Declare(Declaration& declare) {
  declare.Field("BoostButton", BoostButton);
  declare.Field("BoostCount", BoostCount);
  declare.Field("Tooltip", Tooltip);
  declare.Field("Mark1", Mark1);
  declare.Field("Mark2", Mark2);
  declare.Field("Mark3", Mark3);
  declare.Field("MarkedFromBoost", MarkedFromBoost);
  declare.Operation("Disable", this, &BoostBar::Disable);
}

void BoostBar::Start() {
  ShowStock();
  MarkIcons = {Mark1, Mark2, Mark3};
  // Appended behind whatever a derived bar has already put there. `HideIcons` follows, so that it
  // covers the marks too.
  ReadyIcons.insert(ReadyIcons.end(), MarkIcons.begin(), MarkIcons.end());
  HideIcons();
}

void BoostBar::Disable() { BoostButton->Get<Button>()->SetInteractable(false); }

void BoostBar::ShowStock() {
  if (BoostCount) BoostCount->SetText(std::to_string(PlayerStats::BingoBoosts()));
}

void BoostBar::HideIcons() {
  for (const Ref<Node>& icon : ReadyIcons) icon->SetActive(false);
}

Routine BoostBar::ShowTooltip() {
  Tooltip->SetActive(true);
  Tooltip->SetScale(0);
  Tooltip->ScaleTo(1, 0.7);
  co_await Seconds(2.5);
  Tooltip->ScaleTo(0, 0.7);
  // Leaves time for the 0.7 seconds of shrinking before the tooltip is switched off.
  co_await Seconds(1);
  Tooltip->SetActive(false);
}

Task<std::vector<Ref<Node>>> BoostBar::FlyMarks(std::vector<Ref<Node>> targets) {
  std::vector<Ref<Node>> copies;
  // Goes from the last target to the first, so the copies come back in reverse order. The three
  // icons are reused in turn: with four targets, index 3 takes icon 0, then come 2, 1 and 0 again.
  for (int index = static_cast<int>(targets.size()) - 1; index >= 0; --index) {
    const Ref<Node> icon = MarkIcons[index % MarkIcons.size()];
    const Ref<Node> copy = copies.emplace_back(icon->Clone(GetNode()));
    // An icon used a second time is already hidden, and so would be its copy.
    copy->SetActive(true);
    copy->SetWorldPosition(icon->WorldPosition());
    copy->MoveWorldTo(targets[index]->WorldPosition(), 1.5).WithEase(Ease::InOutCubic);
    icon->SetActive(false);
  }
  for (const Ref<Node>& copy : copies) {
    copy->Get<Animator>()->SetTrigger("Activate");
    // Three marks take 0.75 seconds here, while each flight lasts 1.5, so the copies may still be
    // in the air when the caller gets them.
    co_await Seconds(0.25);
  }
  co_return copies;
}

}  // namespace bingo
