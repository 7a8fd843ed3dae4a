/*
 * Builds complete svg trees from art files, emoji or manifest elements. FromFile and FromManifest
 * both end in Finish, which replaces each Draw by a group round its drawing and then appends the
 * shared definitions that links still need. Attributes are consumed on the way: Instantiate takes
 * a drawing's parameters out of the asking element, Resize takes the size, and PassOn refuses what
 * is left unless the target may carry it. The constructor fills the art index and the definitions
 * that Locate and Finish read later.
 */
#include "pack/drawings.h"

#include <fmt/format.h>

#include <set>

#include "pack/expander.h"
#include "pack/expression.h"
#include "platform/base/strings.h"

namespace pack {
namespace {

constexpr int MaxDrawDepth = 16;

// What a Draw hands to the group round its drawing, and a manifest to the root.
const std::set<std::string> GroupAttributes = {"id",        "transform",    "opacity", "filter",
                                               "clip-path", "mask",         "fill",    "stroke",
                                               "color",     "stroke-width", "style"};
const std::set<std::string> RootAttributes = {"width", "height", "density", "borders"};

void CollectIds(const Element& element, std::set<std::string>& ids) {
  if (const std::string* id = element.Find("id")) ids.insert(*id);
  for (const Element& child : element.children) CollectIds(child, ids);
}

// Calls `change` with each id that the element or one inside it refers to, and writes back the answer.
void VisitLinks(Element& element,
                const std::function<std::string(const std::string&, const Element&)>& change) {
  for (auto& [key, value] : element.attributes) {
    if (key.ends_with("href") && value.starts_with('#')) value = "#" + change(value.substr(1), element);
    // The search goes on from behind the opening, or it would find the same link forever. With
    // "d1-" put before each id, "url(#a) url(#b)" becomes "url(#d1-a) url(#d1-b)".
    for (size_t at = value.find("url(#"); at != value.npos; at = value.find("url(#", at)) {
      at += std::string_view("url(#").size();
      const size_t length = value.find(')', at) - at;
      value.replace(at, length, change(value.substr(at, length), element));
    }
  }
  for (Element& child : element.children) VisitLinks(child, change);
}

void PrefixIds(Element& element, const std::string& prefix) {
  if (element.Find("id")) element.Set("id", prefix + element.Get("id"));
  for (Element& child : element.children) PrefixIds(child, prefix);
}

// One drawing may be placed twice with different colours, so each placing gets ids of its own.
void MakeIdsPrivate(Element& svg, const std::string& prefix) {
  // The ids are gathered before they are renamed, because the links still hold the old ones. A
  // link to an id outside the drawing stays as it is, so that Finish can look it up among the
  // shared definitions.
  std::set<std::string> own;
  CollectIds(svg, own);
  PrefixIds(svg, prefix);
  VisitLinks(svg, [&](const std::string& id, const Element&) { return own.contains(id) ? prefix + id : id; });
}

// Gives the root a size and a view box, from whichever it has.
void Measure(Element& svg) {
  const std::vector<std::string> box = Words(platform::ReplaceAll(svg.Get("viewBox"), ",", " "));
  if (box.size() == 4) {
    svg.Set("width", svg.Get("width", box[2]));
    svg.Set("height", svg.Get("height", box[3]));
  } else {
    svg.Set("viewBox", fmt::format("0 0 {} {}", svg.Require("width"), svg.Require("height")));
  }
  // Resize divides by the height, so a zero must not get past this point.
  if (svg.Number("width", 0) <= 0 || svg.Number("height", 0) <= 0) {
    throw ContentError(svg.place, "the drawing has no size");
  }
}

// Takes `width` and `height` from the request; one alone keeps the proportions.
void Resize(Element& svg, Element& request) {
  // A drawing of 200 by 100 has the aspect 2: a request for height 50 alone gives 100 by 50, one
  // for width 50 alone gives 50 by 25, and with neither the size stays.
  const double aspect = svg.Number("width", 1) / svg.Number("height", 1);
  const double width = request.Number("width", request.Number("height", svg.Number("height", 1)) * aspect);
  svg.Set("height", NumberText(request.Number("height", width / aspect)));
  svg.Set("width", NumberText(width));
  request.Take("width");
  request.Take("height");
}

void PassOn(const Element& request, const std::set<std::string>& allowed, Element& target) {
  for (const auto& [key, value] : request.attributes) {
    if (!allowed.contains(key)) {
      throw ContentError(request.place, fmt::format("the drawing has no parameter \"{}\"", key));
    }
    target.Set(key, value);
  }
}

void BindParameters(const Element& svg, Element& arguments, Scope& scope) {
  for (const Element& child : svg.children) {
    if (child.name != "Params") continue;
    for (const auto& [key, fallback] : child.attributes) {
      // Taking the argument keeps PassOn from refusing it later. Each value is stored before the
      // next fallback is worked out, so a fallback can build on the parameters before it.
      std::string value = arguments.Find(key) ? arguments.Take(key) : scope.Substitute(fallback, child.place);
      scope.variables[key] = std::move(value);
    }
  }
}

}  // namespace

Drawings::Drawings(Sources& sources, ScopePtr kit) : sources_(sources), kit_(std::move(kit)) {
  for (const FilePath& path : sources.FilesIn("kit/art")) {
    if (path.extension() != ".svg") continue;
    if (path.string().ends_with("defs.svg")) {
      AddSharedDefinitions(path);
      continue;
    }
    const std::string name = path.lexically_relative("kit/art").replace_extension().string();
    kitArt_.emplace(name, path);
    // "kit/art/icons/star.svg" is found as "icons/star" and as "star". A file directly in the
    // folder is entered once, since a second entry would make Locate call it ambiguous.
    if (name != path.stem()) kitArt_.emplace(path.stem().string(), path);
  }
}

// Opens elements without an id until it reaches ones that have it, and keeps those whole, so an id
// nested inside another definition gets no entry of its own.
void Drawings::AddSharedDefinitions(const FilePath& path) {
  std::vector<Element> pending = Expand(sources_.Xml(path), kit_);
  while (!pending.empty()) {
    Element element = std::move(pending.back());
    pending.pop_back();
    if (!element.Find("id")) {
      for (Element& child : element.children) pending.push_back(std::move(child));
    } else if (const auto [entry, isNew] = definitions_.emplace(element.Get("id"), element); !isNew) {
      throw ContentError(element.place,
                         fmt::format("\"{}\" is already defined at {}", entry->first, entry->second.place));
    }
  }
}

Element Drawings::FromFile(const FilePath& path, const ScopePtr& scope) {
  Element arguments;
  // Walks outwards and stops short of the outermost scope, whose variables are not passed. A value
  // already set stays, so the inner scope wins.
  for (const Scope* at = scope.get(); at->outer; at = at->outer.get()) {
    for (const auto& [key, value] : at->variables) arguments.Set(key, arguments.Get(key, value));
  }
  return Finish(Instantiate(path, arguments, scope));
}

Element Drawings::FromManifest(Element request) {
  request.Take("name");
  Element svg;
  if (request.Find("emoji")) {
    svg = FromEmoji(request.Take("emoji"), request.place);
  } else if (request.children.size() == 1 && request.children.front().name == "svg") {
    svg = request.children.front();
    Measure(svg);
  } else {
    const FilePath path = Locate(request.Require("art"), request);
    request.Take("art");
    svg = Instantiate(path, request, kit_);
    svg.place = request.place + ": " + svg.place;
  }
  Resize(svg, request);
  PassOn(request, RootAttributes, svg);
  return Finish(std::move(svg));
}

Element Drawings::FromEmoji(const std::string& emoji, const std::string& place) {
  const Element glyph{"Emoji", {{"char", emoji}, {"x", "68"}, {"y", "68"}, {"size", "136"}}, {}, "", place};
  return {"svg", {{"width", "136"}, {"height", "136"}, {"viewBox", "0 0 136 136"}}, {glyph}, "", place};
}

// A file next to the user, marked by an underscore, goes before the kit's, and an exact path
// before a bare name. A bare name counts only if a single file has it.
FilePath Drawings::Locate(const std::string& art, const Element& user) const {
  const FilePath beside = user.scope->folder / ("_" + art + ".svg");
  if (sources_.Has(beside)) return beside;
  const FilePath exact = FilePath("kit/art") / (art + ".svg");
  if (sources_.Has(exact)) return exact;
  if (kitArt_.count(art) == 1) return kitArt_.find(art)->second;
  throw ContentError(user.place,
                     fmt::format("{} drawing \"{}\"", kitArt_.contains(art) ? "more than one" : "no", art));
}

Element Drawings::Instantiate(const FilePath& path, Element& arguments, const ScopePtr& outer) {
  const std::vector<Element>& source = sources_.Xml(path);
  const auto scope = ScopeInside(outer);
  scope->folder = path.parent_path();
  // The parameters are read from the unexpanded root, since the expansion needs their values. A
  // parameter called "width" also takes the asker's width, which Resize then no longer sees.
  BindParameters(source.back(), arguments, *scope);

  std::vector<Element> roots = Expand(source, scope);
  if (roots.size() != 1 || roots.front().name != "svg") {
    throw ContentError(source.back().place, "a drawing's root is one svg");
  }
  Element& svg = roots.front();
  std::erase_if(svg.children, [](const Element& child) { return child.name == "Params"; });
  Measure(svg);
  return std::move(svg);
}

Element Drawings::Placed(Element draw) {
  const FilePath path = Locate(draw.Require("art"), draw);
  draw.Take("art");
  Element svg = Instantiate(path, draw, kit_);
  Resize(svg, draw);
  for (const char* key : {"x", "y"}) {
    if (draw.Find(key)) svg.Set(key, draw.Take(key));
  }
  svg.Set("overflow", svg.Get("overflow", "visible"));

  Element group{.name = "g", .place = draw.place};
  PassOn(draw, GroupAttributes, group);
  group.children.push_back(std::move(svg));
  return group;
}

void Drawings::PlaceDrawings(Element& parent, int depth, int& count) {
  if (depth > MaxDrawDepth) throw ContentError(parent.place, "a drawing places itself");
  for (Element& child : parent.children) {
    if (child.name != "Draw") {
      PlaceDrawings(child, depth, count);
      continue;
    }
    child = Placed(child);
    PlaceDrawings(child, depth + 1, count);
    // Drawings inside this one are finished first and get the lower number, so an id "a" two Draws
    // deep ends as "d2-d1-a". The group is left out, so this step does not change an id given on
    // the Draw itself.
    MakeIdsPrivate(child.children.front(), fmt::format("d{}-", ++count));
  }
}

Element Drawings::Finish(Element svg) {
  int drawCount = 0;
  PlaceDrawings(svg, 0, drawCount);

  // Only what is used is taken, so that a new shared definition does not redraw every picture.
  std::set<std::string> known;
  CollectIds(svg, known);
  // Each round looks only at what the last one added. If the picture links to "glow" and that to
  // "blur", the first round adds glow, the second blur, and the third finds nothing new and ends.
  // The pointer is fetched again each time because push_back may move the children.
  for (Element* unvisited = &svg;; unvisited = &svg.children.back()) {
    Element added{.name = "defs"};
    VisitLinks(*unvisited, [&](const std::string& id, const Element& user) {
      if (known.contains(id)) return id;
      const auto found = definitions_.find(id);
      if (found == definitions_.end()) throw ContentError(user.place, fmt::format("no id \"{}\"", id));
      // All ids of the copy become known at once, so a second link to it adds no second copy.
      CollectIds(added.children.emplace_back(found->second), known);
      return id;
    });
    if (added.children.empty()) return svg;
    PlaceDrawings(added, 0, drawCount);
    CollectIds(added, known);
    svg.children.push_back(std::move(added));
  }
}

}  // namespace pack
