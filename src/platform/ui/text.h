// A label, with <size=N>, <color=...> and <b> tags, wrapping, an outline and emoji.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  void Declare(Declaration& declare) override;

  const std::string& GetText() const;
  void SetText(std::string text);
  // What a reader sees: the text without its tags.
  std::string PlainText() const;

  double FontSize() const;
  void SetFontSize(double size);
  void SetFont(Font font);
  void SetOutlineColor(Color color);
  // The room that the text takes at its font size, wrapped to the node's width when it wraps.
  Vec2 PreferredSize() const;
};

}  // namespace platform
