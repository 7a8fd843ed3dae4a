/*
 * Spoils server replies and stored data at random, and holds the run that has to endure it within
 * bounds. Damage::Next decides for each reply whether to spoil it, and DamageStore does the same
 * kind of harm to preferences and bundle files; both end in DamageText or DamageBytes and record
 * the result through Note. Enclosure moves the process into a folder and environment of its own
 * and puts the old ones back, FolderWatch lists what changed under given folders since it was
 * made, and StepWatch ends the process when its step count stops moving. These three share no
 * state with Damage or with each other.
 */
#include "soak/damage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/io/preference_store.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

constexpr size_t LatestShown = 6;
// Long enough to overflow any field on screen and any fixed buffer, short enough to be sent about.
constexpr size_t HugeText = 64 * 1024;
constexpr size_t HugeList = 1000;
// Limits a grown list by bytes as well as by count, since a thousand copies of a large item would
// be far bigger than this.
constexpr size_t HugeListBytes = 2 * 1024 * 1024;

// Not every kind suits every value. KindsFor offers those that do, and the functions that make the
// change rely on that choice.
enum class Kind { Missing, WrongKind, Huge, Negative };

std::string_view Told(Kind kind) {
  switch (kind) {
    case Kind::Missing:
      return "made missing";
    case Kind::WrongKind:
      return "made of the wrong kind";
    case Kind::Huge:
      return "made huge";
    case Kind::Negative:
      return "made negative";
  }
  return "";
}

// A member's name or an item's index.
using Step = std::variant<std::string, size_t>;
using Path = std::vector<Step>;

// Lists each value below the root, parents before children: {"a": [1, 2]} gives a, a/0 and a/1.
// The root itself is left out, so a path has at least one step, which ChangeAt needs. The shared
// `path` is popped after each visit and ends as it began.
void CollectPaths(const Json& value, Path& path, std::vector<Path>& paths) {
  if (value.IsObject()) {
    for (const auto& [key, member] : value.Members()) {
      path.emplace_back(key);
      paths.push_back(path);
      CollectPaths(member, path, paths);
      path.pop_back();
    }
  } else if (value.IsArray()) {
    for (size_t index = 0; index < value.Items().size(); ++index) {
      path.emplace_back(index);
      paths.push_back(path);
      CollectPaths(value.Items()[index], path, paths);
      path.pop_back();
    }
  }
}

// Joins the steps with slashes, as in "items/3/name", for the record of what was damaged.
std::string Written(const Path& path) {
  std::string text;
  for (const Step& step : path) {
    if (!text.empty()) text += '/';
    text += std::holds_alternative<size_t>(step) ? std::to_string(std::get<size_t>(step))
                                                 : std::get<std::string>(step);
  }
  return text;
}

// The whole text has to be used up by the number: "12" and "1e5" pass, while "12a" and "12 " leave
// characters unread and fail.
bool IsNumberText(const std::string& text) {
  double number = 0;
  std::istringstream reading(text);
  return !text.empty() && (reading >> number) && reading.eof();
}

// The text "12" can take all four kinds, "abc" all but Negative, and an object or a bool only the
// first two. An empty list is never offered Huge, because MadeHuge divides by the number of items.
std::vector<Kind> KindsFor(const Json& value) {
  std::vector<Kind> kinds = {Kind::Missing, Kind::WrongKind};
  if (value.IsNumber() || value.IsString() || (value.IsArray() && value.Size() > 0))
    kinds.push_back(Kind::Huge);
  if (value.IsNumber() || (value.IsString() && IsNumberText(value.AsString())))
    kinds.push_back(Kind::Negative);
  return kinds;
}

