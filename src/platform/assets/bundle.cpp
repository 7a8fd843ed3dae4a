/*
 * Opens zip files as bundles and finds assets and scenes in them. Copies of a Bundle share one
 * BundleData, so closing any copy closes them all. Loading goes through Contents, which throws
 * unless the bundle is open. Open also notes each bundle weakly in the run's state, where
 * SceneArchive looks for scenes outside the built-in file.
 */
#include "platform/assets/bundle.h"

#include <fmt/format.h>

#include "platform/assets/archive.h"
#include "platform/assets/bundle_format.h"
#include "platform/base/strings.h"
#include "platform/run/application.h"
#include "platform/run/run_state.h"

namespace platform {

struct detail::BundleData {
  // Null once closed.
  std::shared_ptr<Archive> archive;
};

namespace {

using detail::Archive;

struct OpenBundles {
  std::vector<std::weak_ptr<detail::BundleData>> all;
};

// Each file name makes a type of its own, so RunState keeps the two built-in bundles apart.
template <const char* const& File>
struct BuiltIn {
  const Bundle bundle = Bundle::Open(Application::Current().Options().contentFolder / File);
};

// Damage to one asset is logged, and the asset then counts as missing.
template <class Asset>
Asset LoadOrLog(Archive& archive, Asset (Archive::*load)(std::string_view), std::string_view name) {
  // Contents has already run as an argument by now, so its error for a closed bundle reaches the
  // caller and is not logged here.
  try {
    return (archive.*load)(name);
  } catch (const std::runtime_error& error) {
    EngineLog::Error(error.what());
    return {};
  }
}

}  // namespace

Bundle Bundle::Open(const FilePath& path) {
  Bundle bundle;
  try {
    bundle.data_ = std::make_shared<detail::BundleData>(detail::BundleData{std::make_shared<Archive>(path)});
  } catch (const std::runtime_error& error) {
    EngineLog::Error(fmt::format("The bundle {} cannot be opened: {}", path.string(), error.what()));
    return {};
  }
  auto& open = RunState<OpenBundles>().all;
  // Forgets bundles whose last handle is gone. One that is closed but still held stays listed,
  // with a null archive.
  std::erase_if(open, [](const auto& data) { return data.expired(); });
  open.push_back(bundle.data_);
  return bundle;
}

Bundle::operator bool() const { return data_ && data_->archive; }

void Bundle::Close() const {
  if (data_) data_->archive.reset();
}

Archive& Bundle::Contents() const {
  if (!*this) throw std::runtime_error("The bundle is not open");
  return *data_->archive;
}

bool Bundle::Contains(std::string_view name) const { return Contents().Has(name, ""); }

Sprite Bundle::LoadSprite(std::string_view name) const {
  return LoadOrLog(Contents(), &Archive::LoadSprite, name);
}

std::vector<Sprite> Bundle::LoadSprites(std::string_view folder) const {
  // Joining with an empty path adds the closing slash: "ui" becomes "ui/" and does not match
  // "ui2/a", while an empty folder stays empty and matches every name.
  const std::string prefix = (FilePath(folder) / "").string();
  std::vector<Sprite> sprites;
  for (const std::string& name : Contents().Names(bundle_format::Sprite, prefix)) {
    // Emoji that a template names are its own business.
    if (name.starts_with(bundle_format::EmojiPrefix)) continue;
    // A damaged picture comes back empty and is left out, so the result can be shorter than the
    // list of names.
    if (Sprite sprite = LoadSprite(name)) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

AudioClip Bundle::LoadClip(std::string_view name) const {
  return LoadOrLog(Contents(), &Archive::LoadClip, name);
}

Font Bundle::LoadFont(std::string_view name) const { return LoadOrLog(Contents(), &Archive::LoadFont, name); }

Template Bundle::LoadTemplate(std::string_view name) const { return Contents().LoadTemplate(name); }

std::optional<std::string> Bundle::LoadText(std::string_view name) const {
  return LoadOrLog(Contents(), &Archive::LoadText, name);
}

std::vector<std::string> Bundle::AssetNames() const { return Contents().Names(""); }

std::vector<std::string> Bundle::SceneNames() const { return Contents().Names(bundle_format::Scene); }

const Bundle& Resources() { return RunState<BuiltIn<bundle_format::ResourcesFile>>().bundle; }

std::shared_ptr<Archive> detail::SceneArchive(std::string_view scene) {
  const Bundle& builtIn = RunState<BuiltIn<bundle_format::ScenesFile>>().bundle;
  // The built-in scenes win over a bundle's scene of the same name. The first test matters, since
  // Contents throws when that file could not be opened.
  if (builtIn && builtIn.Contents().Has(scene, bundle_format::Scene))
    return builtIn.Contents().shared_from_this();
  // In the order of opening, so the earliest bundle with the scene is taken.
  for (const auto& open : RunState<OpenBundles>().all) {
    const auto data = open.lock();
    if (data && data->archive && data->archive->Has(scene, bundle_format::Scene)) return data->archive;
  }
  return nullptr;
}

}  // namespace platform
