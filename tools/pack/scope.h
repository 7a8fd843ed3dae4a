// The variables, pieces and tables that are visible at one point of the sources.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "pack/element.h"

namespace pack {

using ScopePtr = std::shared_ptr<const Scope>;

struct Scope {
  // Null for the kit's.
  ScopePtr outer;
  std::map<std::string, std::string> variables;
  std::map<std::string, const Element*> pieces;
  std::map<std::string, const Element*> tables;
  // That of the file being read, counted from the content's root.
  std::filesystem::path folder;
  // The use of a piece whose body this is.
  int use = 0;

  const std::string* Variable(const std::string& name) const;
  // Both throw ContentError, at `place`.
  std::string Substitute(std::string_view text, std::string_view place) const;
  bool Test(std::string_view condition, std::string_view place) const;
};

std::shared_ptr<Scope> ScopeInside(const ScopePtr& outer);

}  // namespace pack
