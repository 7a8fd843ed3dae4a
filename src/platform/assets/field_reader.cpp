/*
 * Turns the text attributes of one XML element into the typed values that a declaration asks for.
 * Text finds the raw text, Read parses it and stores the result, and each kind of field supplies
 * the parser; plain strings skip Read. Between BeginList and EndList, Text hands out the items of
 * one attribute instead. A value that cannot be read becomes a line in the shared Loading and
 * leaves the field as it was, so reading goes on. ReportUnknownFields must come after the
 * declaration, as it compares the attributes with the names asked for until then.
 */
#include "platform/assets/field_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/assets/bundle.h"
#include "platform/assets/tree_file.h"
#include "platform/base/strings.h"
#include "platform/scene/operations.h"

namespace platform::detail {
namespace {

constexpr size_t MaxProblems = 200;
constexpr size_t MaxFieldLength = 20000;
constexpr double MaxMagnitude = 1e15;

bool ParseFlag(const std::string& text) {
  if (text != "true" && text != "false") throw std::invalid_argument("is neither true nor false");
  return text == "true";
}

double ParseFinite(const std::string& text) {
  // Text that is no number becomes the limit itself, which the next test refuses. That test is a
  // negated comparison so that it refuses NaN too.
  const double value = TryParseDouble(text).value_or(MaxMagnitude);
  if (!(std::abs(value) < MaxMagnitude)) throw std::invalid_argument("is no number");
  return value;
}

Vec2 ParsePair(const std::string& text) {
  // One number serves for both axes: "3" gives (3, 3) and "3 4" gives (3, 4).
  const size_t space = text.find(' ');
  const double x = ParseFinite(text.substr(0, space));
  return {x, space == text.npos ? x : ParseFinite(Trim(text.substr(space)))};
}

Color ParseColor(const std::string& text) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw std::invalid_argument("is no colour");
  return *color;
}

// A backslash keeps the comma after it: "a\,b,c" is split into "a\", "b" and "c", then joined into
// "a,b" and "c". Trimming waits until after the joining, so spaces beside a kept comma survive.
std::vector<std::string> SplitList(const std::string& text) {
  if (Trim(text).empty()) return {};
  std::vector<std::string> items;
  for (const std::string& piece : Split(text, ",")) {
    if (!items.empty() && items.back().ends_with('\\')) {
      items.back().replace(items.back().size() - 1, 1, "," + piece);
    } else {
      items.push_back(piece);
    }
  }
  for (std::string& item : items) item = Trim(item);
  return items;
}

// A semicolon inside an argument ends nothing.
std::vector<std::string> SplitCalls(const std::string& text) {
  std::vector<std::string> calls(1);
  int depth = 0;
  for (const char c : text) {
    // In "a(x;y);b()" the first semicolon comes at depth 1 and is kept, the second at depth 0 and
    // ends the call.
    depth += (c == '(') - (c == ')');
    if (c == ';' && depth == 0) {
      calls.emplace_back();
    } else {
      calls.back() += c;
    }
  }
  std::erase_if(calls, [](const std::string& call) { return Trim(call).empty(); });
  return calls;
}

// The node itself is tried before its components, so a field that accepts either gets the node.
Ref<Object> FirstThatFits(const Ref<Node>& node, bool (*fits)(const Ref<Object>&)) {
  if (fits(node)) return node;
  for (const Ref<Component>& component : node->Components()) {
    if (fits(component)) return component;
  }
  return {};
}

std::vector<ContentElement> ReadElements(pugi::xml_node parent) {
  std::vector<ContentElement> elements;
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    ContentElement& element = elements.emplace_back(ContentElement{child.name(), {}, ReadElements(child)});
    for (const pugi::xml_attribute attribute : child.attributes()) {
      const std::string_view name = attribute.name();
      if (name != PlaceAttribute) element.attributes.emplace_back(name, attribute.value());
    }
  }
  return elements;
}

}  // namespace

