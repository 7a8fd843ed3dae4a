/*
 * Paints a background and a card pixel by pixel, then gives them out as PNG bytes or turns them
 * into textures that SDL's software renderer copies to a surface in memory. Both uses share the
 * painting functions and CardPosition, so a scene built from the files can be measured against the
 * floor. The textures are made once, with the Floor; DrawFrame copies them and moves the frame
 * count on.
 */
#include "bench/floor.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/io/files.h"
#include "platform/ui/shown_nodes.h"

namespace bench {
using namespace platform;
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The colour is asked for at each pixel's centre, (0.5, 0.5) first. One pointer runs through the
// rows, as rows of 32-bit pixels have no padding.
Surface Painted(Vec2 size, uint32_t format, const std::function<uint32_t(Vec2)>& colorAt) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(size.x)),
                                                 static_cast<int>(std::lround(size.y)), 32, format),
                  SDL_FreeSurface);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) *pixels++ = colorAt({x + 0.5, y + 0.5});
  }
  return surface;
}

Surface Background(double density) {
  return Painted(LaidOutCanvas * density, SDL_PIXELFORMAT_RGB888,
                 [=](Vec2 point) { return 0x2A0E40 + static_cast<uint32_t>(point.y / density / 8); });
}

Surface Card(double density) {
  return Painted(CardSize * density, SDL_PIXELFORMAT_ARGB8888, [=](Vec2 point) {
    // Depth becomes coverage over one pixel, which smooths the edge: 0.5 gives alpha 127, and zero
    // or less gives 0.
    const double depth = -DistanceToEdge({{}, CardSize * density}, 16 * density, point);
    return static_cast<uint32_t>(std::clamp(depth, 0.0, 1.0) * 255) << 24 | 0xF4F0FF;
  });
}

std::string FileOf(const Surface& surface) {
  const TemporaryFolder folder;
  const FilePath path = folder.Path() / "picture.png";
  IMG_SavePNG(surface.get(), path.c_str());
  return ReadFile(path).value();
}

}  // namespace

// Fifteen columns slide 3 units a frame and jump back after 20 frames: card 16 in frame 21 is at
// (-747, -307).
Vec2 CardPosition(int card, int frame) {
  return {card % 15 * 120 - 870 + frame % 20 * 3, card / 15 * 123 - 430};
}

std::string BackgroundFile() { return FileOf(Background(1)); }
std::string CardFile() { return FileOf(Card(1)); }

// Members are made in the order they stand in: the renderer needs the screen, and the textures
// need the renderer and the density.
struct Floor::State {
  explicit State(ScreenSize size) : size(size) {}

  ScreenSize size;
  // The canvas fills the screen's width, as it does a 16:9 window.
  double density = size.width / double{LaidOutCanvas.x};
  Surface screen{SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888),
                 SDL_FreeSurface};
  // It frees its textures.
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
      SDL_CreateSoftwareRenderer(screen.get()), SDL_DestroyRenderer};
  SDL_Texture* background = SDL_CreateTextureFromSurface(renderer.get(), Background(density).get());
  SDL_Texture* card = SDL_CreateTextureFromSurface(renderer.get(), Card(density).get());
  int frame = 0;
};

Floor::Floor(ScreenSize size) : state_(std::make_unique<State>(size)) {}
Floor::~Floor() = default;

void Floor::DrawFrame() {
  SDL_Renderer* renderer = state_->renderer.get();
  SDL_RenderCopy(renderer, state_->background, nullptr, nullptr);
  SDL_Rect place{};
  SDL_QueryTexture(state_->card, nullptr, nullptr, &place.w, &place.h);
  for (int card = 0; card < CardCount; ++card) {
    const Vec2 centre = CardPosition(card, state_->frame) * state_->density;
    // The centre counts from the middle of the screen, y upwards; SDL counts from the top left, y
    // downwards. A card 94 wide at 0 on a screen of 1280 starts at 593.
    place.x = static_cast<int>(centre.x) + (state_->size.width - place.w) / 2;
    place.y = static_cast<int>(-centre.y) + (state_->size.height - place.h) / 2;
    SDL_RenderCopy(renderer, state_->card, nullptr, &place);
  }
  SDL_RenderPresent(renderer);
  ++state_->frame;
}

}  // namespace bench
