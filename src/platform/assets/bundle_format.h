// What the packer and the game agree on. An entry's extension tells the kind of its asset.
#pragma once

#include <string_view>

namespace platform::bundle_format {

// The entry's comment is "width height left top right bottom", in canvas units.
inline constexpr const char* Sprite = ".png";
// The entry's comment is the length in seconds.
inline constexpr const char* Clip = ".ogg";
inline constexpr const char* Text = ".txt";
inline constexpr const char* Template = ".xml";
inline constexpr const char* Scene = ".scene";
// Holds the path of a font file inside FontFolder.
inline constexpr const char* Font = ".font";

// Starts the name of a sprite that the packer took from the emoji font because a field names it.
inline constexpr std::string_view EmojiPrefix = "emoji:";
inline constexpr const char* FontFolder = "/usr/share/fonts";

// The two bundles of the content folder that are always open.
inline constexpr const char* ResourcesFile = "resources";
inline constexpr const char* ScenesFile = "scenes";
// For the check: a line "name place" for each piece of the kit.
inline constexpr const char* PiecesFile = "pieces.txt";

}  // namespace platform::bundle_format
