/*
 * Reads the content's sources and decides what each bundle and loose file will contain, without
 * rendering anything. Make first gathers the kit's definitions in a scope that all later files
 * build on, and goes no further if that failed. Folders and manifests are then walked: AddFile
 * chooses by a file's extension, AddItem by an element's name, and both lead to Add, which refuses
 * a second asset of the same name in a bundle. Mistakes are caught by Guarded and collected in the
 * plan, so that a single run reports many.
 */
#include "pack/plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "pack/drawings.h"
#include "pack/expander.h"
#include "pack/sound.h"
#include "platform/assets/bundle_format.h"
#include "platform/base/strings.h"

namespace pack {
namespace {

namespace format = platform::bundle_format;

// Where assets go: a bundle, and a folder inside it.
struct Target {
  FilePath bundle;
  FilePath folder;
};

bool IsManifest(const FilePath& path) {
  return path.filename() == "assets.xml" || path.string().ends_with(".assets.xml");
}

// A part that starts with an underscore hides everything below it, as in ui/_draft/icon.svg.
bool IsPrivate(const FilePath& path) {
  return std::ranges::any_of(path, [](const FilePath& part) { return part.string().starts_with('_'); });
}

Asset Picture(const Element& svg) {
  std::vector<std::string> borders = Words(svg.Get("borders"));
  // No border counts as 0 and a single one is repeated: width 64, height 32 and borders 4 give "64
  // 32 4 4 4 4". The text is copied first because assign must not be handed a reference into the
  // vector it overwrites.
  if (borders.size() <= 1) borders.assign(4, borders.empty() ? "0" : std::string(borders.front()));
  if (borders.size() != 4) throw ContentError(svg.place, "borders are one number or four");
  return {Asset::Kind::Picture, WriteXml(svg, Places::Omit), svg.place,
          fmt::format("{} {} {}", svg.Get("width"), svg.Get("height"), platform::Join(borders, " "))};
}

class Planner {
 public:
  explicit Planner(Sources& sources) : sources_(sources) {}

  Plan Make() {
    // Naming them creates them, so both are in the plan even when nothing is put in.
    plan_.bundles[format::ResourcesFile];
    plan_.bundles[format::ScenesFile];
    ReadKit();
    // Waits until the kit is read, which is why the member is optional.
    Guarded([&] { drawings_.emplace(sources_, kit_); });
    // A broken kit would be reported again by every file that uses it.
    if (!plan_.errors.empty()) return std::move(plan_);

    for (const auto& [name, piece] : kit_->pieces) {
      plan_.files[format::PiecesFile].source += fmt::format("{} {}\n", name, piece->place);
    }
    AddFolder("resources", {format::ResourcesFile}, kit_);
    for (const FilePath& path : sources_.FilesIn("scenes")) {
      // The folder is not passed on, so scenes/forest/camp.xml is called camp, and scenes in
      // different folders still need different names.
      if (!IsPrivate(path)) Guarded([&] { AddFile(path, {format::ScenesFile}, kit_); });
    }
    AddBundlesIn("bundles");
    AddBundlesIn("bucket");
    for (const FilePath& path : sources_.FilesIn("config")) plan_.files[path].source = sources_.Read(path);
    return std::move(plan_);
  }

 private:
  // Ends the step at its first mistake and lets the caller go on with the next. Exceptions of
  // other types pass through.
  void Guarded(const std::function<void()>& step) {
    try {
      step();
    } catch (const ContentError& error) {
      plan_.errors.emplace_back(error.what());
    }
  }

  void ReadKit() {
    // The constants at the top of the kit are there for those of its folders.
    std::vector<FilePath> files = sources_.FilesIn("kit");
    // Stable, so that the files within both groups stay in the order they were listed in.
    std::stable_partition(files.begin(), files.end(),
                          [](const FilePath& path) { return path.parent_path() == "kit"; });
    for (const FilePath& path : files) {
      if (path.extension() != ".xml") continue;
      Guarded([&] {
        for (const Element& root : sources_.Xml(path)) {
          // A file's root is either a definition itself or a wrapper around several.
          if (Define(root, *kit_)) continue;
          for (const Element& element : root.children) {
            if (!Define(element, *kit_))
              throw ContentError(element.place, "a kit holds Piece, Table and Let");
          }
        }
      });
    }
  }

