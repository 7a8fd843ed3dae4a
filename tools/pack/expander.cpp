/*
 * Copies source elements into plain ones, working out everything on the way. All walks siblings in
 * order with a current scope, which each definition replaces by a new one inside it; One handles a
 * single element and comes back to All for its children, its rounds or the body of a piece. Look
 * finds a definition together with the scope that holds it, so a piece or table is worked out
 * where it was written. Scopes keep pointers to source elements, so the source has to outlive
 * them.
 */
#include "pack/expander.h"

#include <fmt/format.h>

#include <cmath>

#include "pack/expression.h"
#include "pack/piece_use.h"

namespace pack {
namespace {

constexpr int MaxDepth = 200;
constexpr double MaxRepeats = 10000;

using Elements = std::vector<Element>;
using Row = std::map<std::string, std::string>;

struct Definition {
  const Element* element = nullptr;
  ScopePtr scope;
};

// The innermost definition wins. `kind` picks the map to search, and an empty result means that no
// scope has the name.
Definition Look(ScopePtr scope, std::map<std::string, const Element*> Scope::*kind, const std::string& name) {
  for (; scope; scope = scope->outer) {
    const auto found = ((*scope).*kind).find(name);
    if (found != ((*scope).*kind).end()) return {found->second, scope};
  }
  return {};
}

bool IsDefinition(const Element& element) {
  return element.name == "Piece" || element.name == "Table" || element.name == "Let";
}

// The element with its attributes and text worked out, and no children yet.
Element Substituted(const Element& source, const ScopePtr& scope) {
  Element result{.name = source.name, .place = source.place, .scope = scope};
  result.text = scope->Substitute(source.text, source.place);
  for (const auto& [key, value] : source.attributes) {
    if (key != "if") result.Set(key, scope->Substitute(value, source.place));
  }
  return result;
}

std::vector<Row> CountedRows(const Element& repeat) {
  const std::string variable = repeat.Get("var", "i");
  std::vector<Row> rows;
  if (repeat.Find("in")) {
    for (const std::string& item : ListItems(repeat.Get("in"))) rows.push_back({{variable, item}});
    return rows;
  }
  const double from = repeat.Number("from", 0);
  const double step = repeat.Number("step", 1);
  // The end is included, and the small addend makes up for rounding: 0.3 / 0.1 comes out just
  // below 3, yet gives four rows, 0 to 0.3.
  const double count = repeat.Number("count", std::floor((repeat.Number("to", 0) - from) / step + 1e-9) + 1);
  // Written so that NaN fails as well, as from a step of 0 between equal ends.
  if (!(count <= MaxRepeats)) throw ContentError(repeat.place, "too many repeats");
  for (int index = 0; index < count; ++index) rows.push_back({{variable, NumberText(from + index * step)}});
  return rows;
}

void MarkUse(Elements& elements, const std::string& place) {
  for (Element& element : elements) {
    element.place = place + ": " + element.place;
    MarkUse(element.children, place);
  }
}

class Expander {
 public:
  Elements All(const Elements& source, ScopePtr scope) {
    Elements out;
    bool wasTaken = true;
    for (const Element& element : source) {
      if (++depth_ > MaxDepth)
        throw ContentError(element.place, "nested too deeply; does a piece use itself?");
      const bool applies = Applies(element, *scope, wasTaken);
      if (applies && IsDefinition(element)) {
        // A scope of its own leaves the caller's unchanged, which elements made earlier still
        // hold, and lets a later Let hide an earlier one of the same name.
        const auto inner = ScopeInside(scope);
        Define(element, *inner);
        scope = inner;
      } else if (applies) {
        for (Element& made : One(element, scope)) out.push_back(std::move(made));
      }
      --depth_;
    }
    return out;
  }

 private:
  // `wasTaken` carries the outcome of a condition to the Else after it.
  static bool Applies(const Element& element, const Scope& scope, bool& wasTaken) {
    // An Else with its own `if` can carry a chain on: its condition is read only if none before it
    // held. An element without a condition counts as taken, so an Else must come right after the
    // branch it belongs to.
    if (element.name == "Else" && wasTaken) return false;
    const std::string* condition = element.name == "If" ? &element.Require("test") : element.Find("if");
    wasTaken = !condition || scope.Test(*condition, element.place);
    return wasTaken;
  }