FieldReader::FieldReader(Loading& loading, pugi::xml_node element, size_t node)
    : loading_(loading), element_(element), node_(node) {
  declared_.reserve(ExpectedFields);
  // These views point into the parsed document, which must outlive the reader.
  for (const pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (name != PlaceAttribute) attributes_.push_back({name, attribute.value()});
  }
}

void Loading::Report(pugi::xml_node element, std::string_view problem) {
  // Once the list is full, further problems are dropped, which bounds it however broken the file
  // is.
  if (problems.size() == MaxProblems) return;
  problems.push_back(fmt::format("{:.500}: {:.100}: {:.1000}",
                                 element.attribute(PlaceAttribute).as_string("?"), element.name(), problem));
}

std::optional<std::string> FieldReader::Text(std::string_view name) {
  if (items_) {
    if (items_->empty()) return std::nullopt;
    std::string item = std::move(items_->back());
    items_->pop_back();
    return item;
  }
  // Noted even when the attribute is absent, so that ReportUnknownFields knows every name that
  // could have been given.
  declared_.push_back(name);
  const auto found = std::ranges::find(attributes_, name, &Attribute::name);
  if (found == attributes_.end()) return std::nullopt;
  if (found->value.size() <= MaxFieldLength) return std::string(found->value);
  loading_.Report(element_, fmt::format("{} is too long", name));
  return std::nullopt;
}

template <class T, class Parse>
void FieldReader::Read(std::string_view name, T& value, Parse parse) {
  const std::string text = Trim(Text(name).value_or(""));
  if (text.empty()) return;
  try {
    // Assigned only once the parser has returned, so a throw keeps the old value.
    value = static_cast<T>(parse(text));
  } catch (const std::exception& error) {
    loading_.Report(element_, fmt::format("{}=\"{}\": {}", name, text, error.what()));
  }
}

template <class Asset>
void FieldReader::ReadAsset(std::string_view name, Asset& value, Asset (Archive::*load)(std::string_view)) {
  Read(name, value, [&](const std::string& text) {
    // With the sanitizers on, g++ 12 miscompiles `.*` on anything but a plain variable.
    Asset asset = std::invoke(load, loading_.archive, text);
    // The built-in resources are asked only when the file's own archive lacks the asset. A damaged
    // asset throws before this, and Read reports it.
    if (!asset) asset = std::invoke(load, Resources().Contents(), text);
    if (!asset) throw std::invalid_argument("no such asset");
    return asset;
  });
}

void FieldReader::Field(std::string_view name, bool& value) { Read(name, value, ParseFlag); }
void FieldReader::Field(std::string_view name, int& value) { Read(name, value, ParseInt); }
void FieldReader::Field(std::string_view name, int64_t& value) { Read(name, value, ParseInt64); }
void FieldReader::Field(std::string_view name, float& value) { Read(name, value, ParseFinite); }
void FieldReader::Field(std::string_view name, double& value) { Read(name, value, ParseFinite); }
void FieldReader::Field(std::string_view name, Vec2& value) { Read(name, value, ParsePair); }
void FieldReader::Field(std::string_view name, Color& value) { Read(name, value, ParseColor); }
void FieldReader::Field(std::string_view name, Sprite& value) {
  ReadAsset(name, value, &Archive::LoadSprite);
}
void FieldReader::Field(std::string_view name, AudioClip& value) {
  ReadAsset(name, value, &Archive::LoadClip);
}
void FieldReader::Field(std::string_view name, Font& value) { ReadAsset(name, value, &Archive::LoadFont); }
void FieldReader::Field(std::string_view name, Template& value) {
  ReadAsset(name, value, &Archive::LoadTemplate);
}

void FieldReader::Field(std::string_view name, std::string& value) {
  // Without Read, spaces at the ends are kept and an empty attribute clears the value. A backslash
  // followed by n becomes a line break.
  if (const auto text = Text(name)) value = ReplaceAll(*text, "\\n", "\n");
}

