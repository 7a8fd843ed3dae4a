/*
 * Places the active children of a node in a row, column or grid and repeats this until nothing
 * changes. Each Layout remembers in arranged_ the sizes it last worked with, and IsStale compares
 * them with the present ones, so an unchanged layout costs only that check. ArrangeAllLayouts
 * sweeps the enabled layouts in passes, because one that fits its children changes a size that
 * another may depend on.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <numeric>

#include "platform/run/run_state.h"
#include "platform/ui/scroll_view.h"

namespace platform {
namespace {

// A layout that resizes itself unsettles the one around it, so nested ones take a pass each.
constexpr int MostPasses = 8;

struct EnabledLayouts {
  std::vector<Ref<Layout>> all;
};

double Span(const std::vector<double>& lengths, double spacing) {
  if (lengths.empty()) return 0;
  // Lengths of 10, 20 and 30 with a spacing of 5 give 70: two gaps, none at the ends.
  return std::accumulate(lengths.begin(), lengths.end(), spacing * static_cast<double>(lengths.size() - 1));
}

void Resize(const Ref<Node>& node, Vec2 size) {
  const Ref<ScrollView> view = node->GetAbove<ScrollView>();
  // The content of a scroll view is resized through the view, other nodes directly.
  view && view->Content() == node ? view->ResizeContent(size) : node->SetSize(size);
}

}  // namespace

REGISTER_COMPONENT(Layout);

void Layout::Declare(Declaration& declare) {
  declare.Field("kind", kind_, {"row", "column", "grid"});
  declare.Field("columns", columns_);
  declare.Field("spacing", spacing_);
  declare.Field("padding", padding_);
  DeclareAlignment(declare, align_, verticalAlign_);
  declare.Field("fit", fitsChildren_);
}

void Layout::OnEnable() {
  auto& all = RunState<EnabledLayouts>().all;
  // Disabling does not take a layout off the list; the next sweep does. One that is switched off
  // and on in between is still there and must not be added twice.
  if (std::ranges::find(all, Ref<Layout>(this)) == all.end()) all.emplace_back(this);
}

void Layout::SetSpacing(double spacing) {
  spacing_ = {spacing, spacing};
  // An empty record counts as stale, which forces a new arrangement.
  arranged_.clear();
}

std::vector<Layout::Box> Layout::Boxes() const {
  // The node's own box comes first, so a change of its size is noticed as well; Arrange drops this
  // entry.
  std::vector<Box> boxes{{GetNode(), GetNode()->Size()}};
  for (const auto& child : GetNode()->OwnedChildren()) {
    if (child->IsActive()) boxes.push_back({child.get(), child->Size()});
  }
  return boxes;
}

// The same as comparing with Boxes(), but this runs in every step and so allocates nothing.
bool Layout::IsStale() const {
  const Node& node = *GetNode();
  if (arranged_.empty() || arranged_.front().size != node.Size()) return true;
  size_t next = 1;
  for (const auto& child : node.OwnedChildren()) {
    if (!child->IsActive()) continue;
    if (next == arranged_.size() || arranged_[next++] != Box{child.get(), child->Size()}) return true;
  }
  // Entries left over mean that children at the end have gone or become inactive.
  return next != arranged_.size();
}

size_t Layout::ColumnCount(const std::vector<Box>& children) const {
  // At least one column even without children, since Arrange divides by the count.
  if (kind_ == Kind::Column || children.empty()) return 1;
  if (kind_ == Kind::Row) return children.size();
  if (columns_ > 0) return columns_;
  float widest = 0;
  for (const Box& child : children) widest = std::max(widest, child.size.x);
  // One spacing is added because n columns have only n - 1 gaps. With a width of 340, padding and
  // spacing of 10 and a widest child of 100, 330 / 110 gives 3 columns; the small addition below
  // keeps rounding from losing the third.
  const float room = GetNode()->Size().x - 2 * padding_.x + spacing_.x;
  return static_cast<size_t>(std::max(1.0f, room / std::max(1.0f, widest + spacing_.x) + 0.001f));
}

// Rows and columns are grids of one row or one column.
void Layout::Arrange() {
  std::vector<Box> children = Boxes();
  children.erase(children.begin());
  const size_t columns = ColumnCount(children);

  // Columns that no child reaches get no entry, so they add neither width nor spacing.
  std::vector<double> widths(std::min(columns, children.size()));
  // Rounded up: 7 children in 3 columns take 3 rows.
  std::vector<double> heights((children.size() + columns - 1) / columns);
  for (size_t i = 0; i < children.size(); ++i) {
    widths[i % columns] = std::max<double>(widths[i % columns], children[i].size.x);
    heights[i / columns] = std::max<double>(heights[i / columns], children[i].size.y);
  }
  const Vec2 needed = Vec2{Span(widths, spacing_.x), Span(heights, spacing_.y)} + padding_ * 2;
  if (fitsChildren_) {
    // A grid that takes as many columns as fit keeps the width that decides them.
    const bool keepsWidth = kind_ == Kind::Grid && columns_ <= 0;
    Resize(GetNode(), {keepsWidth ? GetNode()->Size().x : needed.x, needed.y});
  }

  // Read after the resize, so the children are placed in the new rectangle.
  const Rect rect = GetNode()->LocalRect();
  const Vec2 share{ShareBefore(align_), ShareBefore(verticalAlign_)};
  // With 300 available, 200 needed and centring, the block starts 50 further right.
  const double firstLeft = rect.min.x + padding_.x + (rect.Size().x - needed.x) * share.x;
  double left = firstLeft;
  double top = rect.max.y - padding_.y - (rect.Size().y - needed.y) * share.y;
  for (size_t i = 0; i < children.size(); ++i) {
    const Rect own = children[i].node->LocalRect();
    // The room a child leaves in its cell is shared out by the same alignment as the whole block.
    const Vec2 spare = Vec2{widths[i % columns], heights[i / columns]} - own.Size();
    children[i].node->SetPosition(
        {left + spare.x * share.x - own.min.x, top - spare.y * share.y - own.max.y});
    left += widths[i % columns] + spacing_.x;
    if ((i + 1) % columns == 0) {
      left = firstLeft;
      top -= heights[i / columns] + spacing_.y;
    }
  }
  // Taken after the node's own resize; an earlier record would make the layout stale again at
  // once.
  arranged_ = Boxes();
}

void ArrangeAllLayouts() {
  auto& all = RunState<EnabledLayouts>().all;
  std::erase_if(all, [](const Ref<Layout>& layout) { return !layout || !layout->IsActiveAndEnabled(); });
  bool isSettled = false;
  // Ends early after a pass that found nothing stale. Layouts that keep unsettling each other stop
  // at the limit and go on in the next call.
  for (int pass = 0; pass < MostPasses && !isSettled; ++pass) {
    isSettled = true;
    for (const Ref<Layout>& layout : all) {
      if (!layout->IsStale()) continue;
      layout->Arrange();
      isSettled = false;
    }
  }
}

}  // namespace platform
