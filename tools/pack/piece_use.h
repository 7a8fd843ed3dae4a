// How the attributes and children that are written on the use of a piece find their place in its body.
#pragma once

#include <string_view>
#include <vector>

#include "pack/element.h"

namespace pack {

inline constexpr std::string_view SlotElement = "Children";

// `use` no longer has its parameters; `id` is what the body's own slots carry. Throws ContentError.
void ApplyUse(Element use, int id, std::vector<Element>& body);
// Slots stay until the end, since a piece whose root is another piece offers that one's slots too.
void RemoveSlots(std::vector<Element>& elements);

}  // namespace pack
