// Draws the current application's scene tree into a bitmap.
#pragma once

#include <unordered_map>

#include "platform/draw/bitmap_cache.h"
#include "platform/draw/stamps.h"
#include "platform/io/files.h"
#include "platform/ui/shown_nodes.h"

namespace platform {

class Particles;
class Text;

// From the canvas to the pixels of a screen of that size, into which it is letterboxed.
Transform CanvasToScreen(int width, int height);

class Renderer {
 public:
  // Smooth stretches the bitmaps it has while a scale is changing; Sharpest always makes the exact ones.
  enum class Quality { Smooth, Sharpest };

  // Paints what differs from its last frame, which the screen must still hold, and tells where.
  std::vector<PixelRect> Draw(Bitmap& screen, Quality quality = Quality::Smooth);
  // Makes the next Draw paint everything.
  void Invalidate() { isValid_ = false; }
  void SaveScreenshot(Bitmap& screen, const FilePath& path);

 private:
  // What the stamps of one node have in common.
  struct Setting {
    Transform toScreen;
    double opacity = 1;
    double brightness = 1;
    PixelRect clip;
    PlacedBitmap mask;
  };

  // In pixels a unit: what a graphic last asked for, and what its bitmap was made at.
  struct DensityHistory {
    Vec2 wanted;
    Vec2 held;
    int steadyFrames = 0;
    bool isSeen = false;
  };

  void AddNode(const ShownNodes& all, const ShownNode& shown);
  void ApplyClip(const ClipArea& area, Setting& setting);
  void AddImage(const Image& image, const Setting& setting);
  void AddText(const Text& text, const Setting& setting);
  void AddCaret(const Text& text, const Setting& setting);
  void AddParticles(const Particles& particles, const Setting& setting);
  void AddPlainRect(const Rect& rect, Color color, const Setting& setting);
  void AddBitmap(const PlacedBitmap& picture, double alpha, const Setting& setting);
  // Repeats the last stamp, of a graphic that covers `onScreen`, in the bars beside the canvas.
  void AddIntoBars(const Rect& onScreen, const Setting& setting);

  void KeepBackdrop(size_t same, const std::vector<PixelRect>& areas);
  Vec2 SteadyDensity(const Component& graphic, Vec2 wanted);
  Vec2 Affordable(Vec2 density, Vec2 size) const;

  BitmapCache cache_;
  // Keyed by address only to tell graphics apart; a mix-up costs a frame of sharpness at most.
  std::unordered_map<const void*, DensityHistory> densities_;
  std::vector<Stamp> stamps_;
  // The screen under what keeps changing, while that stays the same: what changes is painted over a copy.
  std::optional<Bitmap> backdrop_;
  size_t backdropStamps_ = 0;
  size_t lastSame_ = 0;
  PixelRect screen_;
  PixelRect canvasOnScreen_;
  Transform canvasToScreen_;
  Quality quality_ = Quality::Smooth;
  bool isValid_ = false;
};

}  // namespace platform
