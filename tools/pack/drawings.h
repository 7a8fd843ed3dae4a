// Puts an SVG together from its parameters, the drawings it places and the shared definitions it uses.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/element.h"
#include "pack/scope.h"
#include "pack/sources.h"

namespace pack {

// Every operation throws ContentError.
class Drawings {
 public:
  Drawings(Sources& sources, ScopePtr kit);

  // The picture of a file, whose parameters take the variables that `scope` sets.
  Element FromFile(const FilePath& path, const ScopePtr& scope);
  // The picture that a manifest's element asks for by `art`, `emoji` or an svg inside it.
  Element FromManifest(Element request);
  static Element FromEmoji(const std::string& emoji, const std::string& place);

 private:
  void AddSharedDefinitions(const FilePath& path);
  FilePath Locate(const std::string& art, const Element& user) const;
  // Takes the drawing's parameters out of `arguments`.
  Element Instantiate(const FilePath& path, Element& arguments, const ScopePtr& outer);
  Element Placed(Element draw);
  void PlaceDrawings(Element& parent, int depth, int& count);
  Element Finish(Element svg);

  Sources& sources_;
  ScopePtr kit_;
  std::multimap<std::string, FilePath> kitArt_;
  std::map<std::string, Element> definitions_;
};

}  // namespace pack
