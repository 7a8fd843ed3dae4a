/*
 * Scrolls a strip of pages sideways and comes to rest with one page in the middle. Dragging moves
 * the content directly and updates the current page; after release, `Update` glides the content to
 * that page's resting place. `MoveContentTo` also rescales the pages, so size follows position,
 * and `PageChanged` triggers the sorting that keeps the middle page in front.
 */
#include "cards/table/horizontal_scroll_snap.h"

#include <algorithm>

#include "core/log/my_logger.h"

namespace cards {
namespace {

// The template's layout: a page is in the middle when the content has moved left from `ContentHome` by as
// much as the page lies right of `FirstPageX`, and shrinks to nothing over `VanishingDistance`.
constexpr double ContentHome = 420;
constexpr double FirstPageX = -490;
constexpr double VanishingDistance = 280;

constexpr double SnapDistance = 0.2;
// A fling carries the strip as far as its speed would in this time.
constexpr double FlingSeconds = 0.12;
constexpr int VisibleNeighbours = 3;

}  // namespace

REGISTER_COMPONENT(HorizontalScrollSnap);

void HorizontalScrollSnap::Declare(Declaration& declare) {
  declare.Field("Content", Content);
  declare.Field("StartingPage", StartingPage);
  declare.Field("TransitionSpeed", TransitionSpeed);
  declare.Operation("NextScreen", this, &HorizontalScrollSnap::NextScreen);
  declare.Operation("PreviousScreen", this, &HorizontalScrollSnap::PreviousScreen);
  declare.Operation("ResetCards", this, &HorizontalScrollSnap::ResetCards);
}

// The pages must be collected before anything else here, since the resting places, scaling and
// sorting all work on `pages_`.
void HorizontalScrollSnap::OnCreate() {
  // Remembered, since sorting the cards reorders the children.
  pages_ = Content->Children();
  currentPage_ = StartingPage;
  ReSetPivots();
  MoveContentTo(RestingPlace(currentPage_));
  SortCards(currentPage_);
  PageChanged.Add({this, &HorizontalScrollSnap::SortCards});
}

void HorizontalScrollSnap::Update() {
  const double x = Content->Position().x;
  if (isDragging_) {
    // Smoothed speed in units per second: each frame moves it 30 percent towards the latest
    // reading, so one jerky frame doesn't decide the fling.
    velocity_ = std::lerp(velocity_, (x - std::exchange(lastX_, x)) / FrameTime, 0.3);
    return;
  }
  const double target = RestingPlace(currentPage_);
  if (x == target) return;
  // The glide covers a fraction of the remaining way per frame and would creep on; setting the
  // exact target lets the test above end it.
  const bool isClose = std::abs(target - x) < SnapDistance;
  MoveContentTo(isClose ? target : std::lerp(x, target, TransitionSpeed * FrameTime));
}

void HorizontalScrollSnap::OnBeginDrag(const PointerEvent& event) {
  isDragging_ = true;
  velocity_ = 0;
  lastX_ = Content->Position().x;
  // Distance from pointer to content, so the strip doesn't jump when gripped. With content at 420
  // and a press at 100 the grip is 320, and moving to 60 puts the content at 380.
  grip_ = lastX_ - Content->Parent()->ToLocal(event.pressPosition).x;
}

void HorizontalScrollSnap::OnDrag(const PointerEvent& event) {
  const double x = Content->Parent()->ToLocal(event.position).x + grip_;
  // The last page has the lowest resting place, as the content moves left, so it is the lower
  // bound.
  MoveContentTo(std::clamp(x, RestingPlace(static_cast<int>(pages_.size()) - 1), RestingPlace(0)));
  GoToPage(NearestPage(x));
}

void HorizontalScrollSnap::OnEndDrag(const PointerEvent&) {
  isDragging_ = false;
  // A release at speed -1000 aims 120 further left. The drag flag is down, so `Update` takes over
  // the movement.
  GoToPage(NearestPage(Content->Position().x + velocity_ * FlingSeconds));
}

void HorizontalScrollSnap::GoToPage(int page) {
  page = std::clamp(page, 0, static_cast<int>(pages_.size()) - 1);
  // Listeners hear of actual changes only; a drag within the same page raises nothing.
  if (std::exchange(currentPage_, page) != page) PageChanged.Raise(page);
}

// A page at -490 rests at 420, one at -210 at 140.
double HorizontalScrollSnap::RestingPlace(int page) const {
  return ContentHome - (pages_.at(page)->Position().x - FirstPageX);
}

int HorizontalScrollSnap::NearestPage(double contentX) const {
  // Assumes evenly spaced pages and at least two of them, since page 1 gives the spacing. With a
  // spacing of 280, content at 100 gives 320 / 280, rounded to page 1.
  return static_cast<int>(std::lround((ContentHome - contentX) / (ContentHome - RestingPlace(1))));
}

void HorizontalScrollSnap::MoveContentTo(double x) {
  Content->SetPosition({x, Content->Position().y});
  ResizeContainers();
}

void HorizontalScrollSnap::ReSetPivots() {
  // Centred, so that pages shrink towards their own middle.
  for (const Ref<Node>& page : pages_) page->SetPivot({0.5, 0.5});
}

void HorizontalScrollSnap::ResizeContainers() {
  const double moved = std::abs(Content->Position().x - ContentHome);
  for (const Ref<Node>& page : pages_) {
    // Halfway between pages 280 apart both neighbours are 140 off and get scale 0.5; from 280 on
    // the scale is held at 0 rather than turning negative.
    const double distance = std::abs(moved - (page->Position().x - FirstPageX));
    page->SetScale(std::max(0.0, 1 - distance / VanishingDistance));
  }
}

void HorizontalScrollSnap::SortCards(int currPage) {
  MyLogger::Debug(std::to_string(currPage));
  // Goes from the farthest neighbours inwards, so the current page is brought to the front last
  // and covers the others. Neighbours beyond either end are skipped.
  for (int distance = VisibleNeighbours; distance >= 0; --distance) {
    for (const int page : {currPage + distance, currPage - distance}) {
      if (page >= 0 && page < std::ssize(pages_)) pages_[page]->BringToFront();
    }
  }
}

}  // namespace cards
