/*
 * Turns a stored XML tree into detached nodes with components, in three steps that must keep their
 * order: parse, make nodes, read fields. Making the nodes also numbers them in the node index and
 * queues each component with its element, so that by the time fields are read a reference can find
 * any node of the file. Mistakes gather as a list of problems; loading throws the first one, while
 * checking a bundle collects them all. SceneBuild spreads the same steps over several calls.
 */
#include "platform/assets/tree_builder.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/assets/archive.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/field_reader.h"
#include "platform/assets/scene_files.h"
#include "platform/assets/tree_file.h"
#include "platform/base/strings.h"
#include "platform/scene/detached.h"
#include "platform/scene/registry.h"

namespace platform {
namespace detail {
namespace {

bool IsNode(pugi::xml_node element) { return std::string_view(element.name()) == "Node"; }

// "top left", "left right", "all": the edges that a node keeps its distance to.
int EdgesNamed(std::string_view words) {
  static const std::pair<std::string_view, int> Names[] = {{"left", Node::Left},
                                                           {"right", Node::Right},
                                                           {"bottom", Node::Bottom},
                                                           {"top", Node::Top},
                                                           {"all", Node::AllEdges}};
  // Edges combine as bits, so "top left" gives Top | Left and a repeated word changes nothing. The
  // throw below becomes a reported problem through Guarded in ReadProperties.
  int edges = 0;
  for (const std::string& word : Split(Trim(words), " ")) {
    if (word.empty()) continue;
    const auto* found = std::ranges::find(Names, word, &std::pair<std::string_view, int>::first);
    if (found == std::end(Names))
      throw std::invalid_argument(fmt::format("\"{}\" is no edge: left, right, bottom, top or all", word));
    edges |= found->second;
  }
  return edges;
}

// Reads one property of a node, starting from the value that it has.
template <class T, class Argument>
void ReadProperty(FieldReader& reader, std::string_view name, Node& node, T (Node::*get)() const,
                  void (Node::*set)(Argument)) {
  // The setter runs even when the file leaves the property out, and then puts back the value that
  // the getter gave.
  T value = (node.*get)();
  reader.Field(name, value);
  (node.*set)(value);
}

}  // namespace

// Owns the nodes until they are released. A build goes in parts: the file is parsed, its nodes and components
// are made, and then their fields are read, since references may point forward.
class TreeBuilder {
 public:
  TreeBuilder(Archive& archive, bool isChecking) : loading_{archive, isChecking} {}
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;
  ~TreeBuilder() {
    // Discards whatever was not released, which is how a build that throws or is dropped halfway
    // leaves no nodes behind. After Release the list is empty.
    for (const Ref<Node>& root : roots_) DiscardDetached(root);
  }

  // Gives the problems.
  std::vector<std::string> Build(std::string_view name, std::string_view kind) {
    Parse(name, kind);
    MakeNodes();
    ReadFields(components_.size());
    if (loading_.isChecking) {
      // Checks wait until every component has its fields, since one may look at another.
      for (const Pending& pending : components_)
        Guarded(pending.element, [&] { pending.component->Check(); });
    }
    return loading_.problems;
  }

  void Parse(std::string_view name, std::string_view kind) {
    tree_ = loading_.archive.LoadTree(name, kind);
    isScene_ = kind == bundle_format::Scene;
  }

  void MakeNodes() {
    const pugi::xml_node root = tree_->Root();
    if (isScene_) {
      // In a scene the document element is only a wrapper and each child is a root; in a template
      // the document element is itself the one root.
      for (const pugi::xml_node child : root.children()) AddRoot(child);
    } else {
      AddRoot(root);
    }
  }

  // Of the components made, reads the fields of the next `count`, or of all that are left.
  void ReadFields(size_t count) {
    // A count beyond what is left is cut to the end, and fieldsRead_ carries the position from one
    // call to the next.
    const size_t end = std::min(components_.size(), fieldsRead_ + count);
    for (; fieldsRead_ < end; ++fieldsRead_) ReadFieldsOf(components_[fieldsRead_]);
  }