  void AddBundlesIn(const FilePath& shelf) {
    std::set<FilePath> folders;
    for (const FilePath& path : sources_.FilesIn(shelf)) {
      if (IsPrivate(path)) continue;
      // A folder becomes a bundle when it holds a file directly. What lies on the shelf itself has
      // to be a manifest.
      if (path.parent_path() != shelf) {
        folders.insert(path.parent_path());
      } else {
        Guarded([&] { AddShelfManifest(path); });
      }
    }
    std::optional<std::string> last;
    for (const FilePath& folder : folders) {
      // AddFolder already takes in what lies deeper, so a folder inside the last bundle is
      // skipped. The separator at the end matters: bundles/ab does not start with bundles/a/ and
      // remains a bundle of its own.
      if (last && folder.string().starts_with(*last)) continue;
      last = (folder / "").string();
      AddFolder(folder, {folder}, kit_);
    }
  }

  void AddShelfManifest(const FilePath& path) {
    if (!IsManifest(path)) throw ContentError(sources_.NameOf(path), "belongs in a bundle's folder");
    for (const Element& item : Root(path, kit_).children) {
      Guarded([&] {
        if (item.name == "File") {
          // A File becomes a loose picture beside the bundles, under exactly the name given.
          plan_.files[path.parent_path() / item.Require("name")] = Picture(drawings_->FromManifest(item));
          return;
        }
        if (item.name != "Bundle") throw ContentError(item.place, "only Bundle and File may stand here");
        // A list of names puts the same items into several bundles.
        for (const std::string& name : ListItems(item.Require("name"))) {
          plan_.bundles[path.parent_path() / name];
          AddItems(item, {path.parent_path() / name});
        }
      });
    }
  }

  void AddFolder(const FilePath& folder, const Target& target, const ScopePtr& scope) {
    for (const FilePath& path : sources_.FilesIn(folder)) {
      // Privacy is judged below the folder only, so an Include can name a folder such as _shared
      // and still get its files.
      const FilePath inside = path.lexically_relative(folder);
      if (IsPrivate(inside)) continue;
      Guarded([&] { AddFile(path, {target.bundle, target.folder / inside.parent_path()}, scope); });
    }
  }

  void AddFile(const FilePath& path, const Target& target, const ScopePtr& scope) {
    const std::string name = path.stem().string();
    const std::string place = sources_.NameOf(path);
    const FilePath extension = path.extension();
    // Manifests end in .xml too, so they must be recognised before the trees.
    if (IsManifest(path)) {
      AddItems(Root(path, scope), target);
    } else if (extension == ".xml") {
      AddTree(Root(path, scope), name, target);
    } else if (extension == ".svg") {
      Add(target, name, format::Sprite, Picture(drawings_->FromFile(path, scope)));
    } else if (extension == ".abc" || extension == ".sox") {
      AddSound(SoundOfFile(path, *scope), name, target);
    } else if (extension == ".txt" || extension == ".json") {
      Add(target, name, format::Text, {.source = sources_.Read(path), .place = place});
    } else if (extension == ".font") {
      // The file holds just the font's path below the font folder. Whether that font exists is
      // checked now, and the path alone is packed.
      const std::string font = platform::Trim(sources_.Read(path));
      if (!platform::FileSize(FilePath(format::FontFolder) / font)) throw ContentError(place, "no such font");
      Add(target, name, format::Font, {.source = font, .place = place});
    } else {
      throw ContentError(place, "is no kind of content");
    }
  }

  Element Root(const FilePath& path, const ScopePtr& outer) {
    // Each file is expanded in a scope of its own inside the given one, and the folder is set
    // before the expansion starts.
    const auto scope = ScopeInside(outer);
    scope->folder = path.parent_path();
    std::vector<Element> roots = Expand(sources_.Xml(path), scope);
    if (roots.size() != 1) throw ContentError(sources_.NameOf(path), "must have one root");
    return std::move(roots.front());
  }

  void AddItems(const Element& manifest, const Target& target) {
    for (const Element& item : manifest.children) Guarded([&] { AddItem(item, target); });
  }