// Much of the old value often survives in the new type, which makes for a near miss: 5 may become
// "5", [7] may become {"0": 7}, and an object may end up inside a list. The coin is tossed once,
// before the type is looked at.
Json OfWrongKind(const Json& value, RandomSource& random) {
  const bool other = random.Chance(0.5);
  if (value.IsNumber()) return other ? Json(value.Dump()) : Json(true);
  if (value.IsString()) return other ? Json(int64_t{12345}) : Json::Object();
  if (value.IsBool()) return other ? Json(std::string(value.AsBool() ? "true" : "false")) : Json(1);
  if (value.IsArray())
    return other ? Json::Object({{"0", value.Size() > 0 ? value.At(0) : Json()}}) : Json("[]");
  if (value.IsObject()) return other ? Json::Array({value}) : Json(int64_t{1});
  return other ? Json(int64_t{0}) : Json("null");
}

Json MadeHuge(const Json& value, RandomSource& random) {
  if (value.IsNumber()) {
    // The first is one more than a 32-bit signed integer holds, the second is the largest 64-bit
    // one, and 1e300 fits no integer type.
    static const std::vector<Json> numbers = {Json(int64_t{2147483648}),
                                              Json(std::numeric_limits<int64_t>::max()),
                                              Json(9007199254740993.0), Json(1e300)};
    return random.Pick(numbers);
  }
  if (value.IsString()) {
    const std::string& seed = value.AsString();
    std::string text(HugeText, 'W');
    // Repeats the old text to fill the length, so "ab" becomes "abab..." and keeps its own
    // characters. An empty text leaves the filler letters in place.
    for (size_t at = 0; at < text.size() && !seed.empty(); ++at) text[at] = seed[at % seed.size()];
    return Json(std::move(text));
  }
  const std::vector<Json>& items = value.Items();
  // Average size of an item as written out, kept at 1 or more so that the next division is valid.
  // Items of about 100 bytes would allow 20971 copies and are held to 1000, while items of 10240
  // bytes stop at 204.
  const size_t itemBytes = std::max<size_t>(1, value.Dump().size() / items.size());
  const size_t count = std::clamp(HugeListBytes / itemBytes, items.size(), HugeList);
  std::vector<Json> many;
  for (size_t item = 0; item < count; ++item) many.push_back(items[item % items.size()]);
  return Json::Array(std::move(many));
}

// Taking one more away makes zero negative too: 0 becomes -1, 5 becomes -6 and 2.5 becomes -3.5. A
// numeric text only gets a minus sign in front.
Json MadeNegative(const Json& value) {
  if (value.IsString()) return "-" + value.AsString();
  const double number = value.AsDouble();
  // Whole numbers stay integers as long as they fit; 9e18 lies just under the 64-bit limit, so the
  // conversion cannot overflow. Larger ones and fractions are handled as doubles.
  if (std::floor(number) == number && std::fabs(number) < 9e18) return -std::abs(value.AsInt64()) - 1;
  return -std::fabs(number) - 1;
}

// Rebuilds the document along the path, with the value at its end changed or left out.
void ChangeAt(Json& value, const Path& path, size_t depth, Kind kind, RandomSource& random) {
  const Step& step = path[depth];
  const bool isLast = depth + 1 == path.size();
  if (const auto* key = std::get_if<std::string>(&step)) {
    if (isLast && kind == Kind::Missing) return value.Remove(*key);
    // Works on a copy of the member, which replaces the old one only after the change below it is
    // done.
    Json member = value[*key];
    if (isLast) {
      member = kind == Kind::WrongKind ? OfWrongKind(member, random)
               : kind == Kind::Huge    ? MadeHuge(member, random)
                                       : MadeNegative(member);
    } else {
      ChangeAt(member, path, depth + 1, kind, random);
    }
    value.Set(*key, std::move(member));
    return;
  }
  const size_t index = std::get<size_t>(step);
  std::vector<Json> items = value.Items();
  if (isLast && kind == Kind::Missing) {
    // Later items move up, so [1, 2, 3] without index 1 becomes [1, 3] and leaves no gap or null.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  } else if (isLast) {
    Json& item = items[index];
    item = kind == Kind::WrongKind ? OfWrongKind(item, random)
           : kind == Kind::Huge    ? MadeHuge(item, random)
                                   : MadeNegative(item);
  } else {
    ChangeAt(items[index], path, depth + 1, kind, random);
  }
  value = Json::Array(std::move(items));
}

