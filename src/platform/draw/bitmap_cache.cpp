#include "platform/draw/bitmap_cache.h"

#include <fmt/format.h>
#include <cstring>

#include "platform/assets/asset_data.h"
#include "platform/draw/picture_file.h"
#include "platform/text/text_block.h"

namespace platform {
namespace {

// Enough for the frames of a short animation to stay between their turns. More keeps the last screen's
// pictures alongside the new one's, and the memory of a scene grows by half.
constexpr size_t IdleBytes = 6 << 20;
// A decoded file of this size is kept only while the sizes that are made from it keep changing.
constexpr size_t LargeBytes = 1 << 20;
constexpr uint64_t LargeIdleFrames = 30;
// A plain bitmap of this size is kept beside a tinted copy only while it is needed for more.
constexpr size_t LargePlainBytes = 256 << 10;

std::array<float, 10> Details(auto... values) { return {static_cast<float>(values)...}; }

std::array<float, 10> TextDetails(double density, Color color, Color outline) {
  return Details(density, color.r, color.g, color.b, outline.r, outline.g, outline.b, outline.a);
}

// Smaller bitmaps are quick to paint in any case.
constexpr int FewestPixelsWithClearBlocks = 256 * 256;

SharedBitmap Share(Bitmap bitmap) { return std::make_shared<Bitmap>(std::move(bitmap)); }

// For a bitmap that is painted onto the screen, which may turn or grow.
SharedBitmap ShareToPaint(Bitmap bitmap, const RowBands& bands) {
  if (bitmap.Width() * bitmap.Height() >= FewestPixelsWithClearBlocks) bitmap.FindClearBlocks(bands);
  bitmap.FindClearRim();
  return Share(std::move(bitmap));
}

SharedBitmap Tinted(const SharedBitmap& bitmap, Color tint, FillKind fillKind, double fill,
                    const RowBands& bands) {
  if (!bitmap) return nullptr;
  Bitmap finished = bitmap->Tinted(tint, fill < 1 ? Bitmap::Format::Translucent : bitmap->GetFormat(), bands);
  if (fill < 1) CutToFill(finished, fillKind, fill, bands);
  return ShareToPaint(std::move(finished), bands);
}

}  // namespace

bool BitmapCache::Key::operator<(const Key& other) const {
  if (origin != other.origin) return std::less<>()(origin, other.origin);
  if (kind != other.kind) return kind < other.kind;
  // By their bytes: a strict order for every value, NaN too. At worst, two keys that draw alike stay apart.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(details.data(), other.details.data(), sizeof details) < 0;
}

SharedBitmap BitmapCache::Find(Kind kind, const std::shared_ptr<const void>& origin,
                               const std::array<float, 10>& details, const auto& make) {
  const Key key{kind, origin.get(), details};
  auto found = entries_.find(key);
  // An address may have been handed on since.
  if (found == entries_.end() || (origin && found->second.origin.expired())) {
    found = entries_.insert_or_assign(key, Entry{make(), origin}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.bitmap;
}

std::optional<Bitmap> BitmapCache::Decode(const Sprite& sprite, const auto& sizeFor) {
  ++decodes_;
  try {
    std::optional<Ahead> ahead = TakeAhead(sprite);
    std::string file;
    if (!ahead) file = sprite.Shared()->read();
    const DecodeSize size = sizeFor(ahead ? ahead->own : PictureSize(file).value_or(Vec2{}));
    if (ahead && ahead->size == size) {
      // Not yet begun: it is decoded here rather than waited for.
      if (!ahead->isTaken->exchange(true)) (*ahead->decode)();
      return ahead->decoded.get();
    }
    if (ahead) {
      ahead->isTaken->store(true);
      file = sprite.Shared()->read();
    }
    return size.width > 0 ? DecodePicture(file, size.width, size.height) : DecodePicture(file);
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("The picture \"{}\" cannot be drawn: {}", sprite.Name(), error.what()));
    return {};
  }
}

std::optional<BitmapCache::Ahead> BitmapCache::TakeAhead(const Sprite& sprite) {
  const auto found = ahead_.find(sprite.Shared().get());
  if (found == ahead_.end()) return {};
  std::optional<Ahead> ahead = std::move(found->second);
  ahead_.erase(found);
  if (ahead->origin.expired()) return {};
  return ahead;
}

bool BitmapCache::IsMade(const Key& key, const Sprite& sprite) const {
  const auto found = entries_.find(key);
  return found != entries_.end() && !(sprite && found->second.origin.expired());
}

// The decoding that Made would do, on a maker. The file is read here, since bundles are read on this thread
// only.
bool BitmapCache::MakeAhead(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning,
                            Color tint, FillKind fillKind, double fill) {
  if (!MakesAhead() || !sprite) return true;
  const bool isPlain = tint.WithAlpha(1) == White && fill >= 1;
  if ((!isPlain &&
       IsMade(FinishedKey(sprite, width, height, density, isTurning, tint, fillKind, fill), sprite)) ||
      IsMade(SizedKey(sprite, width, height, density, isTurning), sprite))
    return true;
  const void* origin = sprite.Shared().get();
  // What is decoded already is only resized.
  if (IsMade({Kind::Decoded, origin}, sprite)) return true;
  const detail::Borders& borders = sprite.Shared()->borders;
  const bool hasBorders = borders.left + borders.top + borders.right + borders.bottom != 0;
  const auto sizeFor = [&](Vec2 own) {
    return hasBorders ? DecodeSize{} : DirectSize(origin, own, width, height, isTurning);
  };

  const auto found = ahead_.find(origin);
  if (found != ahead_.end() && !found->second.origin.expired()) {
    Ahead& ahead = found->second;
    if (sizeFor(ahead.own) == ahead.size) {
      ahead.frame = frame_;
      return ahead.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // OfSprite would not take one of another size.
    ahead.isTaken->store(true);
  }
  std::string file;
  try {
    file = sprite.Shared()->read();
  } catch (const std::exception&) {
    // OfSprite reports it.
    return true;
  }
  const std::optional<Vec2> own = PictureSize(file);
  if (!own || !MayDecodeAside(file)) return true;

  const DecodeSize size = sizeFor(*own);
  auto decode = std::make_shared<std::packaged_task<Bitmap()>>([file = std::move(file), size] {
    return size.width > 0 ? DecodePicture(file, size.width, size.height) : DecodePicture(file);
  });
  auto isTaken = std::make_shared<std::atomic<bool>>(false);
  std::future<Bitmap> decoded = decode->get_future();
  makers_->Start([decode, isTaken] {
    if (!isTaken->exchange(true)) (*decode)();
  });
  ahead_.insert_or_assign(origin,
                          Ahead{sprite.Shared(), *own, size, decode, isTaken, std::move(decoded), frame_});
  return false;
}

bool BitmapCache::AwaitAhead(std::span<const Sprite> sprites, std::chrono::steady_clock::time_point until) {
  const bool isUnlimited = until == std::chrono::steady_clock::time_point::max();
  // The caller decodes too, beside the makers, what none of them has begun.
  if (isUnlimited) {
    for (const Sprite& sprite : sprites) {
      const auto found = ahead_.find(sprite.Shared().get());
      if (found != ahead_.end() && !found->second.isTaken->exchange(true)) (*found->second.decode)();
    }
  }
  for (const Sprite& sprite : sprites) {
    const auto found = ahead_.find(sprite.Shared().get());
    if (found == ahead_.end()) continue;
    if (isUnlimited) {
      found->second.decoded.wait();
    } else if (found->second.decoded.wait_until(until) != std::future_status::ready) {
      return false;
    }
  }
  return true;
}

// What a size is made from: the decoded picture, or its half where that holds the size, which it makes into
// the same pixels. A turning graphic's size is kept within the picture's own.
SharedBitmap BitmapCache::Decoded(const Sprite& sprite, int& width, int& height, bool isTurning) {
  const Key key{Kind::Decoded, sprite.Shared().get()};
  const auto found = entries_.find(key);
  bool isOutgrown = false;
  if (found != entries_.end() && !found->second.origin.expired() && found->second.IsHalf()) {
    const Entry& half = found->second;
    const int wanted = isTurning ? std::min(width, half.wholeWidth) : width;
    // A larger size: the picture is decoded again, and kept whole from now on.
    isOutgrown = wanted > half.bitmap->Width() ||
                 (isTurning ? std::min(height, half.wholeHeight) : height) > half.bitmap->Height();
    if (isOutgrown) entries_.erase(found);
  }
  const SharedBitmap decoded = Find(Kind::Decoded, sprite.Shared(), {}, [&]() -> SharedBitmap {
    std::optional<Bitmap> decoded = Decode(sprite, [](Vec2) { return DecodeSize{}; });
    return decoded ? Share(std::move(*decoded)) : nullptr;
  });
  if (!decoded) return nullptr;
  Entry& entry = entries_.at(key);
  if (isOutgrown) entry.mayHalve = false;
  if (isTurning) {
    width = std::min(width, entry.wholeWidth);
    height = std::min(height, entry.wholeHeight);
  }
  return decoded;
}

// A picture that is first decoded for its own size, as a backdrop drawn pixel for pixel is, is itself the
// bitmap, and is not copied. A large one is decoded straight at another size, so that its own pixels are
// never held, unless sizes are made of it again and again, as while it grows: then it is kept decoded for
// resizing, as any other picture is, and this is null. What is kept of a large one is only its half where
// the size fits in that (see ReleaseDecoded).
std::optional<Bitmap> BitmapCache::Direct(const Sprite& sprite, int width, int height, bool isTurning) {
  const detail::Borders& borders = sprite.Shared()->borders;
  const Key key{Kind::Decoded, sprite.Shared().get()};
  const auto found = entries_.find(key);
  if (borders.left + borders.top + borders.right + borders.bottom != 0 ||
      (found != entries_.end() && !found->second.origin.expired()))
    return {};
  Vec2 own;
  DecodeSize size;
  std::optional<Bitmap> decoded = Decode(sprite, [&](Vec2 ownSize) {
    own = ownSize;
    return size = DirectSize(key.origin, own, width, height, isTurning);
  });
  const bool isHalf = size.isHalf;
  if (decoded && size == DecodeSize{width, height}) released_.insert_or_assign(key.origin, frame_);
  if (decoded && !isHalf && decoded->Width() == width && decoded->Height() == height) return decoded;
  Entry entry{decoded ? Share(std::move(*decoded)) : nullptr, sprite.Shared(), frame_};
  if (isHalf) {
    entry.wholeWidth = static_cast<int>(own.x);
    entry.wholeHeight = static_cast<int>(own.y);
  }
  entries_.insert_or_assign(key, std::move(entry));
  return {};
}

// Whole, straight at the bitmap's size, or at half its own size, which a size within that is made from. A
// turning graphic's size is kept within the picture's own.
BitmapCache::DecodeSize BitmapCache::DirectSize(const void* origin, Vec2 own, int& width, int& height,
                                                bool isTurning) const {
  if (isTurning) {
    width = std::min(width, static_cast<int>(own.x));
    height = std::min(height, static_cast<int>(own.y));
  }
  if (own == Vec2(width, height) || 4 * own.x * own.y <= LargeBytes) return {};
  if (!released_.contains(origin)) return {width, height};
  const int halfWidth = (static_cast<int>(own.x) + 1) / 2;
  const int halfHeight = (static_cast<int>(own.y) + 1) / 2;
  if (width <= halfWidth && height <= halfHeight) return {halfWidth, halfHeight, true};
  return {};
}

// Only a picture with borders is made differently for another density, and only one without is kept smaller
// while it turns.
BitmapCache::Key BitmapCache::SizedKey(const Sprite& sprite, int width, int height, Vec2 density,
                                       bool isTurning) {
  const detail::Borders borders = sprite ? sprite.Shared()->borders : detail::Borders{};
  const bool hasBorders = borders.left + borders.top + borders.right + borders.bottom != 0;
  if (!hasBorders) density = {};
  isTurning = isTurning && !hasBorders;
  return {Kind::Sized, sprite.Shared().get(), Details(width, height, density.x, density.y, isTurning)};
}

BitmapCache::Key BitmapCache::FinishedKey(const Sprite& sprite, int width, int height, Vec2 density,
                                          bool isTurning, Color tint, FillKind fillKind, double fill) {
  return {Kind::Finished, sprite.Shared().get(),
          Details(width, height, density.x, density.y, tint.r, tint.g, tint.b, static_cast<int>(fillKind),
                  fill, isTurning)};
}

SharedBitmap BitmapCache::OfSprite(const Sprite& sprite, int width, int height, Vec2 density,
                                   bool isTurning) {
  const Key key = SizedKey(sprite, width, height, density, isTurning);
  density = {key.details[2], key.details[3]};
  isTurning = key.details[4] != 0;
  return Find(Kind::Sized, sprite.Shared(), key.details, [&]() -> SharedBitmap {
    madePlain_ = key;
    if (!sprite) {
      Bitmap plain(Bitmap::Format::Translucent, width, height);
      plain.Fill(plain.Bounds(), White);
      return Share(std::move(plain));
    }
    std::optional<Bitmap> made = Made(sprite, width, height, density, isTurning);
    return made ? ShareToPaint(std::move(*made), bands_) : nullptr;
  });
}

// What OfSprite makes of a sprite, before it is shared.
std::optional<Bitmap> BitmapCache::Made(const Sprite& sprite, int width, int height, Vec2 density,
                                        bool isTurning) {
  if (std::optional<Bitmap> direct = Direct(sprite, width, height, isTurning)) return direct;
  const SharedBitmap decoded = Decoded(sprite, width, height, isTurning);
  if (!decoded) return {};
  Bitmap bitmap = RasterSprite(*sprite.Shared(), *decoded, width, height, density, bands_);
  ReleaseDecoded(sprite, width, height);
  return bitmap;
}

bool BitmapCache::Touch(const Key& key, const Sprite& sprite) {
  const auto found = entries_.find(key);
  if (found == entries_.end() || (sprite && found->second.origin.expired())) return false;
  found->second.lastUsed = frame_;
  return true;
}

bool BitmapCache::Has(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning, Color tint,
                      FillKind fillKind, double fill) {
  const bool isPlain = tint.WithAlpha(1) == White && fill >= 1;
  if (!isPlain && Touch(FinishedKey(sprite, width, height, density, isTurning, tint, fillKind, fill), sprite))
    return true;
  return Touch(SizedKey(sprite, width, height, density, isTurning), sprite);
}

SharedBitmap BitmapCache::OfSprite(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning,
                                   Color tint, FillKind fillKind, double fill) {
  if (tint.WithAlpha(1) == White && fill >= 1) return OfSprite(sprite, width, height, density, isTurning);
  return Find(Kind::Finished, sprite.Shared(),
              FinishedKey(sprite, width, height, density, isTurning, tint, fillKind, fill).details, [&] {
                madePlain_.reset();
                SharedBitmap tinted =
                    Tinted(OfSprite(sprite, width, height, density, isTurning), tint, fillKind, fill, bands_);
                if (madePlain_) ReleasePlain(*madePlain_);
                return tinted;
              });
}

// A large plain bitmap that was made only to be tinted goes at once, unless it went a moment ago, as while
// its tint or fill keeps changing: then it stays while it is used.
void BitmapCache::ReleasePlain(const Key& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end() || !found->second.bitmap || found->second.bitmap->Bytes() <= LargePlainBytes)
    return;
  const auto released = releasedPlains_.find(key);
  if (released != releasedPlains_.end() && frame_ - released->second <= LargeIdleFrames) return;
  entries_.erase(found);
  releasedPlains_.insert_or_assign(key, frame_);
}

// A large picture is decoded for each size that is made of it, unless sizes are made of it again and again,
// as while it grows: then it stays until it has lain idle a while. What stays is only its half while the
// sizes fit in that, as long as the picture has no borders, whose slices the half would blend.
void BitmapCache::ReleaseDecoded(const Sprite& sprite, int width, int height) {
  const auto found = entries_.find({Kind::Decoded, sprite.Shared().get()});
  if (found == entries_.end() || !found->second.bitmap) return;
  Entry& entry = found->second;
  if (entry.WholeBytes() > LargeBytes) {
    const auto released = released_.find(sprite.Shared().get());
    if (released == released_.end() || frame_ - released->second > LargeIdleFrames) {
      entries_.erase(found);
      released_.insert_or_assign(sprite.Shared().get(), frame_);
      return;
    }
  }
  const detail::Borders& borders = sprite.Shared()->borders;
  const int halfWidth = (entry.wholeWidth + 1) / 2;
  const int halfHeight = (entry.wholeHeight + 1) / 2;
  if (entry.IsHalf() || !entry.mayHalve || borders.left + borders.top + borders.right + borders.bottom != 0 ||
      width > halfWidth || height > halfHeight)
    return;
  // Bitmap::StretchFrom goes by this very half to any size within it.
  Bitmap half(entry.bitmap->GetFormat(), halfWidth, halfHeight, bands_);
  half.StretchFrom(*entry.bitmap, bands_);
  entry.bitmap = Share(std::move(half));
}

SharedBitmap BitmapCache::OfText(const std::shared_ptr<const TextBlock>& block, double density, Color color,
                                 Color outline) {
  return Find(Kind::Text, block, TextDetails(density, color, outline),
              [&] { return Share(RasterText(*block, density, color.WithAlpha(1), outline)); });
}

bool BitmapCache::HasText(const std::shared_ptr<const TextBlock>& block, double density, Color color,
                          Color outline) const {
  const auto found = entries_.find({Kind::Text, block.get(), TextDetails(density, color, outline)});
  return found != entries_.end() && !found->second.origin.expired();
}

SharedBitmap BitmapCache::OfMask(int width, int height, double radius) {
  return Find(Kind::Mask, nullptr, Details(width, height, radius),
              [&] { return Share(RasterRoundedMask(width, height, radius)); });
}

SharedBitmap BitmapCache::Finished(const SharedBitmap& bitmap, Color tint, FillKind fillKind, double fill) {
  if (!bitmap || (tint.WithAlpha(1) == White && fill >= 1)) return bitmap;
  return Find(Kind::Finished, bitmap, Details(tint.r, tint.g, tint.b, static_cast<int>(fillKind), fill),
              [&] { return Tinted(bitmap, tint, fillKind, fill, bands_); });
}

SharedBitmap BitmapCache::Piece(const SharedBitmap& bitmap, Color tint) {
  if (!bitmap) return nullptr;
  return Find(Kind::Piece, bitmap, Details(tint.r, tint.g, tint.b), [&] {
    const bool isPlain = tint.WithAlpha(1) == White;
    return Share(isPlain ? bitmap->CutToInk() : bitmap->Tinted(tint, bitmap->GetFormat()).CutToInk());
  });
}

bool BitmapCache::IsSpent(const Key& key, const Entry& entry) const {
  if (key.origin && entry.origin.expired()) return true;
  if (!entry.bitmap) return false;
  const uint64_t idleFrames = frame_ - entry.lastUsed;
  // These are quick to make, and an animation leaves a trail of them.
  if (key.kind == Kind::Finished || key.kind == Kind::Mask || key.kind == Kind::Piece) return idleFrames > 0;
  return key.kind == Kind::Decoded && entry.WholeBytes() > LargeBytes && idleFrames > LargeIdleFrames;
}

void BitmapCache::TrimIdle() {
  std::vector<decltype(entries_)::iterator> idle;
  size_t bytes = 0;
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->second.lastUsed == frame_ || !entry->second.bitmap) continue;
    idle.push_back(entry);
    bytes += entry->second.bitmap->Bytes();
  }
  if (bytes <= IdleBytes) return;

