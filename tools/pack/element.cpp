/*
 * Turns XML text into a tree of Elements and back. ParseXml lets pugixml read the text and
 * ReadChildren copies the nodes, asking LineIndex for the line of each; WriteXml goes the other
 * way through Append. The tree owns its strings, so the pugixml document can go once it is copied.
 * Attributes keep their written order, and Set keeps each key single, which Find builds on by
 * stopping at the first match.
 */
#include "pack/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/strings.h"

namespace pack {
namespace {

class LineIndex {
 public:
  LineIndex(std::string_view text, std::string_view fileName) : fileName_(fileName) {
    for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) breaks_.push_back(at);
  }

  std::string PlaceOf(ptrdiff_t offset) const {
    const auto next = std::ranges::lower_bound(breaks_, static_cast<size_t>(offset));
    return fmt::format("{}:{}", fileName_, next - breaks_.begin() + 1);
  }

 private:
  std::string_view fileName_;
  std::vector<size_t> breaks_;
};

std::vector<Element> ReadChildren(pugi::xml_node parent, const LineIndex& lines) {
  std::vector<Element> elements;
  for (const pugi::xml_node node : parent.children()) {
    Element& element = elements.emplace_back();
    element.name = node.name();
    element.text = node.value();
    element.place = lines.PlaceOf(node.offset_debug());
    for (const pugi::xml_attribute attribute : node.attributes()) {
      // pugixml accepts a repeated attribute, and Set would quietly keep the last value.
      if (element.Find(attribute.name())) {
        throw ContentError(element.place, fmt::format("\"{}\" is given twice", attribute.name()));
      }
      element.Set(attribute.name(), attribute.value());
    }
    element.children = ReadChildren(node, lines);
  }
  return elements;
}

void Append(pugi::xml_node parent, const Element& element, Places places) {
  // Text is written only from nameless elements, which is how ReadChildren stores each run of it.
  if (element.name.empty()) {
    parent.append_child(pugi::node_pcdata).set_value(element.text.c_str());
    return;
  }
  pugi::xml_node node = parent.append_child(element.name.c_str());
  for (const auto& [key, value] : element.attributes) node.append_attribute(key.c_str()) = value.c_str();
  if (places == Places::Keep) node.append_attribute("_src") = element.place.c_str();
  for (const Element& child : element.children) Append(node, child, places);
}

}  // namespace

ContentError::ContentError(std::string_view place, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", place, message)) {}

// The pointer lasts only until the attributes change; Set and Take can both move or remove the
// string.
const std::string* Element::Find(std::string_view key) const {
  for (const auto& attribute : attributes) {
    if (attribute.first == key) return &attribute.second;
  }
  return nullptr;
}

std::string Element::Get(std::string_view key, std::string_view otherwise) const {
  const std::string* value = Find(key);
  return value ? *value : std::string(otherwise);
}

const std::string& Element::Require(std::string_view key) const {
  const std::string* value = Find(key);
  if (!value) throw ContentError(place, fmt::format("{} needs \"{}\"", name, key));
  return *value;
}

double Element::Number(std::string_view key, double otherwise) const {
  const std::string value = Get(key);
  // An empty value counts as a missing one.
  if (value.empty()) return otherwise;
  const auto number = platform::TryParseDouble(value);
  if (!number) throw ContentError(place, fmt::format("{}=\"{}\" is no number", key, value));
  return *number;
}

void Element::Set(std::string_view key, std::string value) {
  for (auto& attribute : attributes) {
    if (attribute.first != key) continue;
    attribute.second = std::move(value);
    return;
  }
  attributes.emplace_back(key, std::move(value));
}

std::string Element::Take(std::string_view key) {
  // A missing attribute also gives an empty text, so callers that must tell the two apart ask Find
  // first.
  std::string value = Get(key);
  std::erase_if(attributes, [key](const auto& attribute) { return attribute.first == key; });
  return value;
}

std::string Element::InnerText() const {
  std::string all = text;
  for (const Element& child : children) all += child.InnerText();
  return all;
}

std::vector<Element> ParseXml(std::string_view text, std::string_view fileName) {
  const LineIndex lines(text, fileName);
  pugi::xml_document document;
  const auto result = document.load_buffer(text.data(), text.size());
  if (!result) throw ContentError(lines.PlaceOf(result.offset), result.description());
  return ReadChildren(document, lines);
}

std::string WriteXml(const Element& root, Places places) {
  pugi::xml_document document;
  Append(document, root, places);
  std::ostringstream text;
  // The raw format adds no blanks or line breaks, which would show up between runs of text.
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
}

std::vector<std::string> ListItems(std::string_view list) {
  if (platform::Trim(list).empty()) return {};
  std::vector<std::string> items = platform::Split(list, ",");
  for (std::string& item : items) item = platform::Trim(item);
  return items;
}

std::vector<std::string> Words(std::string_view text) {
  // Reading word by word passes over runs of blanks, so "0, 0, 24, 24" with its commas turned into
  // blanks still gives Measure four words.
  std::istringstream stream{std::string(text)};
  return {std::istream_iterator<std::string>(stream), {}};
}

}  // namespace pack
