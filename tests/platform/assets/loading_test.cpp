/*
 * Writes source files, loads them, and checks how their text becomes the fields, references and
 * actions of a component, and how mistakes are listed. The files have to be written before Start,
 * after which the packed ones are found under "out" or through Resources. LoadedFields has a field
 * of each kind that the tests need, and its creation step records whether a referenced component
 * was already filled in.
 */
#include "platform/assets/scene_files.h"
#include "platform/assets/tree_builder.h"
#include "platform/scene/component.h"
#include "support/packed_content.h"

namespace {

using namespace platform;
using namespace testing;
using platform::Ref;
using Loading = support::PackedContent;

class LoadedFields : public Component {
 public:
  enum class Side { Left, Right };

  void Declare(Declaration& declare) override {
    declare.Field("count", count);
    declare.Field("text", text);
    declare.Field("words", words);
    // The words stand in the order of the enumerators, so "right" becomes Side::Right by its
    // position.
    declare.Field("side", side, {"left", "right"});
    declare.Field("sprites", sprites);
    declare.Field("stored", stored);
    declare.Field("nodes", nodes);
    declare.Field("peer", peer);
    declare.Field("click", click);
    declare.Operation("Add", this, &LoadedFields::Add);
  }
  // A throw from here is listed by the bundle check like any other mistake, with the file and line
  // of the component.
  void Check() override {
    if (count < 0) throw std::runtime_error("counts backwards");
  }
  // Sees the peer's loaded count only if all fields are set before any component is created;
  // otherwise it would record the default of 5.
  void OnCreate() override { countOfPeerAtCreation = peer ? peer->count : 0; }
  void Add(int more) { count += more; }