  // Oldest first, and of one age the large before the small.
  std::ranges::sort(
      idle, {}, [](auto entry) { return std::pair(entry->second.lastUsed, ~entry->second.bitmap->Bytes()); });
  for (const auto entry : idle) {
    if (bytes <= IdleBytes) break;
    bytes -= entry->second.bitmap->Bytes();
    LetGo(entry->second);
    entries_.erase(entry);
  }
}

size_t BitmapCache::Bytes() const {
  size_t bytes = 0;
  for (const auto& [key, entry] : entries_) bytes += entry.bitmap ? entry.bitmap->Bytes() : 0;
  return bytes;
}

std::vector<SharedBitmap> BitmapCache::DropSpent() {
  std::vector<SharedBitmap> spent;
  std::erase_if(entries_, [&](auto& entry) {
    if (!entry.first.origin || !entry.second.origin.expired()) return false;
    if (entry.second.bitmap) spent.push_back(std::move(entry.second.bitmap));
    return true;
  });
  DropAhead(false);
  return spent;
}

// What has gone, or has not been asked for a while: one that is not yet begun is not begun at all.
void BitmapCache::DropAhead(bool isStale) {
  std::erase_if(ahead_, [&](auto& entry) {
    const Ahead& ahead = entry.second;
    if (!ahead.origin.expired() && !(isStale && frame_ - ahead.frame > LargeIdleFrames)) return false;
    ahead.isTaken->store(true);
    return true;
  });
}

void BitmapCache::EndFrame() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (!IsSpent(entry->first, entry->second)) {
      ++entry;
      continue;
    }
    LetGo(entry->second);
    entry = entries_.erase(entry);
  }
  std::erase_if(released_, [this](const auto& entry) { return frame_ - entry.second > LargeIdleFrames; });
  std::erase_if(releasedPlains_,
                [this](const auto& entry) { return frame_ - entry.second > LargeIdleFrames; });
  TrimIdle();
  DropAhead(true);
  FreeGone();
  ++frame_;
}

void BitmapCache::LetGo(Entry& entry) {
  if (entry.bitmap) gone_.push_back(std::move(entry.bitmap));
}

// On a maker where there is one, which the frames that follow need not wait for.
void BitmapCache::FreeGone() {
  if (gone_.empty()) return;
  if (makers_) {
    makers_->Free(std::exchange(gone_, {}));
  } else {
    gone_.clear();
  }
}

}  // namespace platform
