/*
 * Renders pictures and sounds into a cache and writes the bundles and loose files that changed.
 * Pack first compares a stamp of the sources and of the running program with the one in the
 * output, and returns at once when they agree. Otherwise Packer renders what the cache lacks,
 * stops there on errors, removes stale files and then writes. Rendering and writing are queued as
 * jobs and run on several threads; each batch ends before the next step, because writing reads
 * what rendering stored.
 */
#include "pack/packer.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "pack/picture.h"
#include "pack/plan.h"
#include "pack/sound.h"
#include "pack/zip_writer.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

// Raise it when the same source is to be rendered or stored differently.
constexpr std::string_view FormatVersion = "1";
// The same for pictures alone, so that sounds need not be rendered again.
constexpr std::string_view PictureVersion = "2";
// Says what the output was made from; the build reruns the check when it is written.
constexpr const char* StampFile = ".packed";

// The version goes in front of the text, so raising it changes the stamp, the cache names and the
// fingerprints together. The 16 bytes come out as 32 hex digits.
std::string Hash(std::string_view text) {
  const std::string input = std::string(FormatVersion).append(text);
  std::array<unsigned char, 16> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(input.data()),
                     input.size(), nullptr, 0);
  return fmt::format("{:02x}", fmt::join(hash, ""));
}

std::string HashOf(const Asset& asset) {
  return Hash(asset.kind == Asset::Kind::Picture ? std::string(PictureVersion).append(asset.source)
                                                 : asset.source);
}

// The name of an empty entry by which a zip file tells what it was made from.
std::string Fingerprint(const BundlePlan& bundle) {
  std::string all;
  for (const auto& [name, asset] : bundle) all += name + HashOf(asset);
  return "fingerprint-" + Hash(all);
}

// Meant for a single Write. It keeps a reference to the options, which must outlive it.
class Packer {
 public:
  explicit Packer(const PackOptions& options) : options_(options) {}

  PackResult Write(const Plan& plan) {
    // Planning errors do not prevent rendering, so one run reports mistakes of both kinds. The
    // output's bundles and files are left alone if there are any.
    result_.errors = plan.errors;
    RenderMissing(plan);
    if (!result_.errors.empty()) return result_;

    RemoveStale(plan);
    for (const auto& [path, bundle] : plan.bundles) {
      // The jobs refer to entries of the plan, which therefore has to stay unchanged until
      // RunQueue returns.
      Queue(path.string(),
            [this, &path = path, &bundle = bundle] { WriteBundle(options_.output / path, bundle); });
    }
    for (const auto& [path, asset] : plan.files) {
      Queue(path.string(),
            [this, &path = path, &asset = asset] { WriteLoose(options_.output / path, asset); });
    }
    RunQueue();
    result_.writtenCount = writtenCount_;
    return result_;
  }

 private:
  FilePath CacheFile(const Asset& asset) const { return options_.cache / HashOf(asset); }

  std::string Bytes(const Asset& asset) const {
    // A rendered asset must already be in the cache; if its file is gone, value() throws and the
    // job is reported as failed.
    return asset.kind == Asset::Kind::Bytes ? asset.source : platform::ReadFile(CacheFile(asset)).value();
  }

  void RenderMissing(const Plan& plan) {
    // Keyed by cache file, so that assets with the same source are rendered once and no two
    // threads of this run write the same file.
    std::map<FilePath, const Asset*> missing;
    const auto note = [&](const Asset& asset) {
      if (asset.kind == Asset::Kind::Bytes) return;
      if (const FilePath file = CacheFile(asset); !fs::exists(file)) missing.emplace(file, &asset);
    };
    for (const auto& [path, bundle] : plan.bundles) {
      for (const auto& [name, asset] : bundle) note(asset);
    }
    for (const auto& [path, asset] : plan.files) note(asset);

    for (const auto& [file, asset] : missing) Queue(asset->place, [this, asset = asset] { Render(*asset); });
    RunQueue();
    result_.renderedCount = missing.size();
  }

  void Render(const Asset& asset) const {
    const Element source = ParseXml(asset.source, "as expanded").front();
    platform::WriteFile(CacheFile(asset),
                        asset.kind == Asset::Kind::Picture ? RenderPicture(source) : RenderSound(source));
  }