  size_t ComponentsLeft() const { return components_.size() - fieldsRead_; }
  const std::vector<std::string>& Problems() const { return loading_.problems; }
  // The parsed file goes once every field has been read.
  std::vector<Ref<Node>> Release() {
    // The queued elements are handles into this document, so no fields can be read after this.
    tree_.reset();
    return std::exchange(roots_, {});
  }

 private:
  // A component whose fields are still to be read. The element is only a handle, valid while tree_
  // holds the document, and `node` is the number that its references are searched from.
  struct Pending {
    Ref<Component> component;
    pugi::xml_node element;
    size_t node;
  };

  // Turns an exception from the step into a problem at that element, so that the build goes on and
  // can find further mistakes.
  template <class Step>
  void Guarded(pugi::xml_node element, Step step) {
    try {
      step();
    } catch (const std::exception& error) {
      loading_.Report(element, error.what());
    }
  }

  void AddRoot(pugi::xml_node element) {
    if (!IsNode(element)) return loading_.Report(element, "a root must be a Node or a piece that makes one");
    // The root goes into roots_ before it is filled, so the destructor still discards it if
    // filling throws.
    Fill(roots_.emplace_back(CreateDetached(element.attribute("name").as_string("Node"))), element,
         NodeIndex::File);
  }

  void Fill(Ref<Node> node, pugi::xml_node element, size_t parent) {
    // The node stays open while its children are added, so its range covers them: a node 1 with
    // the single child 2 closes with end 3, as the child does. The recursion goes no deeper than
    // TreeFile lets elements nest.
    const size_t number = loading_.nodes.Open(node, parent);
    ReadProperties(*node, element, number);
    for (const pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) {
        loading_.Report(element, fmt::format("stray text \"{}\"", Trim(child.value())));
      } else if (IsNode(child)) {
        Fill(Node::Create(child.attribute("name").as_string("Node"), node), child, number);
      } else {
        AddComponent(child, number);
      }
    }
    loading_.nodes.Close(number);
  }

  void ReadProperties(Node& node, pugi::xml_node element, size_t number) {
    FieldReader reader(loading_, element, number);
    std::string name;
    // The node got its name when it was created, so the value read here is not used.
    reader.Field("name", name);
    ReadProperty(reader, "at", node, &Node::Position, &Node::SetPosition);
    ReadProperty(reader, "size", node, &Node::LaidOutSize, &Node::SetLaidOutSize);
    ReadProperty(reader, "pivot", node, &Node::Pivot, &Node::SetPivot);
    ReadProperty<Vec2, Vec2>(reader, "scale", node, &Node::Scale, &Node::SetScale);
    ReadProperty(reader, "rotation", node, &Node::Rotation, &Node::SetRotation);
    ReadProperty(reader, "flip", node, &Node::Flip, &Node::SetFlip);
    ReadProperty(reader, "active", node, &Node::IsActive, &Node::SetActive);
    ReadProperty(reader, "opacity", node, &Node::Opacity, &Node::SetOpacity);
    ReadProperty(reader, "touches", node, &Node::TakesTouches, &Node::SetTakesTouches);
    ReadProperty(reader, "cover", node, &Node::Covers, &Node::SetCovers);
    std::string layer;
    reader.Field("layer", layer);
    if (!layer.empty()) Guarded(element, [&] { node.SetSortingLayer(layer); });
    std::string pins;
    reader.Field("pin", pins);
    if (!pins.empty()) Guarded(element, [&] { node.SetPins(EdgesNamed(pins)); });
    reader.ReportUnknownFields();
  }

  void AddComponent(pugi::xml_node element, size_t number) {
    std::unique_ptr<Component> component = MakeComponent(element.name());
    if (!component) return loading_.Report(element, "no such component or piece");
    // The reference is taken while the pointer is still held here, since attaching hands ownership
    // to the node. Fields are later read in the order of this queue, which is file order.
    components_.push_back({component.get(), element, number});
    loading_.nodes.AddComponent(number, element.name());
    loading_.nodes.At(number)->Attach(std::move(component));
  }