// The path must come from CollectPaths on this same document, unchanged since, as its steps are
// followed without a check. The reference lives only as long as the document does.
const Json& ValueAt(const Json& document, const Path& path) {
  const Json* value = &document;
  for (const Step& step : path) {
    value = std::holds_alternative<size_t>(step) ? &value->At(std::get<size_t>(step))
                                                 : &(*value)[std::get<std::string>(step)];
  }
  return *value;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const FilePath& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const FilePath& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Each value in the document is as likely as any other to be picked, however deep it lies. The
// kind is chosen from the value as it stands, so this has to come before ChangeAt alters the
// document.
std::string DamageJson(Json& document, RandomSource& random) {
  std::vector<Path> paths;
  Path path;
  CollectPaths(document, path, paths);
  if (paths.empty()) return "nothing to damage";
  const Path& chosen = random.Pick(paths);
  const Kind kind = random.Pick(KindsFor(ValueAt(document, chosen)));
  ChangeAt(document, chosen, 0, kind, random);
  return fmt::format("{} {}", Written(chosen), Told(kind));
}

std::string DamageBytes(std::string& bytes, RandomSource& random) {
  if (bytes.empty()) return "nothing to damage";
  // The size is capped because the random source draws plain ints.
  const auto at =
      static_cast<size_t>(random.Int(0, static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX))));
  if (random.Chance(0.25)) {
    bytes.resize(at);
    return fmt::format("cut short at byte {} of {}", at, bytes.size());
  }
  // The draw starts at 1, since XOR with 0 would leave the byte as it was; 0x41 with 1 becomes
  // 0x40.
  bytes[at] = static_cast<char>(bytes[at] ^ random.Int(1, 256));
  return fmt::format("byte {} changed", at);
}

// Objects and lists are damaged by value and written out again, so the result still parses and
// gets past the reader to the code that uses it. Anything else, a lone number or text included,
// has its bytes damaged instead.
std::string DamageText(std::string& text, RandomSource& random) {
  std::optional<Json> document;
  try {
    document = Json::ParseValue(text);
  } catch (const platform::JsonError&) {
  }
  if (!document || (!document->IsObject() && !document->IsArray())) return DamageBytes(text, random);
  const std::string what = DamageJson(*document, random);
  text = document->Dump();
  return what;
}

// The chance figure goes 1, 3, 5 as an endpoint collects 0, 1, 2 damages, until OneIn caps it. An
// empty Fault leaves this reply to go out without damage from here.
server::Fault Damage::Next(const server::Request& request) {
  // The remote log's paths name the device and the kind of record: it counts as one endpoint.
  const std::string endpoint = request.path.starts_with("log/") ? std::string("log/") : request.path;
  // An endpoint's first replies are the likeliest to be damaged, so that those the game seldom calls have
  // their share; from the sixth damage on, one reply in `OneIn` is.
  const int chance = std::min(OneIn, 1 + 2 * damagedAt_[endpoint]);
  // Drawn for every reply, so that the stream stays in step whether or not the damage is on.
  const bool isDamaged = random_.Int(0, chance) == 0;
  const uint64_t pick = random_.Next();
  if (!isOn_ || !isDamaged) return {};
  ++damagedAt_[endpoint];
  // The edit gets its own random source, seeded with the number drawn above, so its outcome
  // depends on that seed and the reply body and not on when it runs. It calls Note through `this`,
  // so the Damage object must outlive the fault.
  return server::Fault::Edit([this, pick, path = request.path](server::Reply& reply) {
    RandomSource random(pick);
    Note(path, DamageText(reply.body, random));
  });
}

