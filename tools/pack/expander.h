// Turns pieces, repeats, conditions and substitutions into plain elements.
#pragma once

#include <vector>

#include "pack/element.h"
#include "pack/scope.h"

namespace pack {

// Adds a Piece, Table or Let to `scope`, which then points into it. False for any other element.
bool Define(const Element& element, Scope& scope);

// Throws ContentError.
std::vector<Element> Expand(const std::vector<Element>& source, const ScopePtr& scope);

}  // namespace pack