  void AddItem(const Element& item, const Target& target) {
    // Handled before the name is required, because an Include has none. The included files are
    // expanded in the scope of the item that includes them.
    if (item.name == "Include") {
      const FilePath folder = item.Require("folder");
      if (sources_.FilesIn(folder).empty()) throw ContentError(item.place, "no such folder");
      AddFolder(folder, target, item.scope);
      return;
    }
    const std::string& name = item.Require("name");
    if (item.name == "Sprite") {
      Add(target, name, format::Sprite, Picture(drawings_->FromManifest(item)));
    } else if (item.name == "Template") {
      if (item.children.size() != 1) throw ContentError(item.place, "a template holds one node");
      AddTree(item.children.front(), name, target);
    } else if (item.name == "Scene") {
      AddTree(item, name, target);
    } else if (item.name == "Text") {
      Add(target, name, format::Text, {.source = item.InnerText(), .place = item.place});
    } else if (item.name == "Sound") {
      AddSound(SoundOfItem(item), name, target);
    } else {
      throw ContentError(item.place, fmt::format("a manifest cannot hold {} here", item.name));
    }
  }

  void AddTree(Element root, const std::string& name, const Target& target) {
    const bool isScene = root.name == "Scene";
    if (!isScene && root.name != "Node") {
      throw ContentError(root.place, fmt::format("{} is no Scene, Node or piece", root.name));
    }
    // An unnamed root is named after the last part of the asset's name: ui/button gives button.
    if (root.Get("name").empty()) root.Set("name", FilePath(name).filename().string());
    AddEmojiOf(root, target.bundle);
    Add(target, name, isScene ? format::Scene : format::Template,
        {.source = WriteXml(root, Places::Keep), .place = root.place});
  }

  // Finds emoji that are mentioned in attributes anywhere in the tree and adds their pictures to
  // the same bundle, so that it holds what its trees refer to.
  void AddEmojiOf(const Element& element, const FilePath& bundle) {
    for (const auto& [key, value] : element.attributes) {
      if (!platform::Contains(value, format::EmojiPrefix)) continue;
      for (const std::string& item : Words(platform::ReplaceAll(value, ",", " "))) {
        if (!item.starts_with(format::EmojiPrefix)) continue;
        // Goes round Add on purpose: emplace keeps the first picture, so an emoji used twice is no
        // clash.
        plan_.bundles[bundle].emplace(
            item + format::Sprite,
            Picture(Drawings::FromEmoji(item.substr(format::EmojiPrefix.size()), element.place)));
      }
    }
    for (const Element& child : element.children) AddEmojiOf(child, bundle);
  }

  Element SoundOfFile(const FilePath& path, const Scope& scope) const {
    const std::string place = sources_.NameOf(path);
    // Variables are replaced in the raw text, before it is read as a sound.
    return ReadSoundFile(scope.Substitute(sources_.Read(path), place), path.extension() == ".abc", place);
  }

  Element SoundOfItem(Element item) const {
    // The name must not end up in the sound's source, so that equal sounds under different names
    // share one cache file.
    item.Take("name");
    if (!item.Find("from")) return item;
    const FilePath path = item.Take("from");
    if (!sources_.Has(path)) throw ContentError(item.place, fmt::format("no file \"{}\"", path.string()));
    Element sound = SoundOfFile(path, *item.scope);
    // What is written on the item overrides the file; from was taken out above and is not carried
    // over.
    for (const auto& [key, value] : item.attributes) sound.Set(key, value);
    return sound;
  }

  void AddSound(const Element& sound, const std::string& name, const Target& target) {
    Add(target, name, format::Clip, {Asset::Kind::Sound, WriteXml(sound, Places::Omit), sound.place});
  }

  void Add(const Target& target, const std::string& name, const char* extension, Asset asset) {
    const std::string entry = (target.folder / name).string() + extension;
    const auto [first, isNew] =
        places_.emplace(platform::ToLower((target.bundle / entry).string()), asset.place);
    if (!isNew)
      throw ContentError(asset.place, fmt::format("\"{}\" is also made by {}", name, first->second));
    plan_.bundles[target.bundle].emplace(entry, std::move(asset));
  }

  Sources& sources_;
  const std::shared_ptr<Scope> kit_ = std::make_shared<Scope>();
  std::optional<Drawings> drawings_;
  // Lower-case bundle and entry name to the place that made it first, for the message about a
  // clash.
  std::map<std::string, std::string> places_;
  Plan plan_;
};

}  // namespace

Plan MakePlan(Sources& sources) { return Planner(sources).Make(); }

}  // namespace pack