  void WriteBundle(const FilePath& file, const BundlePlan& bundle) {
    const std::string fingerprint = Fingerprint(bundle);
    // The fingerprint covers the names and sources of all entries, so a bundle that has it is
    // current and is not rewritten.
    if (ZipHasEntry(file, fingerprint)) return;
    std::vector<ZipEntry> entries = {{.name = fingerprint}};
    for (const auto& [name, asset] : bundle) {
      ZipEntry entry{name, Bytes(asset), asset.measures, asset.kind == Asset::Kind::Bytes};
      // A sound's length is known only once it is rendered, so it is measured here and not in the
      // plan: one and a half seconds become 1.500000.
      if (asset.kind == Asset::Kind::Sound) entry.comment = fmt::format("{:.6f}", OggSeconds(entry.bytes));
      entries.push_back(std::move(entry));
    }
    WriteZip(file, entries);
    ++writtenCount_;
  }

  void WriteLoose(const FilePath& file, const Asset& asset) {
    const std::string bytes = Bytes(asset);
    if (platform::ReadFile(file) == bytes) return;
    platform::WriteFile(file, bytes);
    ++writtenCount_;
  }

  void RemoveStale(const Plan& plan) const {
    // The whole listing is taken before anything is removed, so that removal does not disturb the
    // walk.
    std::vector<FilePath> present(fs::recursive_directory_iterator(options_.output), {});
    // Backwards, so that a folder comes after what it held.
    for (auto file = present.rbegin(); file != present.rend(); ++file) {
      const FilePath path = file->lexically_relative(options_.output);
      const bool isWanted = plan.bundles.contains(path) || plan.files.contains(path) || path == StampFile;
      // A folder goes only if it is empty by now. When a/old.zip was all that a held, the file is
      // removed first and then a itself.
      if (fs::is_directory(*file) ? fs::is_empty(*file) : !isWanted) fs::remove(*file);
    }
  }

  void Queue(std::string place, std::function<void()> job) {
    jobs_.emplace_back(std::move(place), std::move(job));
  }

  void RunQueue() {
    std::atomic<size_t> next = 0;
    std::mutex errorsMutex;
    const auto work = [&] {
      // Taking the next index is atomic, so each job runs once whatever the number of threads. The
      // queue must not grow meanwhile.
      for (size_t index = next++; index < jobs_.size(); index = next++) {
        try {
          jobs_[index].second();
        } catch (const std::exception& error) {
          const std::scoped_lock lock(errorsMutex);
          result_.errors.push_back(fmt::format("{}: {}", jobs_[index].first, error.what()));
        }
      }
    };
    std::vector<std::jthread> workers;
    while (workers.size() < std::max(1U, std::thread::hardware_concurrency())) workers.emplace_back(work);
    // Destroying the threads joins them. After this the jobs, errors and counts can be touched
    // without a lock.
    workers.clear();
    jobs_.clear();
  }

  const PackOptions& options_;
  std::vector<std::pair<std::string, std::function<void()>>> jobs_;
  std::atomic<size_t> writtenCount_ = 0;
  PackResult result_;
};

}  // namespace

PackResult Pack(const PackOptions& options) {
  if (sodium_init() < 0) return {{"libsodium cannot start"}};
  Sources sources(options.sources);
  const FilePath stampFile = options.output / StampFile;
  const std::string stamp = Hash(sources.Listing() + DescribeFile("/proc/self/exe"));
  if (platform::ReadFile(stampFile) == stamp) return {};
  // RemoveStale would delete foreign files, so a folder that has content but no stamp is refused.
  if (!fs::exists(stampFile) && fs::exists(options.output) && !fs::is_empty(options.output)) {
    return {{options.output.string() + ": holds files that the packer did not write"}};
  }

  // Emptied before the work starts: a run that fails or is broken off leaves a stamp that does not
  // match, so the next one tries again, and the folder is still known as the packer's own.
  platform::WriteFile(stampFile, "");
  PackResult result = Packer(options).Write(MakePlan(sources));
  if (result.errors.empty()) platform::WriteFile(stampFile, stamp);
  // A mistake inside a repeat is met once for every row.
  std::ranges::sort(result.errors);
  // std::unique drops only neighbours, which is why the sort has to come first.
  result.errors.erase(std::unique(result.errors.begin(), result.errors.end()), result.errors.end());
  return result;
}

}  // namespace pack