  Elements One(const Element& source, const ScopePtr& scope) {
    if (source.name == "If" || source.name == "Else") return All(source.children, scope);
    if (source.name == "Repeat") return Repeat(source, scope);
    // A style sheet's braces are its own.
    if (source.name == "style") return {source};

    Element element = Substituted(source, scope);
    // The children are worked out before the piece is looked up, in the user's scope, so they see
    // none of the piece's parameters.
    element.children = All(source.children, scope);
    if (element.name == SlotElement) element.uses = {scope->use};
    const Definition piece = Look(scope, &Scope::pieces, element.name);
    if (piece.element) return Use(piece, std::move(element));
    // A braced list would copy the element with all its children.
    Elements single;
    single.push_back(std::move(element));
    return single;
  }

  Elements Repeat(const Element& source, const ScopePtr& scope) {
    Elements ownRows;
    for (const Element& child : source.children) {
      if (child.name == "Row") ownRows.push_back(child);
    }
    const std::vector<Row> rows =
        ownRows.empty() ? RowsOf(Substituted(source, scope)) : ReadRows(ownRows, {}, scope);
    Elements out;
    for (size_t index = 0; index < rows.size(); ++index) {
      const auto inner = ScopeInside(scope);
      inner->variables = rows[index];
      // emplace leaves a column called "index" or "count" as the row has it. The index starts at
      // 0.
      inner->variables.emplace("index", std::to_string(index));
      inner->variables.emplace("count", std::to_string(rows.size()));
      for (Element& made : All(source.children, inner)) {
        if (ownRows.empty() || made.name != "Row") out.push_back(std::move(made));
      }
    }
    return out;
  }

  std::vector<Row> RowsOf(const Element& repeat) {
    if (repeat.Find("in") || repeat.Find("to") || repeat.Find("count")) return CountedRows(repeat);
    const Definition table = Look(repeat.scope, &Scope::tables, repeat.Require("table"));
    if (!table.element) throw ContentError(repeat.place, fmt::format("no table \"{}\"", repeat.Get("table")));
    // The table's own attributes are defaults for its rows: with size="1" on the Table, a row
    // without a size gets 1.
    Element defaults = Substituted(*table.element, table.scope);
    defaults.Take("name");
    return ReadRows(table.element->children, Row(defaults.attributes.begin(), defaults.attributes.end()),
                    table.scope);
  }

  std::vector<Row> ReadRows(const Elements& source, const Row& defaults, const ScopePtr& scope) {
    std::vector<Row> rows;
    // The rows go through All too, so conditions and repeats can make them.
    for (const Element& element : All(source, scope)) {
      Row& row = rows.emplace_back(defaults);
      for (const auto& [key, value] : element.attributes) row[key] = value;
    }
    return rows;
  }

  Elements Use(const Definition& piece, Element use) {
    const auto inner = ScopeInside(piece.scope);
    inner->use = ++useCount_;
    inner->variables["name"] = use.Get("name");
    Elements body;
    try {
      for (const auto& [key, fallback] : piece.element->attributes) {
        if (key == "name") continue;
        std::string value = use.Find(key) ? use.Take(key) : inner->Substitute(fallback, piece.element->place);
        inner->variables[key] = std::move(value);
      }
      body = All(piece.element->children, inner);
    } catch (const ContentError& error) {
      // The use's place goes in front, so that nested uses read from the outermost in, unless the
      // message starts with it already. The colon keeps "a.xml:1" from matching "a.xml:12".
      if (std::string_view(error.what()).starts_with(use.place + ":")) throw;
      throw ContentError(use.place, error.what());
    }
    // Marked before ApplyUse, so that only elements from the piece's body get the use's place.
    MarkUse(body, use.place);
    ApplyUse(std::move(use), inner->use, body);
    return body;
  }

  int depth_ = 0;
  int useCount_ = 0;
};

}  // namespace

bool Define(const Element& element, Scope& scope) {
  if (!IsDefinition(element)) return false;
  if (element.name == "Let") {
    for (const auto& [key, source] : element.attributes) {
      if (key == "if") continue;
      std::string value = scope.Substitute(source, element.place);
      // Constants enter one by one, so a later attribute can use an earlier one of the same Let.
      if (!scope.variables.emplace(key, std::move(value)).second) {
        throw ContentError(element.place, fmt::format("the constant \"{}\" is already set", key));
      }
    }
    return true;
  }
  auto& definitions = element.name == "Piece" ? scope.pieces : scope.tables;
  const auto [entry, isNew] = definitions.emplace(element.Require("name"), &element);
  if (!isNew) {
    throw ContentError(element.place,
                       fmt::format("\"{}\" is already defined at {}", entry->first, entry->second->place));
  }
  return true;
}

std::vector<Element> Expand(const std::vector<Element>& source, const ScopePtr& scope) {
  Elements result = Expander().All(source, scope);
  RemoveSlots(result);
  return result;
}

}  // namespace pack
