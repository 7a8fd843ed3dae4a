// The Wildo picker's fan of cards: a strip that is swiped sideways and comes to rest on one page.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "platform/ui/pointer.h"

namespace cards {

// The pages are the children of `Content`, evenly spaced; page 0 is the two.
class HorizontalScrollSnap : public Component, public DragListener {
 public:
  void Declare(Declaration& declare) override;
  void OnCreate() override;
  void Update() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Changes at once with a step, while the strip is still on its way.
  int CurrentPage() const { return currentPage_; }
  void NextScreen() { GoToPage(currentPage_ + 1); }
  void PreviousScreen() { GoToPage(currentPage_ - 1); }
  void ResetCards(int chosenCard) { GoToPage(chosenCard); }

  Signal<int> PageChanged;
  Ref<Node> Content;
  int StartingPage = 0;
  // The share of the remaining way that it would cover in a second.
  double TransitionSpeed = 12;

 private:
  void GoToPage(int page);
  double RestingPlace(int page) const;
  int NearestPage(double contentX) const;
  void MoveContentTo(double x);
  void ReSetPivots();
  void ResizeContainers();
  void SortCards(int currPage);

  std::vector<Ref<Node>> pages_;
  int currentPage_ = 0;
  bool isDragging_ = false;
  // From the pointer to the content.
  double grip_ = 0;
  double velocity_ = 0;
  double lastX_ = 0;
};

}  // namespace cards
