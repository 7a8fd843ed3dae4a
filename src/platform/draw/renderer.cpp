#include "platform/draw/renderer.h"

#include <malloc.h>
#include <chrono>

#include "platform/assets/asset_data.h"
#include "platform/draw/picture_file.h"
#include "platform/draw/ray_fan.h"
#include "platform/io/device.h"
#include "platform/motion/particles.h"
#include "platform/run/application.h"
#include "platform/run/environment.h"
#include "platform/scene/canvas.h"
#include "platform/scene/stage.h"
#include "platform/text/text_block.h"
#include "platform/ui/ray_fan.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr double FaintestOpacity = 1.0 / 255;
// A bitmap may be stretched this far while its graphic grows, and is made exactly once it has been steady.
constexpr float MostStretch = 1.25f;
constexpr int SteadyFrames = 2;
// No one bitmap is larger than this many screens, or longer than this many pixels.
constexpr double MostScreens = 4;
constexpr double LongestSide = 16000;
constexpr double CaretBlinkSeconds = 1;
constexpr Color SelectionColor{0.3, 0.6, 1, 0.45};
// A backdrop is kept while it saves painting at least this many screens of pixels in every frame.
constexpr double BackdropScreens = 1;
// A stamp that changes over this share of the screen is painted over a backdrop of what lies beneath it,
// which is painted again where it changes, as long as that is at most this share of the screen.
constexpr double LargeChange = 0.25;
constexpr double MostRepaintedBackdrop = 0.5;
// A paced renderer keeps the screen as it is for at most this many frames in a row while it makes pictures.
constexpr int MostHeldFrames = 6;

bool IsUpright(const Transform& t) { return std::abs(t.xAxis.y) + std::abs(t.yAxis.x) < 1e-5; }

// Rounded, so that turning a node does not seem to change its scale.
Vec2 DensityOf(const Transform& toScreen) {
  const auto rounded = [](Vec2 axis) { return std::round(axis.Length() * 8192) / 8192; };
  return {rounded(toScreen.xAxis), rounded(toScreen.yAxis)};
}

// Rounded up, so that pictures which meet leave no gap.
int PixelsFor(double length) { return static_cast<int>(std::max(1.0, std::ceil(length - 0.05))); }

Rect RectOf(const Bitmap& bitmap) { return {{}, {bitmap.Width(), bitmap.Height()}}; }

// From a space that starts at the rectangle's top left corner and has y down.
Transform FromTopLeft(const Rect& rect) { return Transform::Placing({rect.min.x, rect.max.y}, {1, -1}); }

PlacedBitmap StretchedOver(const Rect& rect, const SharedBitmap& bitmap, const Transform& toScreen) {
  const Vec2 pixelSize{rect.Size().x / bitmap->Width(), rect.Size().y / bitmap->Height()};
  return {bitmap, toScreen * FromTopLeft(rect) * Transform::Placing({}, pixelSize)};
}

// Moves an upright bitmap that is within a pixel of its own size onto whole pixels.
PlacedBitmap Snapped(PlacedBitmap placed) {
  Transform& t = placed.placement;
  const auto isOwnSize = [](float scale, int length) { return std::abs(std::abs(scale) - 1) * length <= 1; };
  if (IsUpright(t) && isOwnSize(t.xAxis.x, placed.bitmap->Width()) &&
      isOwnSize(t.yAxis.y, placed.bitmap->Height())) {
    t = Transform::Placing({std::floor(t.origin.x + 0.5), std::floor(t.origin.y + 0.5)},
                           {std::copysign(1, t.xAxis.x), std::copysign(1, t.yAxis.y)});
  }
  return placed;
}

