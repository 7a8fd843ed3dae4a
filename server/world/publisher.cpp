// Publishes the configuration files and both buckets, with versions that follow their content.
#include <algorithm>
#include <fstream>

#include "server/modules.h"

namespace server {
namespace {

// In the order of the versions file: its key, then the configuration file.
constexpr std::array<std::pair<const char*, const char*>, 4> Sections = {
    {{"Rooms", "rooms"}, {"Tiers", "tiers"}, {"Store", "store"}, {"General", "general"}}};

// A bundle is a zip file, whose directory at the end holds a checksum of everything in it.
std::string BundleFingerprint(const FilePath& file) {
  constexpr uint64_t TailBytes = 1 << 16;
  const uint64_t size = platform::FileSize(file).value_or(0);
  std::string tail(std::min(size, TailBytes), '\0');
  std::ifstream stream(file, std::ios::binary);
  stream.seekg(static_cast<std::streamoff>(size - tail.size()));
  stream.read(tail.data(), std::ssize(tail));
  return Digest(std::to_string(size) + tail);
}

// The client fetches two bundles at each start, and the opponents' pictures are needed first.
std::pair<int, std::string> DownloadOrder(const std::string& name) {
  if (name == "bots1" || name == "fbusers1") return {0, name};
  return {name.starts_with("bots") || name.starts_with("fbusers") ? 1 : 2, name};
}

class Publisher : public Module {
 public:
  explicit Publisher(Backend& backend) : Module(backend), bucket_(backend.options.contentFolder / "bucket") {
    for (const auto& [key, file] : Sections) {
      const std::string name = file;
      backend.router.Open(Method::Get, "data/" + name, [this, name](const Call&) { return Section(name); });
    }
    for (const std::string bucket : {"bucket/", "bucket2/"}) AddBucket(bucket);
  }

 private:
  void AddBucket(const std::string& bucket) {
    for (const char* file : {"Versions/Prod.json", "Versions/Dev.json"}) {
      backend_.router.Open(Method::Get, bucket + file, [this](const Call&) { return VersionsFile(); });
    }
    for (const std::string& folder :
         {bucket + "AssetBundles/android/", bucket + "AssetBundles/Dev/android/"}) {
      backend_.router.Open(Method::Get, folder + "AssetBundleInfo.json",
                           [this](const Call&) { return BundleList(); });
      backend_.router.Open(Method::Get, folder, [this, folder](const Call& call) {
        return Bundle(call.request.path.substr(folder.size()));
      });
    }
  }

  Json VersionsFile() {
    Json versions = backend_.world.Config("versions");
    for (const auto& [key, file] : Sections) versions.Set(key, Version(key, Digest(Section(file).Dump())));
    return versions;
  }

  Json Section(const std::string& name) {
    Json section = backend_.world.Config(name);
    if (name == "rooms") section.Set("val", WithBundleVersions(section["val"]));
    if (name == "general") section.Set("bingo", WithMapVersions(section["bingo"]["lobby"]["backgrounds"]));
    return section;
  }

  Json WithBundleVersions(const Json& rooms) {
    Json published = Json::Array();
    for (Json room : rooms.Items()) {
      std::string fingerprints;
      for (const Json& name : room.ItemsOrNone("NeededBundle")) {
        fingerprints += BundleFingerprint(bucket_ / "rooms" / name.AsString());
      }
      if (!fingerprints.empty()) {
        room.Set("NeededBundleVersion", Version("room " + room["number"].Dump(), fingerprints));
      }
      published.Add(room);
    }
    return published;
  }

  Json WithMapVersions(const Json& backgrounds) {
    Json published = Json::Array();
    for (Json background : backgrounds.Items()) {
      background.Set("version", BundleVersion("bingolobby/" + background["name"].AsString()));
      published.Add(background);
    }
    return Json::Object({{"lobby", Json::Object({{"backgrounds", published}})}});
  }

  // Bundles in the bucket's folders are announced elsewhere, and fetched when they are wanted.
  Json BundleList() {
    std::vector<std::string> names;
    std::error_code noBucket;
    for (const auto& entry : std::filesystem::directory_iterator(bucket_, noBucket)) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names, {}, DownloadOrder);

    Json list = Json::Array();
    for (const std::string& name : names)
      list.Add(Json::Object({{"name", name}, {"version", BundleVersion(name)}}));
    return list;
  }

  Reply Bundle(const std::string& name) const {
    const std::optional<FilePath> file = platform::PathInside(bucket_, name);
    std::optional<std::string> bytes = file ? platform::ReadFile(*file) : std::nullopt;
    if (!bytes) throw Refusal("Not found", 404);
    return {200, std::move(*bytes), "application/octet-stream"};
  }

  int BundleVersion(const std::string& name) { return Version(name, BundleFingerprint(bucket_ / name)); }

  // A client takes only a higher version for news. Counting minutes keeps that true even for one that
  // last spoke to a server with another data folder.
  int Version(const std::string& name, const std::string& fingerprint) {
    const Json known = backend_.database.Recall("version of " + name);
    if (known.StringOr("fingerprint") == fingerprint) return known.IntOr("version");

    const int minute = static_cast<int>(Now().SecondsSince(DateTime(2025, 1, 1)) / 60);
    const int version = std::max(known.IntOr("version") + 1, minute);
    backend_.database.Remember("version of " + name,
                               Json::Object({{"fingerprint", fingerprint}, {"version", version}}));
    return version;
  }

  FilePath bucket_;
};

}  // namespace

std::unique_ptr<Module> MakePublisher(Backend& backend) { return std::make_unique<Publisher>(backend); }

}  // namespace server
