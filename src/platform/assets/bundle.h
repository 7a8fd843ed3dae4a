// A zip file of pictures, sounds, texts, templates and scenes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/io/files.h"

namespace platform {

namespace detail {
class Archive;
struct BundleData;
}  // namespace detail

// A shared handle. Names match without regard to case or extension; a missing asset comes back empty.
class Bundle {
 public:
  Bundle() = default;
  // Empty, with an error in the engine log, for a file that is missing, truncated or hostile.
  static Bundle Open(const FilePath& path);

  // False when empty or closed.
  explicit operator bool() const;
  // Its scenes can no longer be loaded; assets already taken from it live on with their users.
  void Close() const;

  // These throw on a bundle that is not open.
  bool Contains(std::string_view name) const;
  Sprite LoadSprite(std::string_view name) const;
  // In the order of their names, with numbers compared as numbers.
  std::vector<Sprite> LoadSprites(std::string_view folder = "") const;
  AudioClip LoadClip(std::string_view name) const;
  Font LoadFont(std::string_view name) const;
  Template LoadTemplate(std::string_view name) const;
  std::optional<std::string> LoadText(std::string_view name) const;
  std::vector<std::string> AssetNames() const;
  // While the bundle is open, the stage loads these by name.
  std::vector<std::string> SceneNames() const;
  // For the platform's own loaders.
  detail::Archive& Contents() const;

 private:
  std::shared_ptr<detail::BundleData> data_;
};

// The built-in resources.
const Bundle& Resources();

}  // namespace platform
