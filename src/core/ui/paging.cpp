/*
 * Keeps one page active at a time. Start and the declared operation both go through NextStep,
 * which moves the index and then rewrites each page, bullet and button from it, so no earlier
 * state has to be undone.
 */
#include "core/ui/paging.h"

#include <algorithm>

#include "core/log/error_manager.h"

namespace core {

REGISTER_COMPONENT(Paging);

void Paging::Declare(Declaration& declare) {
  declare.Field("Name", Name);
  declare.Field("Steps", Steps);
  declare.Field("StepsBullets", StepsBullets);
  declare.Field("NextBtn", NextBtn);
  declare.Field("PrevBtn", PrevBtn);
  declare.Operation("NextStep", this, &Paging::NextStep);
  declare.Operation("Close", this, &Paging::Close);
}

void Paging::Start() { NextStep(0); }

void Paging::NextStep(int step) {
  // The floor of 0 keeps the clamp's bounds in order when there are no pages. With three pages
  // last is 2, so a step of 5 from page 1 stops at 2.
  const int last = std::max(static_cast<int>(Steps.size()) - 1, 0);
  CurrentStep = std::clamp(CurrentStep + step, 0, last);
  ErrorManager::ClientLog(Name + " Paging Next Step", std::to_string(CurrentStep));

  NextBtn->SetInteractable(CurrentStep < last);
  PrevBtn->SetInteractable(CurrentStep > 0);
  for (int page = 0; page < std::ssize(Steps); ++page) {
    Steps[page]->SetActive(page == CurrentStep);
    // Each page needs a bullet at the same index: at throws on a shorter list.
    StepsBullets.at(page)->SetEnabled(page == CurrentStep);
  }
}

void Paging::Close() {
  ErrorManager::ClientLog(Name + " Paging Close", std::to_string(CurrentStep));
  EventManager::TriggerEvent(eventNames::PagingPopupClosed);
}

}  // namespace core
