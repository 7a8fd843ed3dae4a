/*
 * Checks where nested layouts put their children and how text is read, broken into lines and
 * shrunk. The layout test opens a scene, changes it and looks at sizes and positions after a step.
 * The text tests mostly call LayOutText directly and judge the placed glyphs, taking glyphs with
 * the same pen height as one line.
 */
#include <map>

#include "platform/text/text_block.h"
#include "support/ui_fixture.h"

namespace platform {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, NestedLayoutsSettleInOneStepAndThenLeaveTheirChildrenAlone) {
  Open("Layouts");
  EXPECT_EQ(Find("Inner")->Size(), Vec2(104, 66));
  EXPECT_EQ(Find("Cell1")->WorldPosition(), Vec2(-401, 65));
  EXPECT_EQ(Find("Cell2")->WorldPosition(), Vec2(-455, 29));
  EXPECT_EQ(Find("After")->Position(), Vec2(-366, 40));

  // A child that is switched off and one that is destroyed both give up their place, so After
  // moves 54 to the left.
  Find("Cell0")->SetActive(false);
  Find("Cell1")->Destroy();
  Steps();
  EXPECT_EQ(Find("After")->Position(), Vec2(-420, 40));

  // Nothing in the layout changes here, so it does not run again and a position set by hand stays.
  Find("After")->SetPosition({1, 2});
  Steps();
  EXPECT_EQ(Find("After")->Position(), Vec2(1, 2));
}

TEST_F(LayoutTest, TagsAreReadAndEverythingElseIsText) {
  const Ref<Text> text = Node::Create("Label")->Add<Text>();
  // A tag that is not known, has a bad value or is not closed stays in the text. In the last case
  // the outer brackets are text around a real tag, and the closing tag without an opening one
  // disappears.
  const std::pair<const char*, const char*> cases[] = {
      {"<size=83>5</size> <b>x</b>", "5 x"},
      {"<color=\"#c5092e\">red <color=#0068FFFF>blue</color>", "red blue"},
      {"a < b <i>c</i> <size=big> <", "a < b <i>c</i> <size=big> <"},
      {"<<b>></color>", "<>"}};
  for (const auto& [written, plain] : cases) {
    text->SetText(written);
    EXPECT_EQ(text->PlainText(), plain);
  }

  const auto glyphs =
      LayOutText({.text = "<color=#f00>a<size=80><color=#00f>b</color>c</size></color>d"}, {}).glyphs;
  // Closing the inner colour brings back the outer one, so c is red again while it still has size
  // 80. After both are closed, d has no colour of its own and the default size.
  EXPECT_EQ(glyphs[1].color, Color(0, 0, 1));
  EXPECT_EQ(glyphs[2].color, Color(1, 0, 0));
  EXPECT_EQ(glyphs[2].size, 80);
  EXPECT_FALSE(glyphs[3].color);
  EXPECT_EQ(glyphs[3].size, 40);
}

TEST_F(LayoutTest, TextWrapsAndShrinksIntoItsBox) {
  struct Case {
    TextSettings settings;
    Vec2 box;
    size_t lines;
    bool shrinks;
  };
  // PLAY NOW breaks at its space when the box is narrow, but has to shrink when wrapping is off.
  // Text without a space may stay on one line and shrink, like the amount, or be broken and
  // shrunk, like the forty letters.
  const Case cases[] = {{{.text = "PLAY NOW"}, {300, 40}, 1, false},
                        {{.text = "PLAY\nNOW"}, {300, 100}, 2, false},
                        {{.text = "PLAY NOW"}, {110, 100}, 2, false},
                        {{.text = "PLAY NOW", .wraps = false}, {110, 100}, 1, true},
                        {{.text = "$1,234,567,890", .outline = 4}, {180, 100}, 1, true},
                        {{.text = std::string(40, 'W')}, {200, 200}, 6, true}};
  for (const auto& [settings, box, lines, shrinks] : cases) {
    SCOPED_TRACE(settings.text);
    const TextBlock block = LayOutText(settings, box);
    // A tenth of a unit on either side allows for rounding.
    const Rect inside{{-0.1, 0}, box};
    std::set<float> baselines;
    for (const PlacedGlyph& glyph : block.glyphs) {
      baselines.insert(glyph.pen.y);
      // Glyphs without a typeface are exempt from the check but still count towards the lines.
      EXPECT_TRUE(!glyph.typeface || inside.Contains(glyph.pen + Vec2{glyph.advance - 0.1, 0}));
    }
    EXPECT_EQ(baselines.size(), lines);
    EXPECT_EQ(block.scale < 1, shrinks);
  }
}

// The texts of its lines, from top to bottom.
std::vector<std::string> LinesOf(const TextBlock& block) {
  // Maps each baseline to the range of text offsets on it. The map sorts by height, which gives
  // the lines from top to bottom.
  std::map<float, std::pair<size_t, size_t>> spans;
  for (const PlacedGlyph& glyph : block.glyphs) {
    if (!glyph.typeface) continue;
    // The first glyph of a line opens the range and later ones widen it. The end is one past the
    // offset, which suits the one-byte characters used here.
    auto [span, isNew] = spans.try_emplace(glyph.pen.y, glyph.offset, glyph.offset + 1);
    span->second.first = std::min(span->second.first, glyph.offset);
    span->second.second = std::max(span->second.second, glyph.offset + 1);
  }
  std::vector<std::string> lines;
  for (const auto& [baseline, span] : spans)
    lines.push_back(block.settings.text.substr(span.first, span.second - span.first));
  return lines;
}

TEST_F(LayoutTest, ALastLineOfOneShortWordTakesTheWordBeforeItWhereBothFit) {
  // Each box is as wide as the first line that a plain break would give.
  struct Case {
    std::string text;
    std::string widest;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"WWWW WWWW ME!", "WWWW WWWW", {"WWWW", "WWWW ME!"}},
      {"WWWW WWWW ME!\nWWWW WWWW it.", "WWWW WWWW", {"WWWW", "WWWW ME!", "WWWW", "WWWW it."}},
      // A longer word, a word that has a line of its own, a line that would be too wide, a single line.
      {"WWWW WWWW WORDS", "WWWW WWWW", {"WWWW WWWW", "WORDS"}},
      {"WWWWWWWW ME!", "WWWWWWWW", {"WWWWWWWW", "ME!"}},
      {"I WWWWWWW ME!", "I WWWWWWW", {"I WWWWWWW", "ME!"}},
      {"WWWW\nME!", "WWWW WWWW", {"WWWW", "ME!"}},
      {"WW ME!", "WWWW WWWW", {"WW ME!"}},
  };
  for (const auto& [text, widest, lines] : cases) {
    SCOPED_TRACE(text);
    // Measured without a box, and one unit wider so that the line surely fits.
    const double width = LayOutText({.text = widest}, {}).extent.x + 1;
    const TextBlock block = LayOutText({.text = text}, {width, 1000});
    // Without this, a text that was shrunk to fit could pass with the right lines.
    EXPECT_EQ(block.scale, 1);
    EXPECT_EQ(LinesOf(block), lines);
  }
}

}  // namespace
}  // namespace platform