Color Darkened(Color color, double brightness) {
  return {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

bool HasArea(const Rect& rect) {
  return rect.Size().x > 0 && rect.Size().y > 0 && rect.Size().Length() < 1e7;
}

// What painting the stamps over the areas costs beyond their pixels, roughly.
std::vector<PixelRect> LayersOver(const std::vector<PixelRect>& areas, std::span<const Stamp> stamps) {
  std::vector<PixelRect> layers;
  for (const PixelRect& area : areas) {
    for (const Stamp& stamp : stamps) {
      const PixelRect both = stamp.bounds & area;
      if (!both.IsEmpty()) layers.push_back(both);
    }
  }
  return layers;
}

// Paints the stamps over the areas of `target`, each from where StartOf finds, which is looked for once for
// each area rather than in each band of it.
Painters::Pass StampsPass(Bitmap& target, const std::vector<PixelRect>& areas, std::span<const Stamp> stamps,
                          const Backdrop& backdrop = {}) {
  std::vector<PaintStart> starts;
  starts.reserve(areas.size());
  for (const PixelRect& area : areas) starts.push_back(StartOf(area, stamps, backdrop));
  return {areas,
          [&target, areas, stamps, backdrop, starts = std::move(starts)](const PixelRect& area,
                                                                         const Rows& rows) {
            const auto index = static_cast<size_t>(std::ranges::find(areas, area) - areas.begin());
            PaintStamps(target, area, stamps, backdrop, rows, starts[index]);
          },
          LayersOver(areas, stamps.subspan(backdrop.stamps))};
}

double PixelsIn(const std::vector<PixelRect>& areas) {
  double pixels = 0;
  for (const PixelRect& area : areas) pixels += 1.0 * area.Width() * area.Height();
  return pixels;
}

bool IsPill(const Sprite& sprite) { return sprite && sprite.Shared()->borders.AreSidesOnly(); }

// Where an image is drawn, and how much of that is filled. A pill that fills from the left is drawn shorter
// rather than cut, so that its end stays round.
std::pair<Rect, double> DrawnArea(const Image& image) {
  Rect rect = image.DrawnRect();
  double fill = image.Fill();
  if (fill > 0 && fill < 1 && image.GetFillKind() == FillKind::Left && IsPill(image.GetSprite())) {
    const double filled = rect.Size().x * fill;
    const double width = std::max<double>(filled, std::min(rect.Size().x, rect.Size().y));
    rect.max.x = rect.min.x + static_cast<float>(width);
    fill = filled / width;
  }
  return {rect, fill};
}

// What a scene leaves behind when the next one shows.
struct Spent {
  std::vector<Stamp> stamps;
  std::optional<Bitmap> backdrop;
  std::optional<Bitmap> fanned;
  std::optional<Bitmap> fanCover;
  std::vector<SharedBitmap> bitmaps;
};

}  // namespace

Transform CanvasToScreen(int width, int height) {
  const Vec2 canvas = CanvasFor(width, height);
  const double density = std::min(1.0 * width / canvas.x, 1.0 * height / canvas.y);
  return Transform::Placing(Vec2{width, height} * 0.5, {density, -density});
}

std::vector<PixelRect> Renderer::Draw(Bitmap& screen, Quality quality) {
  const bool isPaced = frameTime_ && quality == Quality::Smooth;
  until_ = isPaced ? Clock::now() + *frameTime_ : Clock::time_point::max();
  made_ = 0;
  // Whatever screen shows the application gives its canvas that shape.
  FitCanvasTo(screen.Width(), screen.Height());
  if (std::exchange(screen_, screen.Bounds()) != screen_) Invalidate();
  canvasToScreen_ = CanvasToScreen(screen.Width(), screen.Height());
  quality_ = quality;
  if (isPaced && SkipsNewScene()) {
    cache_.EndFrame();
    return {};
  }
  TrimWhenDue();

  std::vector<Stamp> before = std::exchange(stamps_, {});
  stamps_.reserve(before.size());
  mayHold_ = isPaced && isValid_ && heldFrames_ < MostHeldFrames;
  isHeld_ = false;
  const ShownNodes all(ShownNodes::Purpose::Drawing);
  AddNodes(all);
  cache_.EndFrame();
  // The screen still shows the frame before, and goes on doing so until every picture of this one is made.
  if (isHeld_) {
    stamps_ = std::move(before);
    ++heldFrames_;
    return {};
  }
  heldFrames_ = 0;

  const std::vector<size_t> matches = MatchStamps(before, stamps_);
  const bool isWhole = !std::exchange(isValid_, true) || std::exchange(isRepaintDue_, false);
  auto areas = isWhole ? std::vector{screen_} : ChangedAreas(before, stamps_, matches);
  passes_.clear();
  KeepBackdrop(before, matches, areas);
  const Backdrop backdrop = KeepFanned();
  passes_.push_back(StampsPass(screen, areas, stamps_, backdrop));
  // In one go, since each band's rows of the backdrop and of the fan over it are all that its rows of the
  // screen start from.
  painters_.PaintInBands(passes_, 1.0 * screen_.Width() * screen_.Height());
  if (isPaced) Prepare(Stage::LoadingRoots());
  return areas;
}

// The pictures that are to be decoded for the frame are decoded together on the makers, and the frame is
// gone through again once they are, or else held back once it has taken its time, as long as it may be. The
// first time through leaves no trace.
void Renderer::AddNodes(const ShownNodes& all) {
  isGathering_ = cache_.MakesAhead();
  awaited_.clear();
  densitiesBefore_.clear();
  for (;;) {
    for (const ShownNode& shown : all.Nodes()) AddNode(all, shown);
    if (!std::exchange(isGathering_, false) || awaited_.empty() || isHeld_) break;
    // A frame that may not be held back waits for all of them.
    if (!cache_.AwaitAhead(awaited_, mayHold_ ? until_ : Clock::time_point::max())) {
      isHeld_ = true;
      break;
    }
    stamps_.clear();
    // From the last change back, so that each graphic's history is as it was before the first.
    for (auto change = densitiesBefore_.rbegin(); change != densitiesBefore_.rend(); ++change) {
      if (change->second) {
        densities_.insert_or_assign(change->first, *change->second);
      } else {
        densities_.erase(change->first);
      }
    }
  }
  std::erase_if(densities_, [](const auto& entry) { return !entry.second.isSeen; });
  for (auto& [graphic, history] : densities_) history.isSeen = false;
}

// As AddImage would make them for a first frame, if nothing moves before then, while the frame has time, and
// kept as though they were drawn.
void Renderer::Prepare(const std::vector<Ref<Node>>& roots) {
  const ShownNodes all(ShownNodes::Purpose::Drawing, roots);
  for (const ShownNode& shown : all.Nodes()) {
    const Transform toScreen = canvasToScreen_ * shown.toCanvas;
    if (shown.opacity < FaintestOpacity || !toScreen.Inverse()) continue;
    PixelRect clip = screen_;
    for (int index = shown.clip; index >= 0; index = all.Clip(index).outer) {
      const ClipArea& area = all.Clip(index);
      clip = clip & PixelRect::Nearest((canvasToScreen_ * area.toCanvas).Around(area.rect));
    }
    for (const auto& component : shown.node->OwnedComponents()) {
      const auto* image = dynamic_cast<const Image*>(component.get());
      if (!image || !image->IsEnabled() || !image->GetSprite()) continue;
      const auto [rect, fill] = DrawnArea(*image);
      if (image->GetColor().a * shown.opacity < FaintestOpacity || !(fill > 0) || !HasArea(rect)) continue;
      if ((PixelRect::Around(toScreen.Around(rect)) & clip).IsEmpty()) continue;
      const Vec2 size = rect.Size();
      const Vec2 density = Affordable(DensityOf(toScreen), size);
      const int width = PixelsFor(size.x * density.x);
      const int height = PixelsFor(size.y * density.y);
      const bool isTurning = !IsUpright(toScreen);
      if (cache_.Has(image->GetSprite(), width, height, density, isTurning) ||
          !cache_.MakeAhead(image->GetSprite(), width, height, density, isTurning) || !MayMake())
        continue;
      cache_.OfSprite(image->GetSprite(), width, height, density, isTurning);
      ++made_;
    }
  }
}

// A new scene's first frame comes before its components have started, and is not shown: the screen keeps the
// last frame of the scene before, which covered its load, and the time goes to the scene's pictures. So too
// when the screen is to be painted whole, as after a window has been resized or uncovered: a frame of the
// half-made scene would be no better than the one that the window shows meanwhile, and the next frame paints
// it whole.
bool Renderer::SkipsNewScene() {
  const std::pair<const Application*, int> shown(&Application::Current(), Stage::ScenesShown());
  const auto before = std::exchange(scenesShown_, shown);
  if (before.first != shown.first || before.second == shown.second) return false;
  // What the scene before left on the screen stays there, but its bitmaps go now, and the first frame that
  // is shown paints everything.
  // Before the new scene's are made, on a maker, which is first to take it.
  makers_.Free(Spent{std::exchange(stamps_, {}), std::exchange(backdrop_, {}), std::exchange(fanned_, {}),
                     std::exchange(fanCover_, {}), cache_.DropSpent()});
  TrimLater();
  isRepaintDue_ = true;
  Prepare(RootNodes());
  heldFrames_ = 1;
  return true;
}

// The small blocks that the scene before freed go back to the system too, which malloc would otherwise keep
// between those it still holds. On a maker that is done once the new scene has started: the trim holds
// malloc's one arena while it goes through the heap, and the new scene's first steps, which make most of its
// blocks, would wait for it.
void Renderer::TrimLater() {
  if (makers_.Threads() == 0) {
    malloc_trim(0);
  } else {
    framesToTrim_ = FramesBeforeTrim;
  }
}

void Renderer::TrimWhenDue() {
  if (!framesToTrim_ || --*framesToTrim_ > 0) return;
  framesToTrim_.reset();
  makers_.Start([] { malloc_trim(0); });
}

bool Renderer::MayMake() const { return made_ == 0 || Clock::now() < until_; }

// Once the cut has stayed where it is for two frames, and enough would be painted again beneath it.
void Renderer::KeepBackdrop(const std::vector<Stamp>& before, const std::vector<size_t>& matches,
                            const std::vector<PixelRect>& areas) {
  backdropRepainted_.clear();
  if (backdrop_ && (backdrop_->Bounds() != screen_ || !RefreshBackdrop(before, matches))) backdrop_.reset();
  if (!backdrop_) backdropStamps_ = 0;
  const size_t cut = BackdropCut(before, matches);
  if (std::exchange(lastCut_, cut) != cut || cut <= backdropStamps_) return;

  const std::span<const Stamp> steady(stamps_.begin() + static_cast<ptrdiff_t>(backdropStamps_),
                                      stamps_.begin() + static_cast<ptrdiff_t>(cut));
  double repainted = 0;
  for (const PixelRect& area : areas) {
    for (const Stamp& stamp : steady) {
      const PixelRect both = stamp.bounds & area;
      if (!both.IsEmpty()) repainted += 1.0 * both.Width() * both.Height();
    }
  }
  if (repainted < BackdropScreens * screen_.Width() * screen_.Height()) return;
  if (!backdrop_)
    backdrop_.emplace(Bitmap::Format::Opaque, screen_.Width(), screen_.Height(), painters_.Bands());
  passes_.push_back(StampsPass(*backdrop_, {screen_}, std::span(stamps_).first(cut)));
  backdropStamps_ = cut;
  backdropRepainted_ = {screen_};
}

// A fan that turns right over the backdrop, as the rays behind a popup do, is laid over a copy of it, which
// is painted again where the fan's edges moved, since in the middle of a ray and between rays a turn changes
// nothing, and where the backdrop was, by how strongly the fan covers each pixel.
Backdrop Renderer::KeepFanned() {
  const Backdrop plain{backdrop_ ? &*backdrop_ : nullptr, backdropStamps_};
  const Stamp* fan = backdrop_ && backdropStamps_ < stamps_.size() ? &stamps_[backdropStamps_] : nullptr;
  if (!fan || !fan->fan || fan->mask.bitmap || (fanned_ && fanned_->Bounds() != screen_)) {
    fanned_.reset();
    fanCover_.reset();
    return plain;
  }
  // Each row of the fan is worked out on its own, so that bands of it can be painted side by side.
  const auto inBands = [&](const std::vector<PixelRect>& areas, auto paint) {
    passes_.push_back({areas, [paint](const PixelRect& area, const Rows& rows) {
                         paint(PixelRect{area.left, std::max(area.top, rows.top), area.right,
                                         std::min(area.bottom, rows.bottom)});
                       }});
  };
  const Stamp& now = *fan;
  if (fanned_ && IsTurned(fannedBy_, now)) {
    inBands({now.bounds & fannedBy_.bounds}, [this, &now, before = *fannedBy_.fan](const PixelRect& band) {
      RepaintTurnedRayFan(*fanned_, band, before, *now.fan, now.color, now.opacity, *backdrop_, &*fanCover_);
    });
    // Where the backdrop changed beneath it, the fan is laid over it as it covers it.
    inBands(backdropRepainted_, [this, &now](const PixelRect& band) {
      LayRayFanCover(*fanned_, band, *fanCover_, now.color, now.opacity, *backdrop_);
    });
  } else {
    if (!fanned_) {
      fanned_.emplace(Bitmap::Format::Opaque, screen_.Width(), screen_.Height(), painters_.Bands());
      fanCover_.emplace(Bitmap::Format::Coverage, screen_.Width(), screen_.Height(), painters_.Bands());
    }
    inBands({screen_}, [this, &now](const PixelRect& band) {
      fanCover_->Fill(band, Color{0, 0, 0, 0});
      fanned_->Paint(band, {&*backdrop_});
      PaintRayFan(*fanned_, band & now.bounds, *now.fan, now.color, now.opacity, nullptr, &*fanCover_);
    });
  }
  fannedBy_ = *fan;
  return {&*fanned_, backdropStamps_ + 1};
}

// Whether the fan in `after` shows what it did in `before` but for its turn.
bool Renderer::IsTurned(const Stamp& before, const Stamp& after) const {
  if (before.color != after.color || before.opacity != after.opacity || !IsTurnOf(*before.fan, *after.fan))
    return false;
  // Clipped alike, or not at all.
  const PixelRect rim = RimBounds(*after.fan) & screen_;
  return before.bounds == after.bounds || ((before.bounds & rim) == rim && (after.bounds & rim) == rim);
}

// Finds the backdrop's stamps in this frame, by its last one, and paints what changed among them.
bool Renderer::RefreshBackdrop(const std::vector<Stamp>& before, const std::vector<size_t>& matches) {
  if (backdropStamps_ == 0 || backdropStamps_ > before.size()) return false;
  const size_t last = matches[backdropStamps_ - 1];
  if (last == Unmatched) return false;
  const size_t cut = last + 1;
  const std::vector<PixelRect> changed =
      ChangedAreas(std::span(before).first(backdropStamps_), std::span(stamps_).first(cut),
                   std::span(matches).first(backdropStamps_));
  if (PixelsIn(changed) > MostRepaintedBackdrop * screen_.Width() * screen_.Height()) return false;
  passes_.push_back(StampsPass(*backdrop_, changed, std::span(stamps_).first(cut)));
  backdropStamps_ = cut;
  backdropRepainted_ = changed;
  return true;
}

// Beneath the first stamp that changes over much of the screen, while what changes beneath it is small;
// otherwise beneath the first change.
size_t Renderer::BackdropCut(const std::vector<Stamp>& before, const std::vector<size_t>& matches) const {
  std::vector<bool> isKept(stamps_.size());
  for (const size_t match : matches) {
    if (match != Unmatched) isKept[match] = true;
  }
  size_t same = 0;
  while (same < before.size() && same < stamps_.size() && matches[same] == same) ++same;

  const double large = LargeChange * screen_.Width() * screen_.Height();
  for (size_t cut = same; cut < stamps_.size(); ++cut) {
    const PixelRect& bounds = stamps_[cut].bounds;
    if (isKept[cut] || 1.0 * bounds.Width() * bounds.Height() < large) continue;
    // The stamps of the frame before that lay beneath it: up to the last one that is found beneath it.
    size_t beneath = 0;
    for (size_t old = 0; old < before.size() && (matches[old] == Unmatched || matches[old] < cut); ++old) {
      if (matches[old] != Unmatched) beneath = old + 1;
    }
    const std::vector<PixelRect> changed = ChangedAreas(
        std::span(before).first(beneath), std::span(stamps_).first(cut), std::span(matches).first(beneath));
    if (PixelsIn(changed) <= MostRepaintedBackdrop * screen_.Width() * screen_.Height()) return cut;
    break;
  }
  return same;
}

void Renderer::SaveScreenshot(Bitmap& screen, const FilePath& path) {
  Draw(screen, Quality::Sharpest);
  WriteFile(path, EncodePng(screen));
}

void Renderer::AddNode(const ShownNodes& all, const ShownNode& shown) {
  Setting setting{canvasToScreen_ * shown.toCanvas, shown.opacity, shown.brightness};
  if (shown.opacity < FaintestOpacity || !setting.toScreen.Inverse()) return;
  setting.clip = screen_;
  for (int index = shown.clip; index >= 0; index = all.Clip(index).outer) ApplyClip(all.Clip(index), setting);
  if (setting.clip.IsEmpty()) return;

  for (const auto& component : shown.node->OwnedComponents()) {
    if (!component->IsEnabled()) continue;
    switch (classes_.IndexOf(*component)) {
      case 0:
        AddImage(static_cast<const Image&>(*component), setting);
        break;
      case 1: {
        const auto& text = static_cast<const Text&>(*component);
        AddText(text, setting);
        if (text.caret) AddCaret(text, setting);
        break;
      }
      case 2:
        AddParticles(static_cast<const Particles&>(*component), setting);
        break;
      case 3:
        AddRayFan(static_cast<const RayFan&>(*component), setting);
        break;
      default:
        break;
    }
  }
}

// The innermost round or turned area gives its shape; those around it only their upright boxes.
void Renderer::ApplyClip(const ClipArea& area, Setting& setting) {
  const Transform toScreen = canvasToScreen_ * area.toCanvas;
  setting.clip = setting.clip & PixelRect::Nearest(toScreen.Around(area.rect));
  if (setting.mask.bitmap || setting.clip.IsEmpty() || !HasArea(area.rect)) return;
  if (area.radius <= 0 && IsUpright(toScreen)) return;

  const Vec2 size = area.rect.Size();
  const Vec2 density = Affordable(DensityOf(toScreen), size);
  const SharedBitmap mask = cache_.OfMask(PixelsFor(size.x * density.x), PixelsFor(size.y * density.y),
                                          area.radius * std::min(density.x, density.y));
  setting.mask = Snapped(StretchedOver(area.rect, mask, toScreen));
  setting.clip = setting.clip & PixelRect::Around(setting.mask.placement.Around(RectOf(*mask)));
}

void Renderer::AddImage(const Image& image, const Setting& setting) {
  const auto [rect, fill] = DrawnArea(image);
  const Color tint = Darkened(image.GetColor(), setting.brightness);
  if (tint.a * setting.opacity < FaintestOpacity || !(image.Fill() > 0) || !HasArea(rect)) return;
  if ((PixelRect::Around(setting.toScreen.Around(rect)) & setting.clip).IsEmpty()) return;
  if (!image.GetSprite() && image.Fill() >= 1 && IsUpright(setting.toScreen)) {
    AddPlainRect(rect, tint, setting);
    return;
  }

  const Vec2 wanted = DensityOf(setting.toScreen);
  const Vec2 size = rect.Size();
  const Vec2 density = Affordable(SteadyDensity(image, wanted), size);
  const int width = PixelsFor(size.x * density.x);
  const int height = PixelsFor(size.y * density.y);
  const bool isTurning = !IsUpright(setting.toScreen);
  // Once the frame has taken its time, a picture that is still to be made holds the frame back, a few frames
  // at most, rather than make it longer.
  if (image.GetSprite() &&
      !cache_.Has(image.GetSprite(), width, height, density, isTurning, tint, image.GetFillKind(), fill)) {
    if (isGathering_ && !cache_.MakeAhead(image.GetSprite(), width, height, density, isTurning, tint,
                                          image.GetFillKind(), fill)) {
      awaited_.push_back(image.GetSprite());
      return;
    }
    if (mayHold_ && !MayMake()) {
      isHeld_ = true;
      return;
    }
    ++made_;
  }
  const SharedBitmap bitmap =
      cache_.OfSprite(image.GetSprite(), width, height, density, isTurning, tint, image.GetFillKind(), fill);
  if (!bitmap) return;
  const PlacedBitmap placed = StretchedOver(rect, bitmap, setting.toScreen);
  AddBitmap(density == wanted ? Snapped(placed) : placed, tint.a, setting);
}

void Renderer::AddText(const Text& text, const Setting& setting) {
  if (text.Alpha() * setting.opacity < FaintestOpacity || text.GetText().empty()) return;
  const Transform boxToScreen = setting.toScreen * FromTopLeft(text.GetNode()->LocalRect());
  const Rect ink = InkOf(*text.Block());
  if (!HasArea(ink) || (PixelRect::Around(boxToScreen.Around(ink)) & setting.clip).IsEmpty()) return;

  const Vec2 uneven = DensityOf(boxToScreen);
  const float wanted = std::max(uneven.x, uneven.y);
  const float density = Affordable(SteadyDensity(text, {wanted, wanted}), ink.Size()).x;
  if (density < 0.01) return;
  // A text takes its turn with the pictures.
  if (mayHold_ && !cache_.HasText(text.Block(), density, text.GetColor(), text.OutlineColor())) {
    if (!MayMake()) {
      isHeld_ = true;
      return;
    }
    ++made_;
  }
  const SharedBitmap bitmap =
      cache_.Finished(cache_.OfText(text.Block(), density, text.GetColor(), text.OutlineColor()),
                      Darkened(White, setting.brightness));
  const PlacedBitmap placed{
      bitmap, boxToScreen * Transform::Placing(bitmap->corner * (1 / density), {1 / density, 1 / density})};
  AddBitmap(density == wanted ? Snapped(placed) : placed, text.Alpha(), setting);
}

void Renderer::AddCaret(const Text& text, const Setting& setting) {
  Setting inBox = setting;
  inBox.toScreen = setting.toScreen * FromTopLeft(text.GetNode()->LocalRect());
  if (text.caret->selectsAll) {
    AddPlainRect(InkOf(*text.Block()), SelectionColor, inBox);
  } else if (std::fmod(RunSeconds() - text.caret->movedAt, CaretBlinkSeconds) < CaretBlinkSeconds / 2) {
    AddPlainRect(text.Block()->CaretAt(text.caret->offset), text.GetColor(), inBox);
  }
}

void Renderer::AddParticles(const Particles& particles, const Setting& setting) {
  const Sprite& sprite = particles.GetSprite();
  const Vec2 native = sprite ? sprite.NativeSize() : Vec2{1, 1};
  const Vec2 shape = native * (1 / std::max(native.x, native.y));
  const Vec2 largest = shape * particles.LargestSize();
  if (!HasArea({{}, largest})) return;
  const Vec2 density = Affordable(DensityOf(canvasToScreen_), largest);
  const SharedBitmap plain =
      cache_.OfSprite(sprite, PixelsFor(largest.x * density.x), PixelsFor(largest.y * density.y), density);
  if (!plain) return;

  // Particles of one colour share a piece, which is looked up once.
  std::vector<std::pair<Color, SharedBitmap>> pieces;
  for (const Particles::Particle& particle : particles.InTheAir()) {
    const Color tint = particle.color.WithAlpha(1);
    auto piece = std::ranges::find(pieces, tint, &std::pair<Color, SharedBitmap>::first);
    if (piece == pieces.end()) piece = pieces.insert(piece, {tint, cache_.Piece(plain, tint)});
    const Transform placing =
        Transform::Placing(particle.position, {particle.size, particle.size}, particle.rotation);
    PlacedBitmap placed = StretchedOver({shape * -0.5, shape * 0.5}, plain, setting.toScreen * placing);
    placed.placement = placed.placement * Transform::Placing(piece->second->corner);
    placed.bitmap = piece->second;
    AddBitmap(placed, particle.color.a, setting);
  }
}

void Renderer::AddRayFan(const RayFan& fan, const Setting& setting) {
  const Color tint = Darkened(fan.GetColor(), setting.brightness);
  const Rect rect = fan.GetNode()->LocalRect();
  if (tint.a * setting.opacity < FaintestOpacity || !HasArea(rect)) return;
  const Transform placement = setting.toScreen * Transform::Placing(rect.Centre(), rect.Size() * 0.5);
  const PixelRect bounds = PixelRect::Around(placement.Around({{-1, -1}, {1, 1}})) & setting.clip;
  if (bounds.IsEmpty()) return;
  Stamp stamp{{}, tint, setting.opacity, bounds, setting.mask};
  stamp.fan = placement;
  stamps_.push_back(std::move(stamp));
}

void Renderer::AddPlainRect(const Rect& rect, Color color, const Setting& setting) {
  const PixelRect bounds = PixelRect::Nearest(setting.toScreen.Around(rect)) & setting.clip;
  const double opacity = color.a * setting.opacity;
  // In the colour rather than as a mask, which is the faster way to dim a whole screen.
  if (!bounds.IsEmpty())
    stamps_.push_back({{}, color.WithAlpha(std::min(opacity, 1.0)), 1, bounds, setting.mask});
}

void Renderer::AddBitmap(const PlacedBitmap& picture, double alpha, const Setting& setting) {
  const PixelRect bounds =
      PixelRect::Around(picture.placement.Around(RectOf(*picture.bitmap))) & setting.clip;
  if (!bounds.IsEmpty()) stamps_.push_back({picture, White, alpha * setting.opacity, bounds, setting.mask});
}

Vec2 Renderer::SteadyDensity(const Component& graphic, Vec2 wanted) {
  const auto [entry, isNew] = densities_.try_emplace(&graphic);
  DensityHistory& history = entry->second;
  if (isGathering_) densitiesBefore_.emplace_back(&graphic, isNew ? std::nullopt : std::optional(history));
  history.isSeen = true;
  history.steadyFrames =
      std::exchange(history.wanted, wanted) == wanted ? std::min(history.steadyFrames + 1, SteadyFrames) : 0;

  if (isNew || quality_ == Quality::Sharpest) return history.held = wanted;
  // Once the frame has taken its time, what has a bitmap already is stretched a frame longer, and made anew
  // in a later one.
  if (!MayMake()) return history.held;
  if (history.steadyFrames == SteadyFrames) {
    history.held = wanted;
  } else if (wanted.x > history.held.x * MostStretch || wanted.y > history.held.y * MostStretch) {
    // What grows is most often on its way to its natural size.
    const float natural = DensityOf(canvasToScreen_).x;
    const float larger = std::max(wanted.x, wanted.y);
    const float next = larger <= natural * MostStretch ? natural : larger * MostStretch;
    history.held = {next, next};
  }
  return history.held;
}

Vec2 Renderer::Affordable(Vec2 density, Vec2 size) const {
  const double width = 1.0 * size.x * density.x;
  const double height = 1.0 * size.y * density.y;
  const double byArea = std::sqrt(MostScreens * screen_.Width() * screen_.Height() / (width * height));
  return density * std::min({1.0, byArea, LongestSide / std::max(width, height)});
}

void Device::CaptureScreen(const FilePath& path) {
  Bitmap screen(Bitmap::Format::Opaque, 1280, 720);
  Renderer().SaveScreenshot(screen, path);
}

}  // namespace platform
