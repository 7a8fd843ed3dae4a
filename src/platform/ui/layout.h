// Places a node's active children in a row, a column or a grid, in every step in which that is needed.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/alignment.h"

namespace platform {

class Layout : public Component {
 public:
  void Declare(Declaration& declare) override;

  // Does now what would happen later in the step.
  void Arrange();
  void SetSpacing(double spacing);

  void OnEnable() override;

 private:
  friend void ArrangeAllLayouts();
  enum class Kind { Row, Column, Grid };

  // What an arrangement depends on: first the node itself, then each active child.
  struct Box {
    Ref<Node> node;
    Vec2 size;
    bool operator==(const Box&) const = default;
  };

  bool IsStale() const;
  std::vector<Box> Boxes() const;
  size_t ColumnCount(const std::vector<Box>& children) const;

  Kind kind_ = Kind::Row;
  Vec2 spacing_;
  Vec2 padding_;
  int columns_ = 0;
  Align align_ = Align::Center;
  VerticalAlign verticalAlign_ = VerticalAlign::Middle;
  bool fitsChildren_ = false;
  std::vector<Box> arranged_;
};

void ArrangeAllLayouts();

}  // namespace platform
