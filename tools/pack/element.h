// An XML element of the content sources that remembers where it was written.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

struct Scope;

// A mistake in the sources; its message starts with the file and line.
struct ContentError : std::runtime_error {
  ContentError(std::string_view place, std::string_view message);
};

struct Element {
  // Empty for a run of text.
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Element> children;
  std::string text;
  // "file:line"; for an element of a piece, that of the use comes first.
  std::string place;
  // Once expanded: the names that were visible where it stood.
  std::shared_ptr<const Scope> scope;
  // On a slot, the use of a piece that it belongs to; on a piece's root, the uses that made it.
  std::vector<int> uses;

  const std::string* Find(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view otherwise = "") const;
  // These throw ContentError.
  const std::string& Require(std::string_view key) const;
  double Number(std::string_view key, double otherwise) const;

  void Set(std::string_view key, std::string value);
  // Removes the attribute and gives its value.
  std::string Take(std::string_view key);
  std::string InnerText() const;
};

// The top-level elements of a file. Throws ContentError.
std::vector<Element> ParseXml(std::string_view text, std::string_view fileName);

// With places, each element says in `_src` where it came from, for the check's messages.
enum class Places { Omit, Keep };
std::string WriteXml(const Element& root, Places places);

// The trimmed items between commas; none for a blank text.
std::vector<std::string> ListItems(std::string_view list);
std::vector<std::string> Words(std::string_view text);

}  // namespace pack
