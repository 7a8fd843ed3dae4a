/*
 * Setters only change the settings; the layout waits until Block is asked for it. Block compares
 * the settings and the node's size with those its last layout was made from, so no setter has to
 * mark anything as out of date.
 */
#include "platform/ui/text.h"

#include "platform/text/rich_text.h"
#include "platform/text/text_block.h"

namespace platform {

REGISTER_COMPONENT(Text);

void Text::Declare(Declaration& declare) {
  Graphic::Declare(declare);
  declare.Field("text", settings_.text);
  declare.Field("font", settings_.font);
  declare.Field("size", settings_.size);
  DeclareAlignment(declare, settings_.align, settings_.verticalAlign);
  declare.Field("wrap", settings_.wraps);
  declare.Field("fit", settings_.shrinksToFit);
  declare.Field("rich", settings_.isRich);
  declare.Field("outline", settings_.outline);
  declare.Field("outlineColor", outlineColor_);
  declare.Field("shadow", settings_.shadow);
  declare.Field("lineSpacing", settings_.lineSpacing);
}

const std::string& Text::GetText() const { return settings_.text; }
void Text::SetText(std::string text) { settings_.text = std::move(text); }

std::string Text::PlainText() const {
  if (!settings_.isRich) return settings_.text;
  std::string plain;
  // Joins the spans between the tags, so "<b>Hi</b> you" becomes "Hi you". Text that is not rich
  // returns above, since its tags are part of the words.
  for (const TextSpan& span : ParseRichText(settings_.text)) plain += span.text;
  return plain;
}

double Text::FontSize() const { return settings_.size; }
void Text::SetFontSize(double size) { settings_.size = size; }
void Text::SetFont(Font font) { settings_.font = std::move(font); }
Color Text::OutlineColor() const { return outlineColor_; }
// Kept outside the settings, so a new colour causes no new layout.
void Text::SetOutlineColor(Color color) { outlineColor_ = color; }
void Text::SetRich(bool isRich) { settings_.isRich = isRich; }
void Text::SetWrapping(bool wraps) { settings_.wraps = wraps; }

const std::shared_ptr<const TextBlock>& Text::Block() const {
  const Vec2 box = GetNode()->Size();
  if (!block_ || block_->box != box || block_->settings != settings_) {
    // Makes a new block and leaves the old one unchanged for whoever still shares it.
    block_ = std::make_shared<TextBlock>(LayOutText(settings_, box));
  }
  return block_;
}

}  // namespace platform
