// The bitmaps that have been made for drawing, each freed with what it was made from or once it lies idle.
#pragma once

#include <array>
#include <atomic>
#include <future>
#include <map>
#include <span>

#include "platform/draw/makers.h"
#include "platform/draw/rasters.h"

namespace platform {

using SharedBitmap = std::shared_ptr<const Bitmap>;

class BitmapCache {
 public:
  // With makers, pictures can be decoded ahead on their threads (see MakeAhead). With bands, large bitmaps
  // are made in bands of rows side by side, with the pixels they have when made whole.
  explicit BitmapCache(Makers* makers = nullptr, RowBands bands = {})
      : bands_(std::move(bands)), makers_(makers) {}

  // Plain white without a sprite; null for a damaged one, which is reported once. For a turning graphic,
  // which is stretched when it is drawn in any case, it has no more pixels than the picture, so it may be
  // smaller than asked.
  SharedBitmap OfSprite(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning = false);
  // Whether OfSprite would find that bitmap, or the plain one that it tints, made. It is then kept as though
  // it had been drawn.
  bool Has(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning, Color tint = White,
           FillKind fillKind = {}, double fill = 1);
  // Whether it has makers, on which pictures are decoded ahead.
  bool MakesAhead() const { return makers_ && makers_->Threads() > 0; }
  // Whether OfSprite would make that bitmap without waiting for a picture to be decoded: it is made, or needs
  // no decoding, or its picture has been decoded ahead. Otherwise the decoding that OfSprite would do is
  // begun on a maker, and it is false until that is done. Always true without makers.
  bool MakeAhead(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning,
                 Color tint = White, FillKind fillKind = {}, double fill = 1);
  // Waits until then at most for the decodings that MakeAhead has begun for these sprites, and tells whether
  // all are done. Without a time limit it decodes those that no maker has begun itself.
  bool AwaitAhead(std::span<const Sprite> sprites,
                  std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());
  // Tinted and cut as Finished does. While it is drawn so, the plain bitmap is left idle, and may go; a large
  // one goes at once, unless the tint or fill keeps changing.
  SharedBitmap OfSprite(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning, Color tint,
                        FillKind fillKind, double fill);
  SharedBitmap OfText(const std::shared_ptr<const TextBlock>& block, double density, Color color,
                      Color outlineColor);
  bool HasText(const std::shared_ptr<const TextBlock>& block, double density, Color color,
               Color outlineColor) const;
  SharedBitmap OfMask(int width, int height, double radius);
  // The tint's alpha plays no part.
  SharedBitmap Finished(const SharedBitmap& bitmap, Color tint, FillKind fillKind = {}, double fill = 1);
  // Tinted as Finished does, and cut to its ink as Bitmap::CutToInk does: for a small picture that is painted
  // turned and stretched, such as a particle.
  SharedBitmap Piece(const SharedBitmap& bitmap, Color tint);

  // Lets the bitmaps go whose sprite or text has gone, and gives them, so that they may be freed elsewhere.
  std::vector<SharedBitmap> DropSpent();
  void EndFrame();
  // What all its bitmaps hold.
  size_t Bytes() const;
  // How many pictures have been decoded so far.
  int Decodes() const { return decodes_; }

 private:
  enum class Kind { Decoded, Sized, Text, Mask, Finished, Piece };

  struct Key {
    Kind kind;
    const void* origin;
    std::array<float, 10> details{};
    // A total order even for details that are not numbers.
    bool operator<(const Key& other) const;
  };

  struct Entry {
    Entry(SharedBitmap made, std::weak_ptr<const void> from, uint64_t frame = 0)
        : bitmap(std::move(made)),
          origin(std::move(from)),
          lastUsed(frame),
          wholeWidth(bitmap ? bitmap->Width() : 0),
          wholeHeight(bitmap ? bitmap->Height() : 0) {}

    // A decoded picture's half has fewer pixels than the whole.
    bool IsHalf() const { return bitmap && bitmap->Width() * bitmap->Height() < wholeWidth * wholeHeight; }
    size_t WholeBytes() const { return IsHalf() ? size_t{4} * wholeWidth * wholeHeight : bitmap->Bytes(); }

    SharedBitmap bitmap;
    std::weak_ptr<const void> origin;
    uint64_t lastUsed;
    int wholeWidth;
    int wholeHeight;
    bool mayHalve = true;
  };

  // In pixels; none of them for the picture's own size. A half is kept to make sizes within it from.
  struct DecodeSize {
    int width = 0;
    int height = 0;
    bool isHalf = false;
    bool operator==(const DecodeSize&) const = default;
  };

  // A picture that a maker decodes, or has decoded, for a bitmap that is still to be made.
  struct Ahead {
    std::weak_ptr<const void> origin;
    // The picture's own size, from its file.
    Vec2 own;
    DecodeSize size;
    std::shared_ptr<std::packaged_task<Bitmap()>> decode;
    // Whoever takes it first runs it: a maker, or the main thread once it cannot wait.
    std::shared_ptr<std::atomic<bool>> isTaken;
    std::future<Bitmap> decoded;
    uint64_t frame;
  };

  SharedBitmap Find(Kind kind, const std::shared_ptr<const void>& origin,
                    const std::array<float, 10>& details, const auto& make);
  bool IsMade(const Key& key, const Sprite& sprite) const;
  // Nothing for a damaged picture, which is reported. `sizeFor` tells from the picture's own size at what
  // size it is decoded.
  std::optional<Bitmap> Decode(const Sprite& sprite, const auto& sizeFor);
  std::optional<Ahead> TakeAhead(const Sprite& sprite);
  // The size that Direct decodes a picture without borders at, for a bitmap of that size.
  DecodeSize DirectSize(const void* origin, Vec2 own, int& width, int& height, bool isTurning) const;
  static Key SizedKey(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning);
  static Key FinishedKey(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning,
                         Color tint, FillKind fillKind, double fill);
  bool Touch(const Key& key, const Sprite& sprite);
  SharedBitmap Decoded(const Sprite& sprite, int& width, int& height, bool isTurning);
  std::optional<Bitmap> Direct(const Sprite& sprite, int width, int height, bool isTurning);
  std::optional<Bitmap> Made(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning);
  void ReleaseDecoded(const Sprite& sprite, int width, int height);
  void ReleasePlain(const Key& key);
  bool IsSpent(const Key& key, const Entry& entry) const;
  void DropAhead(bool isStale);
  void TrimIdle();
  // The entry's bitmap goes once the frame has ended.
  void LetGo(Entry& entry);
  void FreeGone();

  std::map<Key, Entry> entries_;
  // Large decoded pictures that were let go, by the frame: one that is wanted again soon is kept a while.
  std::map<const void*, uint64_t> released_;
  // The same for plain bitmaps that went once a tinted one was made, and the one made last.
  std::map<Key, uint64_t> releasedPlains_;
  std::optional<Key> madePlain_;
  // Bitmaps that the frame let go of, whose memory takes a while to give back.
  std::vector<SharedBitmap> gone_;
  // By the picture: at most one of each is decoded ahead at a time.
  std::map<const void*, Ahead> ahead_;
  uint64_t frame_ = 0;
  int decodes_ = 0;
  RowBands bands_;
  Makers* makers_;
};

}  // namespace platform
