/*
 * Tests how content XML is expanded: first the expressions in braces, then repeats, conditions and
 * pieces, and last the messages for mistakes. Expanded does the round trip for the expander tests,
 * from parsing through Expand with an empty scope to text again, so that each expectation is plain
 * XML.
 */
#include "pack/expander.h"

#include <gmock/gmock.h>

#include "pack/expression.h"
#include "platform/base/strings.h"

namespace pack {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// With single quotes, so that expectations need no escapes.
std::string Expanded(std::string_view xml) {
  // The name given here is the one that the expected messages show before the line number.
  const std::vector<Element> source = ParseXml(xml, "a.xml");
  std::string result;
  for (const Element& root : Expand(source, std::make_shared<Scope>()))
    result += WriteXml(root, Places::Omit);
  return platform::ReplaceAll(result, "\"", "'");
}

TEST(Expression, WorksOutWhatStandsInBraces) {
  const Scope scope{.variables = {{"n", "7"}, {"size", "400 -300"}, {"order", "07"}, {"none", ""}}};
  // Some results are easy to break. -1 % 5 is 4, not -1, and a zero never prints as -0. Cosine
  // takes degrees. A single number answers for .y too, so n.y is 7. The text 07 stays as written
  // but equals 7 in a comparison. The branch not chosen is not worked out, so missing / 0 does no
  // harm. Half of 255 rounds up to 80 in hexadecimal.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{1 + 2 * n - -1} {(1 + 2) * n} {10 - 4 - 3}", "16 21 3"},
      {"{n / 2} {floor(n / 2)} {-1 % 5} {-0 * n} {cos(90)}", "3.5 3 4 0 0"},
      {"{size.x / 2} {size.y} {n.y}", "200 -300 7"},
      {"{order} {'Room' + n} {upper('a')}", "07 Room7 A"},
      {"{n >= 7 and not none ? 'yes' : missing / 0}", "yes"},
      {"{none or 'other'} {order == n} {n != 7}", "other true false"},
      {"{pick(n, 'a', 'b')} {pick(2, 'x, y, z')} {list('S#', 1, 3)}", "b z S1, S2, S3"},
      {"{mix('#000', '#ff0000', 0.5)} {random(1) == random(1)} {random(1) == random(2)}",
       "#800000 true false"},
      {"Level {0} {{n}}", "Level {0} {n}"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(scope.Substitute(text, "here"), expected);
  // A pair such as `size` cannot be multiplied as a whole; its parts have to be named.
  for (const char* bad :
       {"{missing}", "{n +}", "{n n}", "{1 / 0}", "{size * 2}", "{pow(2)}", "{what(1)}", "{n"}) {
    EXPECT_THROW(scope.Substitute(bad, "here"), ContentError) << bad;
  }
}

TEST(Expander, RepeatsAndChooses) {
  // n runs through 5, 3 and 1, while index counts from 0 and count is the number of rounds.
  EXPECT_EQ(Expanded("<Repeat var='n' from='5' to='1' step='-2'><A v='{n}/{index}/{count}'/></Repeat>"),
            "<A v='5/0/3'/><A v='3/1/3'/><A v='1/2/3'/>");
  // The first row has no c of its own and takes the table's. A Repeat can also carry its rows
  // itself.
  EXPECT_EQ(Expanded("<Table name='T' c='red'><Row n='1'/><Row n='2' c='blue'/></Table>"
                     "<Repeat table='T'><A v='{n}{c}'/></Repeat><Repeat><Row x='9'/><B v='{x}'/></Repeat>"),
            "<A v='1red'/><A v='2blue'/><B v='9'/>");
  // i runs from 0 to 2, so n is 0, 2 and 4, and each round takes a different branch.
  EXPECT_EQ(Expanded("<Repeat count='3'><Let n='{i * 2}'/><If test='n == 0'><A/></If>"
                     "<Else if='n == 2'><B/></Else><Else><C/></Else></Repeat>"),
            "<A/><B/><C/>");
}

TEST(Expander, AUseFillsChangesAndExtendsItsPiece) {
  const std::string kit = R"(
    <Piece name='Box' w='10' h='{w * 2}'>
      <Node size='{w} {h}'>
        <Image color='white'/><Node name='Body'><Children/></Node><Node name='Foot'><Children name='foot'/></Node>
      </Node>
    </Piece>
    <Piece name='Titled'><Box w='1'><Node name='{name}Title'/></Box></Piece>)";

  // The given w makes h 3 * 2 = 6. `at` is no parameter of the piece and lands on its root. The
  // first Image changes the piece's own, and the second is added at the end. The node for the foot
  // loses its slot attribute on the way.
  EXPECT_EQ(Expanded(kit + "<Box w='3' at='1'><Image color='red'/><Image/><Node slot='foot'/>"
                           "<Edit node='Body' scale='2'><Mask/></Edit></Box>"),
            "<Node size='3 6' at='1'><Image color='red'/><Node name='Body' scale='2'><Mask/></Node>"
            "<Node name='Foot'><Node/></Node><Image/></Node>");
  // The inner use's slots take none of the outer's children, and a piece inherits those of its root.
  EXPECT_EQ(Expanded(kit + "<Titled name='A'><Box name='B'/><Node name='C'/></Titled>"),
            "<Node size='1 2' name='A'><Image color='white'/><Node name='Body'><Node name='ATitle'/>"
            "<Node size='10 20' name='B'><Image color='white'/><Node name='Body'/><Node name='Foot'/></Node>"
            "<Node name='C'/></Node><Node name='Foot'/></Node>");
}

TEST(Expander, MistakesNameTheirLine) {
  // A mistake inside a piece names the line of the use and then the line in the piece. The second
  // case also shows that a piece does not see variables set around its use. Self-use and a step of
  // 0 would go on forever, so both must end in an error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<A>\n<B></A>", "a.xml:2: "},
      {"<Piece name='P'><A v='{n}'/></Piece>\n<Let n='1'/>\n<P/>", "a.xml:3: a.xml:1: \"n\" is not set"},
      {"<Piece name='P'><P/></Piece><P/>", "does a piece use itself?"},
      {"<Piece name='P'><Node/></Piece><P>\n<Edit node='X'/></P>", "a.xml:2: the piece has no node \"X\""},
      {"<Piece name='P'><Node/></Piece><P><Node slot='x'/></P>", "no slot \"x\""},
      {"<Repeat table='T'/>", "no table \"T\""},
      {"<Repeat to='5' step='0'/>", "too many repeats"},
  };
  for (const auto& [xml, message] : cases) {
    EXPECT_THAT([&xml = xml] { Expanded(xml); }, ThrowsMessage<ContentError>(HasSubstr(message)));
  }
}

}  // namespace
}  // namespace pack