  int count = 5;
  std::string text;
  // A loaded list replaces this default rather than adding to it.
  std::vector<std::string> words = {"default"};
  Side side = Side::Left;
  std::vector<Sprite> sprites;
  Template stored;
  std::vector<Ref<Node>> nodes;
  Ref<LoadedFields> peer;
  Actions click;
  int countOfPeerAtCreation = 0;
};
// Makes the class known by name, so that a file can use it as a tag; an unregistered one is
// reported as "no such component".
REGISTER_COMPONENT(LoadedFields);

TEST_F(Loading, FieldsTakeValuesAndAssetsOfTheirOwnBundleFirst) {
  Write("resources/Both.svg", "<svg width='1' height='1'/>");
  Write("resources/Shared.svg", "<svg width='2' height='2'/>");
  Write("bundles/b/Both.svg", "<svg width='3' height='3'/>");
  // An empty count keeps the default of 5, a backslash keeps the comma inside the first word, and
  // the raw string leaves \n as two characters for the loader to turn into a line break.
  Write("bundles/b/T.xml", R"(<Node at="1 -2" scale="3" active="false">
    <LoadedFields count="" text="<b>a</b> & b\nc" words="x\, y, z" side="right" stored="T" enabled="false"
                  sprites="Both, Shared, , emoji:🎁"/></Node>)");
  Start();

  const Ref<Node> node = Bundle::Open(Path("out/bundles/b")).LoadTemplate("T").Create();
  EXPECT_EQ(node->Position(), Vec2(1, -2));
  EXPECT_EQ(node->Scale(), Vec2(3, 3));
  EXPECT_FALSE(node->IsActive());
  const auto fields = node->Get<LoadedFields>();
  EXPECT_FALSE(fields->IsEnabled());
  EXPECT_EQ(fields->count, 5);
  EXPECT_EQ(fields->text, "<b>a</b> & b\nc");
  EXPECT_THAT(fields->words, ElementsAre("x, y", "z"));
  EXPECT_EQ(fields->side, LoadedFields::Side::Right);
  std::vector<float> widths;
  for (const Sprite& sprite : fields->sprites) widths.push_back(sprite.NativeSize().x);
  // "Both" comes from the bundle (3) though the resources have one as well (1), "Shared" falls
  // back to the resources (2), and the empty entry keeps its place as an empty sprite of width 0.
  EXPECT_THAT(widths, ElementsAre(3, 2, 0, 136));
  // The template names itself in its own field, which does not recurse without end, since a stored
  // template makes nodes only when asked.
  EXPECT_THAT(fields->stored.Create(node)->Get<LoadedFields>()->words, SizeIs(2));
}

TEST_F(Loading, ReferencesAndActionsFindTheNearest) {
  Write("resources/T.xml", R"xml(<Node><LoadedFields count="0"/>
    <Node name="Icon"/>
    <Node name="Left">
      <Node name="Deep"><Node name="Icon"/></Node><Node name="Icon"/><Node name="Right"/>
      <Node name="Asker"><LoadedFields nodes="Icon, Deep/Icon, ., ../.., Far" peer="Right"/></Node>
    </Node>
    <Node name="Right"><LoadedFields count="7"/><Node name="Far" active="false"/></Node></Node>)xml");
  Write("resources/U.xml",
        R"xml(<Node><LoadedFields count="0"/><Node name="Far"><LoadedFields count="0"/></Node>
    <Node name="Key"><LoadedFields count="0" click="LoadedFields.Add(1); Far:LoadedFields.Add(10)"/></Node></Node>)xml");
  Start();

  const Ref<Node> root = Resources().LoadTemplate("T").Create();
  const auto asker = root->Child<LoadedFields>("Left/Asker");
  // The "Icon" beside the asker wins over the one under the root, "../.." climbs from Asker
  // through Left to the root, and "Far" is found outside Left although it is inactive.
  EXPECT_THAT(asker->nodes, ElementsAre(root->Child("Left/Icon"), root->Child("Left/Deep/Icon"),
                                        asker->GetNode(), root, root->Child("Right/Far")));
  // The nearer "Right" lacks the component; the farther one has its fields before anyone wakes.
  EXPECT_EQ(asker->countOfPeerAtCreation, 7);

  const Ref<Node> other = Resources().LoadTemplate("U").Create();
  const auto key = other->Child<LoadedFields>("Key");
  key->click.Invoke(key->GetNode());
  // An action without a node name goes to the component on the button's own node, not to the one
  // on the root above it.
  EXPECT_EQ(key->count, 1);
  EXPECT_EQ(other->Child<LoadedFields>("Far")->count, 10);
  EXPECT_EQ(other->Get<LoadedFields>()->count, 0);
}

TEST_F(Loading, TheCheckListsEveryMistakeWithFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<Node colour='red'/>", "no field \"colour\""},
      {"<Node layer='Attic'/>", "Attic"},
      {"<Unheard/>", "no such component"},
      {"<LoadedFields cuont='1'/>", "no field \"cuont\""},
      {"<LoadedFields count='1.5'/>", "count=\"1.5\""},
      {"<LoadedFields side='up'/>", "is none of left, right"},
      {"<LoadedFields sprites='Lost'/>", "no such asset"},
      {"<LoadedFields nodes='Lost'/>", "no such node"},
      {"<LoadedFields peer='Bare'/>", "lacks the field's component"},
      {"<LoadedFields click='LoadedFields.Take'/>", "Take"},
      {"<LoadedFields click='LoadedFields.Add(many)'/>", "many"},
      {"<LoadedFields click='Bare:LoadedFields.Add(1)'/>", "no such node with a LoadedFields"},
      {"<LoadedFields><Node/></LoadedFields>", "holds nothing"},
      {"<LoadedFields count='-1'/>", "counts backwards"},
  };
  std::string scene = "<Scene><Node><Node name='Bare'/>";
  std::vector<Matcher<std::string>> expected;
  for (const auto& [xml, message] : cases) {
    scene += "\n" + xml;
    expected.push_back(
        AllOf(HasSubstr("Bad.xml:" + std::to_string(expected.size() + 2) + ": "), HasSubstr(message)));
  }
  Write("scenes/Bad.xml", scene + "</Node></Scene>");
  Write("scenes/CallsAnotherFile.xml", "<Scene><Node><Button click='LoadedFields.Add(1)'/></Node></Scene>");
  Start();

  // The match is exact, so the second scene must add no mistake: an action that names no node may
  // find its component in another file, while one that names "Bare" is checked.
  EXPECT_THAT(CheckBundle(Bundle::Open(Path("out/scenes"))), UnorderedElementsAreArray(expected));
  EXPECT_THROW(BuildScene("Bad"), std::runtime_error);
}

}  // namespace
