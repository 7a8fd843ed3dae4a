/*
 * Checks the packer from the outside: most tests write a small source tree, pack it, then read
 * back what landed under out. Sources lie in src, beside out and cache, and they must be written
 * before Start() or Pack() for that run to see them. Tests that call Pack() repeatedly rely on the
 * folders staying between calls, so a later result depends on the earlier ones. Two tests go below
 * that level: one inspects the plan without packing, the other levels samples in memory.
 */
#include <fmt/format.h>

#include "pack/plan.h"
#include "pack/samples.h"
#include "platform/assets/asset_data.h"
#include "platform/draw/picture_file.h"
#include "platform/io/program.h"
#include "support/packed_content.h"

namespace {

using namespace platform;
using namespace testing;
using Packer = support::PackedContent;

// The four borders differ so that a mixed-up order shows. The red tint is a default that a user of
// the drawing can override, and the id is there to collide when the drawing is placed twice.
constexpr const char* Dot = R"svg(<svg width="40" height="20" borders="1 2 3 4" density="2">
  <Params tint="red"/><radialGradient id="own"><stop stop-color="{tint}"/></radialGradient>
  <circle r="9" fill="url(#own)"/></svg>)svg";

// From the header of a PNG file that is less than 256 pixels wide.
int PixelWidth(const std::string& png) { return static_cast<unsigned char>(png.at(19)); }

TEST_F(Packer, MakesBundlesFromFoldersAndManifests) {
  Write("kit/art/shapes/Dot.svg", Dot);
  Write("bundles/marketing/sale/Volume.txt", "loud");
  Write("bundles/marketing/sale/Art/Dot.svg", Dot);
  // The leading underscore keeps this drawing out of the bundle, so the names listed below lack
  // it.
  Write("bundles/marketing/sale/_Unused.svg", Dot);
  Write("bucket/_room/Table.xml", "<Node name='Table{n}'/>");
  // The folder room1 and the manifest's bundle room1 must merge: this text ends up beside the
  // included Table and the manifest's Frame (1).
  Write("bucket/room1/Extra.txt", "");
  // Two values of n and two names each make four bundles: room1, old/room1, room2 and old/room2.
  Write("bucket/assets.xml", R"xml(<Assets><Repeat var="n" in="1, 2"><Bundle name="room{n}, old/room{n}">
    <Include folder="bucket/_room"/><Sprite name="Frame ({n})" art="Dot" tint="blue" width="80"/>
    </Bundle></Repeat><File name="pictures/fox.png" emoji="🦊"/></Assets>)xml");
  Start();

  const Bundle sale = Bundle::Open(Path("out/bundles/marketing/sale"));
  EXPECT_THAT(sale.AssetNames(), ElementsAre("Art/Dot", "Volume"));
  const Sprite dot = sale.LoadSprite("Art/Dot");
  EXPECT_EQ(dot.NativeSize(), Vec2(40, 20));
  EXPECT_EQ(dot.Shared()->borders.right, 3);
  // Density adds pixels but not size: 40 units at density 2 make 80 pixels, while NativeSize stays
  // 40 by 20.
  EXPECT_EQ(PixelWidth(dot.Shared()->read()), 80);

  EXPECT_THAT(Bundle::Open(Path("out/bucket/room1")).AssetNames(),
              ElementsAre("Extra", "Frame (1)", "Table"));
  const Bundle room = Bundle::Open(Path("out/bucket/old/room2"));
  EXPECT_EQ(room.LoadTemplate("Table").Create()->Name(), "Table2(Clone)");
  // Only the width is given, so the height follows the drawing's proportions: 80 * 20 / 40 = 40.
  EXPECT_EQ(room.LoadSprite("Frame (2)").NativeSize(), Vec2(80, 40));
  // 136 is above 127, so this also needs the unsigned cast in PixelWidth where char is signed.
  EXPECT_EQ(PixelWidth(ReadFile(Path("out/bucket/pictures/fox.png")).value()), 136);
}

