// Draws the current application's scene tree into a bitmap.
#pragma once

#include <chrono>
#include <optional>
#include <unordered_map>

#include "platform/draw/bitmap_cache.h"
#include "platform/draw/painters.h"
#include "platform/draw/stamps.h"
#include "platform/io/files.h"
#include "platform/scene/component_classes.h"
#include "platform/ui/shown_nodes.h"

namespace platform {

class Application;
class Image;
class Particles;
class RayFan;
class Text;

// From the canvas to the pixels of a screen of that size, whose shape the canvas takes.
Transform CanvasToScreen(int width, int height);

class Renderer {
 public:
  using Clock = std::chrono::steady_clock;
  // Smooth stretches the bitmaps it has while a scale is changing; Sharpest always makes the exact ones.
  enum class Quality { Smooth, Sharpest };
  // The time that a game's frame gives to making pictures.
  static constexpr Clock::duration GameFrameTime = std::chrono::milliseconds(10);

  // It paints on `threads` threads at once, its caller's included, which gives the same pixels as one.
  explicit Renderer(int threads = Painters::ForThisMachine())
      : painters_(threads), makers_(Makers::For(threads)), cache_(&makers_, painters_.Bands()) {}
  // Paced: in a smooth frame it makes pictures for that long, and at least one, and then holds back what
  // needs more (see Draw). Pictures that are decoded on its makers meanwhile hold the frame back too. It also
  // makes those of a scene that loads in the background ahead.
  explicit Renderer(Clock::duration frameTime, int threads = Painters::ForThisMachine())
      : painters_(threads),
        makers_(Makers::For(threads)),
        cache_(&makers_, painters_.Bands()),
        frameTime_(frameTime) {}

  // Paints what differs from its last frame, which the screen must still hold, and tells where.
  std::vector<PixelRect> Draw(Bitmap& screen, Quality quality = Quality::Smooth);
  // Makes the next Draw paint everything.
  void Invalidate() { isValid_ = false; }
  void SaveScreenshot(Bitmap& screen, const FilePath& path);
  // How many pictures it has decoded so far.
  int PicturesDecoded() const { return cache_.Decodes(); }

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

  void AddNodes(const ShownNodes& all);
  void AddNode(const ShownNodes& all, const ShownNode& shown);
  void ApplyClip(const ClipArea& area, Setting& setting);
  void AddImage(const Image& image, const Setting& setting);
  void AddText(const Text& text, const Setting& setting);
  void AddCaret(const Text& text, const Setting& setting);
  void AddParticles(const Particles& particles, const Setting& setting);
  void AddRayFan(const RayFan& fan, const Setting& setting);
  void AddPlainRect(const Rect& rect, Color color, const Setting& setting);
  void AddBitmap(const PlacedBitmap& picture, double alpha, const Setting& setting);

  void Prepare(const std::vector<Ref<Node>>& roots);
  bool SkipsNewScene();
  bool MayMake() const;
  void TrimLater();
  void TrimWhenDue();
  void KeepBackdrop(const std::vector<Stamp>& before, const std::vector<size_t>& matches,
                    const std::vector<PixelRect>& areas);
  bool RefreshBackdrop(const std::vector<Stamp>& before, const std::vector<size_t>& matches);
  size_t BackdropCut(const std::vector<Stamp>& before, const std::vector<size_t>& matches) const;
  Backdrop KeepFanned();
  bool IsTurned(const Stamp& before, const Stamp& after) const;
  Vec2 SteadyDensity(const Component& graphic, Vec2 wanted);
  Vec2 Affordable(Vec2 density, Vec2 size) const;

  ComponentClasses<Image, Text, Particles, RayFan> classes_;
  // Before the cache, which makes large bitmaps on the one and decodes pictures on the other.
  Painters painters_;
  Makers makers_;
  BitmapCache cache_;
  // Keyed by address only to tell graphics apart; a mix-up costs a frame of sharpness at most.
  std::unordered_map<const void*, DensityHistory> densities_;
  std::vector<Stamp> stamps_;
  // The screen under what keeps changing over much of it: what changes is painted over a copy. What changes
  // here and there beneath is painted into the copy.
  std::optional<Bitmap> backdrop_;
  size_t backdropStamps_ = 0;
  size_t lastCut_ = 0;
  // Where this frame painted the backdrop.
  std::vector<PixelRect> backdropRepainted_;
  // The backdrop with the fan that lies right over it, as it was in `fannedBy_`, while there is one, and how
  // strongly it covers each pixel.
  std::optional<Bitmap> fanned_;
  std::optional<Bitmap> fanCover_;
  Stamp fannedBy_;
  // What this frame paints, in order.
  std::vector<Painters::Pass> passes_;
  PixelRect screen_;
  Transform canvasToScreen_;
  Quality quality_ = Quality::Smooth;
  bool isValid_ = false;
  std::optional<Clock::duration> frameTime_;
  // Of this frame: until when it may make pictures, and how many it has made.
  Clock::time_point until_;
  int made_ = 0;
  bool mayHold_ = false;
  bool isHeld_ = false;
  // Whether the pictures that are to be decoded are begun on the makers rather than made, and those that
  // were.
  bool isGathering_ = false;
  std::vector<Sprite> awaited_;
  // What the gathering went through changed of `densities_`, as it was before, so that the frame may go
  // through again as though it had not: a copy of them all would cost more in every frame.
  std::vector<std::pair<const void*, std::optional<DensityHistory>>> densitiesBefore_;
  // Frames in a row for which the screen has been kept, while the pictures of the next were made.
  int heldFrames_ = 0;
  bool isRepaintDue_ = false;
  // Frames to go before the heap is trimmed, once a scene has been left.
  static constexpr int FramesBeforeTrim = 30;
  std::optional<int> framesToTrim_;
  // How many scenes the application that was drawn last had shown then. Another's first frame is shown.
  std::pair<const Application*, int> scenesShown_;
};

}  // namespace platform