void Damage::DamageStore(const FilePath& dataFolder) {
  std::vector<FilePath> files;
  const FilePath bundles = dataFolder / "AssetBundles";
  if (fs::is_directory(bundles)) {
    for (const auto& entry : fs::recursive_directory_iterator(bundles)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order, and a pick by chance can be repeated from the same
  // seed only if the list is in the same order.
  std::ranges::sort(files);
  // Half the time one of the preferences, which hold the player and the caches, else a bundle or the list.
  if (files.empty() || random_.Chance(0.5)) return DamagePreference(dataFolder);
  DamageFile(random_.Pick(files));
}

void Damage::DamagePreference(const FilePath& dataFolder) {
  platform::PreferenceStore store(dataFolder);
  const std::vector<std::string> keys = store.Keys();
  if (keys.empty()) return;
  const std::string& key = random_.Pick(keys);
  // Held as a copy, because the store's entry is removed or overwritten below.
  const platform::PreferenceStore::Value value = *store.Find(key);
  const std::string where = "preference " + key;
  std::string told;
  // Draws 0 and 1 remove the value or change its type; the rest keep the type and spoil the
  // content.
  switch (random_.Int(0, 4)) {
    case 0:
      store.Remove(key);
      told = "made missing";
      break;
    case 1:
      if (std::holds_alternative<std::string>(value)) {
        store.Set(key, int64_t{7});
      } else {
        store.Set(key, std::string("damaged"));
      }
      told = "made of the wrong kind";
      break;
    default:
      if (const auto* text = std::get_if<std::string>(&value)) {
        std::string damaged = *text;
        told = DamageText(damaged, random_);
        store.Set(key, damaged);
      } else if (const auto* number = std::get_if<int64_t>(&value)) {
        const bool isHuge = random_.Chance(0.5);
        store.Set(key, isHuge ? std::numeric_limits<int64_t>::max() : -std::abs(*number) - 1);
        told = isHuge ? "made huge" : "made negative";
      } else if (const auto* real = std::get_if<double>(&value)) {
        const bool isHuge = random_.Chance(0.5);
        store.Set(key, isHuge ? 1e300 : -std::fabs(*real) - 1);
        told = isHuge ? "made huge" : "made negative";
      } else {
        // Sealed bytes are damaged as raw bytes and stored as Sealed again, so the reader still
        // finds the type it expects and meets the harm when it opens them.
        std::string bytes = std::get<platform::PreferenceStore::Sealed>(value).bytes;
        told = DamageBytes(bytes, random_);
        store.Set(key, platform::PreferenceStore::Sealed{bytes});
      }
  }
  Note(where, told);
}

// Rewrites the file in place; a bundle that is not a JSON object or list goes through DamageBytes.
void Damage::DamageFile(const FilePath& file) {
  std::string bytes = ReadFile(file);
  const std::string told = DamageText(bytes, random_);
  WriteFile(file, bytes);
  Note("file " + file.filename().string(), told);
}

// Counts each damage but keeps only the latest few descriptions, dropping the oldest.
void Damage::Note(const std::string& where, const std::string& what) {
  ++count_;
  // A damaged list can make the client ask for a bundle by a huge name.
  constexpr size_t Longest = 120;
  latest_.push_back(fmt::format("{}: {}", where.substr(0, Longest), what));
  if (latest_.size() > LatestShown) latest_.pop_front();
}

FolderWatch::FolderWatch(std::vector<FilePath> roots, std::vector<FilePath> allowed)
    : roots_(std::move(roots)), allowed_(std::move(allowed)), start_(Look()) {}

// Takes a fresh look and compares it with the one from construction, so repeated calls all measure
// from the same start. Additions and changes come first in path order, then removals.
std::vector<std::string> FolderWatch::Changes() const {
  const std::map<std::string, Seen> now = Look();
  std::vector<std::string> changes;
  for (const auto& [path, seen] : now) {
    const auto before = start_.find(path);
    if (before == start_.end()) {
      changes.push_back("added: " + path);
    } else if (before->second != seen) {
      changes.push_back("changed: " + path);
    }
  }
  for (const auto& [path, seen] : start_) {
    if (!now.contains(path)) changes.push_back("removed: " + path);
  }
  return changes;
}

std::map<std::string, FolderWatch::Seen> FolderWatch::Look() const {
  std::map<std::string, Seen> seen;
  const auto isAllowed = [this](const FilePath& path) {
    return std::ranges::any_of(allowed_, [&path](const FilePath& folder) {
      // Compares whole path components, so allowing /a/b covers /a/b/c but not /a/bc. Nothing is
      // normalised: allowed folders must be spelled the way the roots are.
      const auto [end, rest] = std::ranges::mismatch(folder, path);
      return end == folder.end();
    });
  };
  for (const FilePath& root : roots_) {
    std::error_code error;
    // The error-code forms keep the walk from throwing. A root that does not exist adds nothing,
    // and an error on the way ends the walk of that root only.
    for (auto entry =
             fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (isAllowed(entry->path())) {
        // Without this the walk would skip the allowed folder itself but still go into it.
        entry.disable_recursion_pending();
        continue;
      }
      std::error_code unreadable;
      const bool isFile = entry->is_regular_file(unreadable);
      seen[entry->path().string()] = {.size = isFile ? entry->file_size(unreadable) : 0,
                                      .written = entry->last_write_time(unreadable)};
    }
  }
  return seen;
}

Enclosure::Enclosure(const FilePath& content) : workingFolder_(fs::current_path()) {
  const FilePath root = folder_.Path();
  for (const char* folder : {"data", "home", "tmp", "work"}) fs::create_directory(root / folder);
  // Copied before the working folder changes below, so that a relative `content` still resolves
  // from where the process started.
  fs::copy(content, ContentFolder(), fs::copy_options::recursive);
  const std::map<std::string, std::optional<std::string>> wanted = {
      {"HOME", (root / "home").string()}, {"TMPDIR", (root / "tmp").string()},
      {"XDG_DATA_HOME", std::nullopt},    {"XDG_CONFIG_HOME", std::nullopt},
      {"XDG_CACHE_HOME", std::nullopt},   {"XDG_STATE_HOME", std::nullopt}};
  for (const auto& [name, value] : wanted) {
    const char* before = std::getenv(name.c_str());
    // An empty optional records that the variable was not set, so the destructor removes it
    // instead of leaving it blank. The text is copied before setenv, which may invalidate the
    // pointer from getenv.
    variables_[name] = before ? std::optional<std::string>(before) : std::nullopt;
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  fs::current_path(root / "work");
}

Enclosure::~Enclosure() {
  std::error_code ignored;
  // Runs before the members are destroyed, so the process has left the "work" folder by the time
  // folder_ goes.
  fs::current_path(workingFolder_, ignored);
  for (const auto& [name, value] : variables_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

StepWatch::StepWatch(double realSeconds, std::function<void()> report)
    : report_(std::move(report)), thread_([this, realSeconds] { Watch(realSeconds); }) {}

StepWatch::~StepWatch() {
  {
    // The flag is set under the lock so that the watching thread cannot miss the wake-up between
    // testing it and going to sleep.
    const std::lock_guard lock(mutex_);
    isEnding_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Compares the step count once per period, so a stall is noticed after one to two periods: with 10
// seconds, a step just after a check resets the wait at the next check and the one after that
// reports.
void StepWatch::Watch(double realSeconds) {
  std::unique_lock lock(mutex_);
  uint64_t seen = steps_.load(std::memory_order_relaxed);
  while (!wake_.wait_for(lock, std::chrono::duration<double>(realSeconds), [this] { return isEnding_; })) {
    const uint64_t now = steps_.load(std::memory_order_relaxed);
    if (now != seen) {
      seen = now;
      continue;
    }
    // The run is stuck inside a step, so the report is made from here, as far as it still can be.
    report_();
    // _Exit runs no destructors or exit handlers, which could wait on the stuck thread, and need
    // not flush streams, so the C streams are flushed by hand first.
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

}  // namespace soak