TEST_F(Packer, PicturesComeBackInTheirOwnColoursAndOpaqueOnesWithoutAlpha) {
  // The blue covers columns 0 and 1 completely; columns 2 and 3 keep only the half-transparent
  // red.
  Write("bundles/a/Veiled.svg",
        "<svg width='4' height='4'><rect width='4' height='4' fill='#f00' "
        "fill-opacity='.5'/><rect width='2' height='4' fill='#20f'/></svg>");
  Write("bundles/a/Solid.svg", "<svg width='4' height='4'><rect width='4' height='4' fill='#2040ff'/></svg>");
  Start();
  const Bundle bundle = Bundle::Open(Path("out/bundles/a"));
  // The colour type in the header: 6 with alpha, 2 without.
  const std::string veiledFile = bundle.LoadSprite("Veiled").Shared()->read();
  const std::string solidFile = bundle.LoadSprite("Solid").Shared()->read();
  // The header's data starts at byte 16; four bytes each of width and height and one of bit depth
  // put the colour type at 25.
  EXPECT_EQ(veiledFile.at(25), 6);
  EXPECT_EQ(solidFile.at(25), 2);

  const Bitmap veiled = DecodePicture(veiledFile);
  EXPECT_EQ(veiled.GetFormat(), Bitmap::Format::Translucent);
  EXPECT_EQ(veiled.Colors(1)[0], 0xFF2200FF);
  // Premultiplied again, to within rounding.
  const uint32_t half = veiled.Colors(1)[3];
  // Half of 255 is 127.5, so alpha and premultiplied red may each land on either side of it.
  EXPECT_NEAR(half >> 24, 0x80, 1);
  EXPECT_NEAR(half >> 16 & 0xFF, 0x80, 1);
  EXPECT_EQ(half & 0xFFFF, 0);

  const Bitmap solid = DecodePicture(solidFile);
  EXPECT_EQ(solid.GetFormat(), Bitmap::Format::Opaque);
  EXPECT_EQ(solid.Colors(2)[2] & 0xFFFFFF, 0x2040FFu);
}

TEST_F(Packer, PlacedDrawingsKeepTheirOwnIdsAndOnlyUsedDefinitionsAreTaken) {
  Write("kit/art/Dot.svg", Dot);
  Write("kit/art/defs.svg",
        "<svg><defs><g id='a'><use href='#b'/></g><g id='b'/><g id='idle'/></defs></svg>");
  // Both placed drawings bring the id own, so each needs its own prefix. The use of a pulls in b
  // through a's own reference, but nothing reaches idle.
  Write("resources/Two.svg",
        "<svg width='9' height='9'><Draw art='Dot'/><Draw art='Dot' tint='blue'/><use href='#a'/></svg>");
  pack::Sources sources({Path("src")});
  EXPECT_THAT(pack::MakePlan(sources).bundles.at("resources").at("Two.png").source,
              AllOf(ContainsRegex("id=.d1-own.*red.*#d1-own.*id=.d2-own.*blue.*#d2-own"),
                    HasSubstr("id=\"b\""), Not(HasSubstr("idle"))));
}

TEST_F(Packer, RedoesOnlyWhatChangedAndGivesTheSameBytesEveryTime) {
  Write("bundles/a/Dot.svg", Dot);
  // Noise is the hard case for repeatable bytes, since a freshly seeded generator would change the
  // bundle.
  Write("bundles/a/Beep.sox", "synth 0.1 whitenoise");
  Write("bundles/b/Note.txt", "one");
  Write("bundles/gone/Note.txt", "");
  EXPECT_EQ(Pack().renderedCount, 2);
  const std::string first = ReadFile(Path("out/bundles/a")).value();

  Write("bundles/b/Note.txt", "another");
  RemoveFile(Path("src/bundles/gone/Note.txt"));
  EXPECT_THAT(Pack(), FieldsAre(IsEmpty(), 0, 1));
  EXPECT_FALSE(FileSize(Path("out/bundles/gone")));

  std::filesystem::remove_all(Path("out"));
  // With the cache gone as well as the output, equal bytes can only come from rendering again.
  std::filesystem::remove_all(Path("cache"));
  EXPECT_EQ(Pack().renderedCount, 2);
  // A plain comparison keeps a mismatch from printing two whole binary bundles.
  EXPECT_TRUE(ReadFile(Path("out/bundles/a")) == first);
}

