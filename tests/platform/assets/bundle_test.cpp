/*
 * Packs small archives, opens them as bundles and checks names, lifetimes, background loading, and
 * damaged or hostile content. Zipped writes proper entries and FromBytes writes raw bytes, each to
 * a fixed path of its own, so a later call replaces the file of an earlier one. A file that cannot
 * be opened gives a bundle that tests as false, while a bad template is reported only when Create
 * builds nodes from it.
 */
#include "pack/zip_writer.h"
#include "platform/assets/archive.h"
#include "platform/assets/asset_data.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/scene_files.h"
#include "platform/scene/stage.h"
#include "platform/ui/image.h"
#include "support/packed_content.h"

namespace {

using namespace platform;
using namespace testing;

// Image entries carry these numbers beside their content. They have to be usable for a sprite to
// load: a "nan" in the first place gives none.
constexpr const char* Measures = "4 2 0 0 0 0";

class Bundles : public support::PackedContent {
 protected:
  void SetUp() override { Start(); }

  Bundle Zipped(const std::vector<pack::ZipEntry>& entries) {
    pack::WriteZip(Path("bundle"), entries);
    return Bundle::Open(Path("bundle"));
  }

  Bundle FromBytes(std::string_view bytes) {
    WriteFile(Path("bytes"), bytes);
    return Bundle::Open(Path("bytes"));
  }
};

std::string Times(int count, std::string_view text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

TEST_F(Bundles, NamesIgnoreCaseAndExtensionAndNumbersSortAsNumbers) {
  // Compared as text, "Frame (10)" would come before "frame (9)"; compared as numbers, 9 comes
  // first. "Runner 1" shares the letters of "run" but lies outside that folder, so it must not be
  // listed.
  const Bundle bundle = Zipped({{"Run/Frame (10).png", "", Measures},
                                {"Run/frame (9).png", "", Measures},
                                {"Runner 1.png", "", Measures},
                                {"Volume.txt", "loud"}});
  EXPECT_EQ(bundle.LoadText("VOLUME.json"), "loud");
  EXPECT_EQ(bundle.LoadSprite("run/FRAME (10).png"), bundle.LoadSprite("Run/Frame (10)"));
  EXPECT_FALSE(bundle.LoadSprite("Volume"));
  // If ".5" were cut off as an extension, this name would wrongly match "Runner 1".
  EXPECT_FALSE(bundle.Contains("Runner 1.5"));
  EXPECT_THAT(bundle.LoadSprites("run"),
              ElementsAre(Property(&Sprite::Name, "frame (9)"), Property(&Sprite::Name, "Frame (10)")));
}

TEST_F(Bundles, AssetsOutliveTheBundleAndItsFileButScenesDoNot) {
  const Bundle bundle = Zipped({{"A.png", "pixels", Measures},
                                {"T.xml", "<Node name='T'><Image sprite='A'/></Node>"},
                                {"Room.scene", "<Scene><Node/><Node/></Scene>"}});
  const Sprite sprite = bundle.LoadSprite("A");
  const Template stored = bundle.LoadTemplate("T");
  EXPECT_THAT(BuildScene("room"), SizeIs(2));

  bundle.Close();
  // The file is overwritten before the sprite is read or the template is created, so anything that
  // still went back to the path would find the new text.
  WriteFile(Path("bundle"), "a newer download");
  EXPECT_FALSE(bundle);
  EXPECT_THROW(bundle.LoadSprite("A"), std::runtime_error);
  EXPECT_FALSE(HasScene("Room"));
  EXPECT_EQ(sprite.Shared()->read(), "pixels");
  EXPECT_EQ(stored.Create()->Name(), "T(Clone)");
}

// A scene that loads in the background is built a part in each of its steps, and shows after them as it
// would if it were built at once; one whose fields are wrong is broken from the step that reads them, and the
// present scene stays.
TEST_F(Bundles, ASceneThatLoadsInTheBackgroundIsBuiltOverItsSteps) {
  const Bundle bundle = Zipped(
      {{"A.png", "pixels", Measures},
       {"Good.scene", "<Scene><Node name='First'><Image sprite='A'/></Node><Node/></Scene>"},
       {"Bad.scene", "<Scene><Node><Image sprite='A'/></Node><Node><Image sprite='Lost'/></Node></Scene>"}});
  const auto step = [] { Application::Current().Step(); };
  const SceneLoad good = Stage::LoadInBackground("Good");
  // Holding back activation keeps the finished scene among the loading roots, where it can be
  // inspected before it replaces the present one.
  good.AllowActivation(false);
  for (int i = 0; i < 3; ++i) {
    step();
    EXPECT_THAT(Stage::LoadingRoots(), IsEmpty());
  }
  // The roots appear together in the fourth step, with their fields already set, and the scene
  // takes over only in a step after activation is allowed.
  step();
  ASSERT_THAT(Stage::LoadingRoots(), SizeIs(2));
  EXPECT_EQ(Stage::LoadingRoots().front()->Get<Image>()->GetSprite(), bundle.LoadSprite("A"));
  good.AllowActivation(true);
  step();
  EXPECT_EQ(Stage::SceneName(), "Good");

  const SceneLoad bad = Stage::LoadInBackground("Bad");
  std::vector<bool> broken;
  for (int i = 0; i < 5; ++i) {
    step();
    broken.push_back(bad.IsBroken());
  }
  // The first node's sprite exists and the second's does not. The load breaks in the fourth step,
  // and the fifth shows that it stays broken.
  EXPECT_THAT(broken, ElementsAre(false, false, false, true, true));
  EXPECT_EQ(Stage::SceneName(), "Good");
  EXPECT_TRUE(Find("First"));
}

// A template is made again and again from one parsed tree, but a large one, made only as it is opened, does
// not keep its tree, which is several times the size of its file, for the rest of the run.
TEST_F(Bundles, ATemplateKeepsItsParsedTreeUnlessItsFileIsLarge) {
  // The large file is 6 + 20000 * 7 + 7 = 140,013 bytes long.
  pack::WriteZip(Path("bundle"), {{"Small.xml", "<Node name='S'/>"},
                                  {"Large.xml", "<Node>" + Times(20000, "<Node/>") + "</Node>"}});
  detail::Archive archive(Path("bundle"));
  const auto small = archive.LoadTree("Small", bundle_format::Template);
  EXPECT_EQ(archive.LoadTree("Small", bundle_format::Template), small);
  // The returned pointer is a temporary that ends with this statement, so the weak one expires at
  // once unless the archive itself holds on to the tree.
  const std::weak_ptr<const detail::TreeFile> large = archive.LoadTree("Large", bundle_format::Template);
  EXPECT_TRUE(large.expired());
}

TEST_F(Bundles, NoCutOrChangedByteCrashesOrGivesWrongText) {
  const std::string text = Times(20, "text ");
  Zipped({{"A.txt", text, "", true}, {"B.txt", text}});
  const std::string whole = ReadFile(Path("bundle")).value();
  for (size_t at = 0; at < whole.size(); ++at) {
    // Every cut file is refused outright. A file with a changed byte may still open, but then each
    // text must be either missing, which value_or lets pass, or exactly right.
    EXPECT_FALSE(FromBytes(whole.substr(0, at))) << at;
    std::string changed = whole;
    // Inverting all eight bits makes sure that the byte differs from what it was.
    changed[at] = static_cast<char>(~changed[at]);
    const Bundle bundle = FromBytes(changed);
    if (!bundle) continue;
    for (const char* name : {"A", "B"}) EXPECT_EQ(bundle.LoadText(name).value_or(text), text) << at;
  }
}

TEST_F(Bundles, HostileEntriesAreRefused) {
  EXPECT_FALSE(Bundle::Open(Path("missing")));
  // This entry unpacks to 17 MiB, and it fails the whole bundle rather than just its own load.
  EXPECT_FALSE(Zipped({{"Bomb.txt", std::string(17 << 20, ' '), "", true}}));

  const Bundle bundle = Zipped({{"A.png", "", "nan 1 0 0 0 0"},
                                {"A.ogg", "", "-1"},
                                {"A.font", "../../../dev/zero"},
                                {"B.font", "/dev/zero"}});
  EXPECT_FALSE(bundle.LoadSprite("A"));
  EXPECT_FALSE(bundle.LoadClip("A"));
  EXPECT_FALSE(bundle.LoadFont("A"));
  EXPECT_FALSE(bundle.LoadFont("B"));
}

// Tags and attributes are counted before parsing, and the limits hold to the last one whatever the file's
// length; comments count, so that nothing else grows large.
TEST_F(Bundles, ATemplateLoadsUpToItsLimitsOfTagsAndAttributes) {
  const auto withComments = [](int tags, int equals) {
    // The outer node's two tags and the last comment make three, hence tags - 3 fillers. Only one
    // node is ever built, so nothing but the count can refuse the file.
    return "<Node>" + Times(tags - 3, "<!---->") + "<!--" + std::string(equals, '=') + "--></Node>";
  };
  const std::vector<std::pair<std::string, bool>> cases = {
      {withComments(100000, 0), true},
      {withComments(100001, 0), false},
      {withComments(3, 500000), true},
      {withComments(3, 500001), false},
  };
  for (const auto& [xml, loads] : cases) {
    const Template stored = Zipped({{"T.xml", xml}}).LoadTemplate("T");
    if (loads) {
      EXPECT_NO_THROW(stored.Create()) << xml.size();
    } else {
      EXPECT_THROW(stored.Create(), std::runtime_error) << xml.size();
    }
  }
}

TEST_F(Bundles, HostileTemplatesFailAndLeaveNoNodeBehind) {
  // The 40,000 nested nodes need only 80,000 tags, which is within the limit, so their depth must
  // be refused. In the last case 5,000 buttons each look for a Y under 5,000 nodes named X, up to
  // 25 million tries in vain.
  const std::vector<std::string> cases = {
      "",
      "<Node><Node>",
      "<Image/>",
      "<Node at='inf 0'/>",
      Times(40000, "<Node>") + Times(40000, "</Node>"),
      "<Node>" + Times(200000, "<Node/>") + "</Node>",
      "<Node>" + Times(5000, "<Node name='X'><Button click='X/Y:A.B'/></Node>") + "</Node>",
  };
  for (const std::string& xml : cases) {
    const Template stored = Zipped({{"T.xml", xml}}).LoadTemplate("T");
    EXPECT_THROW(stored.Create(), std::runtime_error) << xml.substr(0, 40);
  }
  // Create throws after some nodes may already have been made, and those must be gone too.
  EXPECT_THAT(RootNodes(), IsEmpty());
}

}  // namespace
