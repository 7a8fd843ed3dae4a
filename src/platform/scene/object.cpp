/*
 * Gives each object a pooled anchor, through which references notice that it has gone without
 * touching its memory.
 */
#include "platform/scene/object.h"

#include <deque>
#include <vector>

namespace platform {
namespace {

struct AnchorPool {
  std::deque<detail::Anchor> anchors;
  std::vector<detail::Anchor*> spare;
};

// Never freed: a reference may be tested after its application, or main, has ended.
AnchorPool& Pool() {
  static AnchorPool* const pool = new AnchorPool;
  return *pool;
}

detail::Anchor* TakeAnchor() {
  AnchorPool& pool = Pool();
  // A deque keeps its elements in place as it grows at the end, so anchor pointers stay valid.
  if (pool.spare.empty()) return &pool.anchors.emplace_back();
  detail::Anchor* anchor = pool.spare.back();
  pool.spare.pop_back();
  return anchor;
}

}  // namespace

detail::Handle::Handle(const Object* object)
    : anchor_(object ? object->anchor_ : nullptr), generation_(anchor_ ? anchor_->generation : 0) {}

Object::Object() : anchor_(TakeAnchor()) { anchor_->target = this; }

Object::~Object() { Expire(); }

void Object::Expire() {
  if (!anchor_) return;
  anchor_->target = nullptr;
  // A handle from generation 4 fails against 5, even once the anchor serves another object.
  ++anchor_->generation;
  Pool().spare.push_back(std::exchange(anchor_, nullptr));
}

void Object::SetReachable(bool isReachable) {
  if (anchor_) anchor_->target = isReachable ? this : nullptr;
}

}  // namespace platform