TEST_F(Packer, ListsEveryMistakeWithItsPlaceUntilItIsMended) {
  Write("resources/A.xml", "<Node>\n<Node at='{x}'/></Node>");
  Write("resources/B.svg", "<svg width='9' height='9'>\n<rect fill='url(#lost)'/></svg>");
  Write("resources/C.svg", "<svg width='9' height='9'><Emoji char='q'/></svg>");
  Write("resources/D.sox", "synth nonsense 1 2 3");
  Write("resources/assets.xml",
        "<Assets><Text name='t'/>\n<Text name='T'/>\n<Sprite name='s' art='No'/></Assets>");
  const auto expected = ElementsAre(
      HasSubstr("A.xml:2: \"x\" is not set"), HasSubstr("B.svg:2: no id \"lost\""),
      HasSubstr("C.svg:1: the emoji font has no"), HasSubstr("D.sox: sox failed"),
      HasSubstr("assets.xml:2: \"T\" is also made by"), HasSubstr("assets.xml:3: no drawing \"No\""));
  EXPECT_THAT(Pack().errors, expected);
  // Nothing was mended, so a second run must report the same list rather than take the failed
  // sources as done.
  EXPECT_THAT(Pack().errors, expected);
}

TEST_F(Packer, TheCheckProgramFailsOnMistakesInAnyBundle) {
  Write("kit/a.xml", "<Kit><Piece name='Mask'/></Kit>");
  Write("bucket/deep/down/T.xml", "<Node>\n<Unheard/></Node>");
  // The packer accepts both mistakes; they are left for the check program, which needs this output
  // to read.
  ASSERT_THAT(Pack().errors, IsEmpty());
  const std::string command = fmt::format("'{}/kestrune-check' '{}' 2>'{}'", ProgramFolder().string(),
                                          Path("out").string(), Path("said").string());
  // The shell also returns nonzero when it cannot start the program, so the messages in said are
  // what prove the mistakes were found.
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_THAT(
      ReadFile(Path("said")).value(),
      AllOf(HasSubstr("T.xml:2: Unheard"), HasSubstr("a.xml:1: the piece Mask is named like a component")));
}

TEST_F(Packer, LeavesAFolderThatIsNotItsOwnAlone) {
  WriteFile(Path("out/letter.txt"), "dear");
  EXPECT_THAT(Pack().errors, SizeIs(1));
  EXPECT_EQ(ReadFile(Path("out/letter.txt")), "dear");
}

TEST_F(Packer, TrimsEffectsAndKeepsALoopsExactLength) {
  // The padding adds one second before the tone and two after; of 3.25 seconds only the tone's
  // 0.25 may remain.
  Write("resources/Beep.sox", "synth 0.25 sine 440 pad 1 2");
  // Four quarter notes at 160 a minute last 4 * 60 / 160 = 1.5 seconds, and the loop must keep
  // exactly that.
  Write("resources/Tune.abc", "X:1\n%loop {4 * 60 / 160}\nM:4/4\nL:1/4\nQ:1/4=160\nK:C\nCEGc|\n");
  Start();
  EXPECT_NEAR(Resources().LoadClip("Beep").Seconds(), 0.25, 0.01);
  EXPECT_DOUBLE_EQ(Resources().LoadClip("Tune").Seconds(), 1.5);
}

TEST(Samples, QuietAndLoudClipsEndUpAlikeAndNoneClips) {
  pack::Samples quiet(pack::SampleRate, 0.01F);
  pack::Samples loud(pack::SampleRate, 3.0F);
  pack::Samples spike(pack::SampleRate);
  spike[10] = 0.1F;
  for (pack::Samples* samples : {&quiet, &loud, &spike}) pack::SetLoudness(*samples, 0);
  EXPECT_NEAR(pack::Peak(quiet), pack::Peak(loud), 1e-4);
  // A single sample carries little loudness, so levelling by loudness alone would push it past
  // full scale; its peak must rise but stay below 1.
  EXPECT_THAT(pack::Peak(spike), AllOf(Gt(0.5), Lt(1)));
}

}  // namespace
