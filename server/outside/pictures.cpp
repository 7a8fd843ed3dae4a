// The social network's profile pictures: a portrait painted from the account's id, as a JPEG.
#include <cmath>
#include <cstdio>

// Needs <cstdio> before it.
#include <jpeglib.h>

#include "platform/base/strings.h"
#include "server/modules.h"

namespace server {
namespace {

using Rgb = uint32_t;

// Colours are 0xRRGGBB: 0x3ec6e0 has red 0x3e, green 0xc6 and blue 0xe0. Changing the palettes can
// change the portraits of existing accounts.
constexpr std::array<Rgb, 5> Backdrops = {0x3ec6e0, 0xffb347, 0x8f7bff, 0x5fd38d, 0xff7aa8};
constexpr std::array<Rgb, 4> Skins = {0xffdbb8, 0xf0b98d, 0xc98b5e, 0x96603c};
constexpr std::array<Rgb, 5> Hairs = {0x2b1b17, 0x6b3e1e, 0xd9a441, 0xa63d22, 0x39304f};
constexpr std::array<Rgb, 5> Shirts = {0x2a3f9d, 0xc2274b, 0x1c7c54, 0xf7f3ea, 0x51248f};

// In units of the picture's side, from its top left corner.
struct Oval {
  // An oval may reach past the picture, as the shirt does with its centre at y 1.05; only the part
  // inside is painted.
  double x, y, radiusX, radiusY;
  Rgb color;
};

// Back to front.
std::vector<Oval> Portrait(uint64_t socialId) {
  // Seeded with the id, so an account gets the same face each time without anything being stored.
  // The order of the random picks is part of that: swapping two changes the faces.
  RandomSource random(socialId);
  const Rgb backdrop = random.Pick(Backdrops), skin = random.Pick(Skins), hair = random.Pick(Hairs);
  // Half the hair's height. Its centre lies at 0.12 plus this, so the top stays at 0.12 while the
  // bottom falls to 0.84 or 0.60.
  const double hairLength = random.Chance(0.5) ? 0.36 : 0.24;
  constexpr Rgb White = 0xffffff, Dark = 0x2a1a22;

  // The mouth relies on the order: a white oval on a red one, then a skin-coloured one that hides
  // the upper part of both and leaves a smile.
  return {{0.5, 0.5, 1, 1, backdrop},
          {0.5, 0.12 + hairLength, 0.27, hairLength, hair},
          {0.5, 1.05, 0.42, 0.29, random.Pick(Shirts)},
          {0.5, 0.73, 0.09, 0.12, skin},
          {0.5, 0.47, 0.22, 0.25, skin},
          {0.42, 0.26, 0.17, 0.09, hair},
          {0.63, 0.27, 0.1, 0.08, hair},
          {0.5, 0.575, 0.095, 0.075, 0x8c2f39},
          {0.5, 0.565, 0.088, 0.045, White},
          {0.5, 0.535, 0.13, 0.048, skin},
          {0.41, 0.45, 0.026, 0.034, Dark},
          {0.59, 0.45, 0.026, 0.034, Dark},
          {0.418, 0.438, 0.009, 0.009, White},
          {0.598, 0.438, 0.009, 0.009, White}};
}

std::vector<JSAMPLE> PaintRow(const std::vector<Oval>& ovals, int side, int row) {
  std::vector<JSAMPLE> samples(3 * side);
  for (const Oval& oval : ovals) {
    // Measured from the pixel's centre, in units of the oval's radius, so that 1 is the edge.
    const double down = ((row + 0.5) / side - oval.y) / oval.radiusY;
    // Skips distant rows before the loop over the columns; the margin beyond 1 leaves room for the
    // soft edge.
    if (std::abs(down) > 1.2) continue;
    for (int column = 0; column < side; ++column) {
      const double distance = std::hypot(((column + 0.5) / side - oval.x) / oval.radiusX, down);
      // Smooths the edge over about one pixel. With a smaller radius of 0.25 and a side of 120, a
      // distance of 0.99 lies 0.3 pixels inside and gives a cover of 0.8; the edge itself gives
      // 0.5.
      const double cover =
          std::clamp(0.5 + (1 - distance) * std::min(oval.radiusX, oval.radiusY) * side, 0.0, 1.0);
      for (int channel = 0; channel < 3; ++channel) {
        JSAMPLE& sample = samples[3 * column + channel];
        // The shifts 16, 8 and 0 pick red, green and blue, which are blended over what the earlier
        // ovals left.
        sample = static_cast<JSAMPLE>(std::lerp(sample, (oval.color >> (16 - 8 * channel)) & 0xff, cover));
      }
    }
  }
  return samples;
}

std::string ToJpeg(const std::vector<Oval>& ovals, int side) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  // Must be in place before the encoder is created, which may already report errors.
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);

  // A null buffer makes libjpeg allocate one with malloc and enlarge it as needed; it is ours to
  // free.
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&encoder, &bytes, &size);
  encoder.image_width = encoder.image_height = side;
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  // Derives its settings from the colour space, so that must be set before, and the quality after.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, 92, TRUE);

  jpeg_start_compress(&encoder, TRUE);
  // Rows are painted one at a time, so the uncompressed picture is never held whole.
  for (int row = 0; row < side; ++row) {
    std::vector<JSAMPLE> samples = PaintRow(ovals, side, row);
    JSAMPROW line = samples.data();
    jpeg_write_scanlines(&encoder, &line, 1);
  }
  // `bytes` and `size` are final only after this. Destroying the encoder does not free the buffer.
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);

  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return jpeg;
}

// At "pictures/v8.0/ID/picture".
Reply Picture(const Call& call) {
  const std::vector<std::string> pieces = platform::Split(call.request.path, "/");
  const bool isPicture = pieces.size() == 4 && pieces[3] == "picture";
  // The path splits into four pieces with the id third; a wrong shape and an id that is no number
  // both end in the same 404.
  const std::optional<int64_t> socialId = isPicture ? platform::TryParseInt64(pieces[2]) : std::nullopt;
  if (!socialId) throw Refusal("Not found", 404);
  // The side is 240 pixels for `type=large` and 120 for any other type or none.
  return {200, ToJpeg(Portrait(*socialId), call.Query("type") == "large" ? 240 : 120), "image/jpeg"};
}

}  // namespace

std::unique_ptr<Module> MakePictures(Backend& backend) {
  // Requests continue this path with the id, which Picture takes apart. A plain Module is enough,
  // since pictures keep no state and add nothing to shared replies.
  backend.router.Open(Method::Get, "pictures/v8.0/", Picture);
  return std::make_unique<Module>(backend);
}

}  // namespace server