void FieldReader::Field(std::string_view name, Actions& value) {
  Read(name, value, [this](const std::string& text) {
    Actions actions;
    // One unreadable call throws out of the whole list, so the field keeps its former actions, not
    // half of the new ones.
    for (const std::string& call : SplitCalls(text)) actions.calls.push_back(ReadCall(call));
    return actions;
  });
}

Actions::Call FieldReader::ReadCall(std::string_view text) {
  // Looks for the colon only before the first bracket, so one inside an argument does not count:
  // "a:b(c:d)" splits after "a". Without a colon this is npos, and adding one wraps to 0, which
  // parses the whole text.
  const size_t colon = text.substr(0, text.find('(')).rfind(':');
  Actions::Call call = ParseActions(Trim(text.substr(colon + 1))).calls.at(0);
  if (loading_.isChecking) CheckCall(call);
  if (colon == text.npos) {
    call.target = loading_.nodes.FindCarrier(node_, call.component);
    return call;
  }
  // The path before the colon must lead to a node that carries the component named in the call.
  call.target = loading_.nodes.Find(node_, Trim(text.substr(0, colon)), [&call](const Ref<Node>& node) {
    return std::ranges::any_of(
        node->Components(), [&](const Ref<Component>& each) { return each->TypeName() == call.component; });
  });
  if (!call.target) throw std::invalid_argument(fmt::format("no such node with a {}", call.component));
  return call;
}

void FieldReader::Reference(std::string_view name, Ref<Object>& target, bool (*fits)(const Ref<Object>&)) {
  Read(name, target, [&](const std::string& path) {
    // Set as soon as a node is offered for the path, which tells a wrong path from a right one
    // whose node lacks the component.
    bool isNamed = false;
    const Ref<Node> node = loading_.nodes.Find(node_, path, [&](const Ref<Node>& candidate) {
      isNamed = true;
      return static_cast<bool>(FirstThatFits(candidate, fits));
    });
    if (!node)
      throw std::invalid_argument(isNamed ? "that node lacks the field's component" : "no such node");
    // Find returns the node, so the fitting object on it is looked up again.
    return FirstThatFits(node, fits);
  });
}

void FieldReader::Choice(std::string_view name, int& index, const std::vector<std::string_view>& names) {
  Read(name, index, [&](const std::string& text) {
    const auto found =
        std::ranges::find_if(names, [&](std::string_view each) { return EqualsIgnoringCase(each, text); });
    if (found == names.end())
      throw std::invalid_argument(fmt::format("is none of {}", fmt::join(names, ", ")));
    // The position in the list is the value: with the names "Left" and "Right", "right" gives 1.
    return found - names.begin();
  });
}

size_t FieldReader::BeginList(std::string_view name, size_t size) {
  // Must come before the items are set, since Text would then take from them and not from the
  // attribute.
  const std::optional<std::string> text = Text(name);
  items_ = SplitList(text.value_or(""));
  // Text takes from the back, so "1,2,3" is held as 3, 2, 1 and gives 1 first.
  std::ranges::reverse(*items_);
  // An attribute that is present but empty makes the list empty, while an absent one keeps the
  // present size, and its items keep their values because Text has none to give.
  return text ? items_->size() : size;
}

void FieldReader::Elements(std::shared_ptr<const std::vector<ContentElement>>& elements) {
  elements = std::make_shared<const std::vector<ContentElement>>(ReadElements(element_));
  hasReadElements_ = true;
}

void FieldReader::ReportUnknownFields() const {
  for (const auto& [name, value] : attributes_) {
    if (std::ranges::find(declared_, name) != declared_.end()) continue;
    loading_.Report(element_, fmt::format("no field \"{}\" (it has {})", name, fmt::join(declared_, ", ")));
  }
}

}  // namespace platform::detail