  void ReadFieldsOf(const Pending& pending) {
    FieldReader reader(loading_, pending.element, pending.node);
    pending.component->Declare(reader);
    // Like the node properties, this starts from the component's present state, so a file without
    // the field leaves it as it was.
    bool isEnabled = pending.component->IsEnabled();
    reader.Field("enabled", isEnabled);
    pending.component->SetEnabled(isEnabled);
    reader.ReportUnknownFields();
    // Some components read their fields from elements inside them. Content in one that has read no
    // elements is a mistake.
    if (pending.element.first_child() && !reader.HasReadElements()) {
      loading_.Report(pending.element, "a component, which holds nothing inside it");
    }
  }

  Loading loading_;
  std::shared_ptr<const TreeFile> tree_;
  bool isScene_ = false;
  std::vector<Ref<Node>> roots_;
  std::vector<Pending> components_;
  size_t fieldsRead_ = 0;
};

namespace {

// The rest of the problems are dropped, as a load fails on one alone.
void ThrowAtFirst(std::string_view name, const std::vector<std::string>& problems) {
  if (!problems.empty())
    throw std::runtime_error(fmt::format("\"{}\" cannot be loaded: {}", name, problems.front()));
}

}  // namespace

std::vector<Ref<Node>> BuildTree(Archive& archive, std::string_view name, std::string_view kind) {
  TreeBuilder builder(archive, false);
  // When this throws, the builder's destructor discards the nodes already made.
  ThrowAtFirst(name, builder.Build(name, kind));
  return builder.Release();
}

}  // namespace detail

// The builder gets the archive by reference, so archive_ shares ownership of it for as long as the
// build lasts. It is declared before builder_ and therefore outlives it.
SceneBuild::SceneBuild(std::string_view name) : name_(name), archive_(detail::SceneArchive(name)) {
  if (!archive_) throw std::runtime_error(fmt::format("There is no scene \"{}\"", name));
  builder_ = std::make_unique<detail::TreeBuilder>(*archive_, false);
}

// Defaulted here because TreeBuilder is an incomplete type in the header, where unique_ptr could
// not delete it.
SceneBuild::~SceneBuild() = default;

// The parts come in the order of a whole build, so the first problem, which is the one reported, is the same.
std::optional<std::vector<Ref<Node>>> SceneBuild::Advance(int parts) {
  detail::TreeBuilder& builder = *builder_;
  // The last part falls through all the steps below, whichever of them are still to be done.
  const bool isLast = parts <= 1;
  if (!isParsed_) {
    builder.Parse(name_, bundle_format::Scene);
    isParsed_ = true;
    if (!isLast) return std::nullopt;
  }
  if (!areNodesMade_) {
    builder.MakeNodes();
    areNodesMade_ = true;
    // Stops before any fields are read from a tree that already has problems.
    detail::ThrowAtFirst(name_, builder.Problems());
    if (!isLast) return std::nullopt;
  }
  const size_t left = builder.ComponentsLeft();
  // Rounds up, so that no remainder piles up at the end. Called with 4, 3, 2 and 1 for five
  // components, it parses, makes the nodes, reads (5 + 2 - 1) / 2 = 3 and then the other 2.
  builder.ReadFields(isLast ? left : (left + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts));
  detail::ThrowAtFirst(name_, builder.Problems());
  if (!isLast) return std::nullopt;
  return builder.Release();
}

std::vector<std::string> CheckBundle(const Bundle& bundle) {
  std::vector<std::string> all;
  for (const char* kind : {bundle_format::Scene, bundle_format::Template}) {
    for (const std::string& name : bundle.Contents().Names(kind)) {
      try {
        // The builder is a temporary, so its nodes are discarded at the end of this statement and
        // only the messages remain.
        const auto problems = detail::TreeBuilder(bundle.Contents(), true).Build(name, kind);
        all.insert(all.end(), problems.begin(), problems.end());
      } catch (const std::exception& error) {
        // A file that cannot be built at all adds one line, and the others are still checked.
        all.push_back(fmt::format("{}: {}", name, error.what()));
      }
    }
  }
  return all;
}

}  // namespace platform
