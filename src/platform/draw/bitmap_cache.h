// The bitmaps that have been made for drawing, each freed with what it was made from or once it lies idle.
#pragma once

#include <array>
#include <map>

#include "platform/draw/rasters.h"

namespace platform {

using SharedBitmap = std::shared_ptr<const Bitmap>;

class BitmapCache {
 public:
  // Plain white without a sprite; null for a damaged one, which is reported once. For a turning graphic,
  // which is stretched when it is drawn in any case, it has no more pixels than the picture, so it may be
  // smaller than asked.
  SharedBitmap OfSprite(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning = false);
  // Whether OfSprite would find that bitmap, or the plain one that it tints, made. It is then kept as though
  // it had been drawn.
  bool Has(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning, Color tint = White,
           FillKind fillKind = {}, double fill = 1);
  // Tinted and cut as Finished does. While it is drawn so, the plain bitmap is left idle, and may go; a large
  // one goes at once, unless the tint or fill keeps changing.
  SharedBitmap OfSprite(const Sprite& sprite, int width, int height, Vec2 density, bool isTurning, Color tint,
                        FillKind fillKind, double fill);
  SharedBitmap OfText(const std::shared_ptr<const TextBlock>& block, double density, Color color,
                      Color outlineColor);
  SharedBitmap OfMask(int width, int height, double radius);
  // The tint's alpha plays no part.
  SharedBitmap Finished(const SharedBitmap& bitmap, Color tint, FillKind fillKind = {}, double fill = 1);
  // Tinted as Finished does, and cut to its ink as Bitmap::CutToInk does: for a small picture that is painted
  // turned and stretched, such as a particle.
  SharedBitmap Piece(const SharedBitmap& bitmap, Color tint);

  // Lets the bitmaps go whose sprite or text has gone.
  void DropSpent();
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

  SharedBitmap Find(Kind kind, const std::shared_ptr<const void>& origin,
                    const std::array<float, 10>& details, const auto& make);
  // Nothing for a damaged picture, which is reported.
  std::optional<Bitmap> Decode(const Sprite& sprite, const auto& decode);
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
  void TrimIdle();

  std::map<Key, Entry> entries_;
  // Large decoded pictures that were let go, by the frame: one that is wanted again soon is kept a while.
  std::map<const void*, uint64_t> released_;
  // The same for plain bitmaps that went once a tinted one was made, and the one made last.
  std::map<Key, uint64_t> releasedPlains_;
  std::optional<Key> madePlain_;
  uint64_t frame_ = 0;
  int decodes_ = 0;
};

}  // namespace platform
