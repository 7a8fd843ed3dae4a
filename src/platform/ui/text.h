// A label, with <size=N>, <color=...> and <b> tags, wrapping, an outline and emoji.
#pragma once

#include <string>

#include "platform/text/text_settings.h"
#include "platform/ui/graphic.h"

namespace platform {

struct TextBlock;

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

  // False shows tags as they are written: for words that a player typed.
  void SetRich(bool isRich);
  void SetWrapping(bool wraps);
  Color OutlineColor() const;
  // Its glyphs as placed in the node's rectangle; the same object for as long as nothing changes.
  const std::shared_ptr<const TextBlock>& Block() const;

  // Set by the input field that is being edited.
  struct Caret {
    size_t offset = 0;
    bool selectsAll = false;
    double movedAt = 0;
  };
  std::optional<Caret> caret;

 private:
  TextSettings settings_;
  Color outlineColor_{0.11, 0.04, 0.27};
  mutable std::shared_ptr<const TextBlock> block_;
};

}  // namespace platform
