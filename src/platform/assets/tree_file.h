// The parsed XML of a scene or template, known to be of a bounded size and depth.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform::detail {

// Where the packer notes an element's file and line.
inline constexpr const char* PlaceAttribute = "_src";

class TreeFile {
 public:
  // Throws std::runtime_error.
  TreeFile(std::string_view name, const std::string& text);

  pugi::xml_node Root() const { return document_.document_element(); }

 private:
  pugi::xml_document document_;
};

}  // namespace platform::detail
