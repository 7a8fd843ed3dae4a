/*
 * Writes PNG files in memory with libpng from known pixels and checks what DecodePicture makes of
 * them. Pixels gives straight RGBA bytes, PngOf packs them into a file through WritePng, and
 * ExpectPixels compares the decoded bitmap with the same bytes premultiplied. Damaged copies of a
 * good file must throw, and a decode at another size must match StretchFrom on the whole picture.
 * The last tests take sprites through a BitmapCache, where they check the bytes it holds and how
 * often the file is read.
 */
#include "platform/draw/picture_file.h"

#include <gmock/gmock.h>
#include <libdeflate.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/assets/asset_data.h"
#include "platform/draw/bitmap_cache.h"

namespace platform {
namespace {

constexpr int Width = 37;
constexpr int Height = 23;

// Straight RGBA with every kind of alpha, and colours that give each filter something to do.
std::vector<uint8_t> Pixels(bool isOpaque, int width = Width, int height = Height) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The index is x + y, so neighbours differ in alpha both along a row and down a column.
      const int alphas[] = {0, 255, 1, 128, 254, 77};
      // The casts wrap modulo 256: at x = 36, y = 22 red is 252 + 66 = 318, stored as 62. At (0,
      // 0) blue is 255 under an alpha of 0, so a colour hidden by clear alpha is tested too.
      pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 7 + y * 3), static_cast<uint8_t>(x * y),
                                   static_cast<uint8_t>(255 - x * 5),
                                   static_cast<uint8_t>(isOpaque ? 255 : alphas[(x + y) % 6])});
    }
  }
  return pixels;
}

// libpng leaves by longjmp, so nothing here has a destructor.
bool WritePng(png_structp png, png_infop info, std::string* file, png_bytep* rows, int colorType, int filters,
              int interlace, int width, int height) {
  // This has to come before the calls that can fail: an error in one of them returns here a second
  // time with a nonzero value, and the caller still gets to destroy the structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(
      png, file,
      [](png_structp png, png_bytep bytes, size_t count) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), count);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, 8, colorType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_write_info(png, info);
  // For Adam7 this goes through the passes itself, so the rows are those of the full picture in
  // either layout.
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// Takes the pixels by value because it packs them in place when there is no alpha.
std::string PngOf(std::vector<uint8_t> pixels, bool hasAlpha, int filters, int interlace = PNG_INTERLACE_NONE,
                  int width = Width, int height = Height) {
  if (!hasAlpha) {
    for (size_t i = 0, kept = 0; i < pixels.size(); ++i) {
      // Moves bytes 4, 5, 6 to 3, 4, 5 and so on. The write position never passes the read
      // position, so nothing is overwritten before it is read. The vector keeps its length, and
      // the rows below stop short of the stale tail.
      if (i % 4 != 3) pixels[kept++] = pixels[i];
    }
  }
  std::vector<png_bytep> rows;
  const size_t rowBytes = static_cast<size_t>(width) * (hasAlpha ? 4 : 3);
  for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + y * rowBytes);
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool isWritten =
      WritePng(png, info, &file, rows.data(), hasAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, filters,
               interlace, width, height);
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(isWritten);
  return file;
}

// Without alpha the fourth byte is ignored, since PngOf dropped it from the file and the picture
// counts as full there.
uint32_t Premultiplied(const uint8_t* straight, bool hasAlpha) {
  const uint32_t alpha = hasAlpha ? straight[3] : 255;
  return Thinned(0xFF000000 | uint32_t{straight[0]} << 16 | uint32_t{straight[1]} << 8 | straight[2], alpha);
}

// Fits only pictures of Width x Height. Wrong pixels are counted, so a bad decode gives one
// failure and not up to 37 * 23 = 851.
void ExpectPixels(const Bitmap& bitmap, const std::vector<uint8_t>& pixels, bool hasAlpha) {
  ASSERT_EQ(std::pair(bitmap.Width(), bitmap.Height()), std::pair(Width, Height));
  int wrong = 0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const uint32_t wanted = Premultiplied(&pixels[(y * Width + x) * 4], hasAlpha);
      // The top byte of an opaque bitmap is not compared.
      const uint32_t mask = bitmap.GetFormat() == Bitmap::Format::Opaque ? 0xFFFFFF : 0xFFFFFFFF;
      wrong += (bitmap.Colors(y)[x] & mask) != (wanted & mask);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PictureFile, EveryFilterAndLayoutOfPngGivesTheSamePremultipliedPixels) {
  for (const bool hasAlpha : {true, false}) {
    // The alphas vary in both rounds; without alpha, PngOf leaves them out of the file.
    const std::vector<uint8_t> pixels = Pixels(false);
    for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                              PNG_FILTER_PAETH, PNG_ALL_FILTERS}) {
      SCOPED_TRACE(testing::Message() << "alpha " << hasAlpha << ", filters " << filters);
      const Bitmap bitmap = DecodePicture(PngOf(pixels, hasAlpha, filters));
      EXPECT_EQ(bitmap.GetFormat(), hasAlpha ? Bitmap::Format::Translucent : Bitmap::Format::Opaque);
      ExpectPixels(bitmap, pixels, hasAlpha);
    }
    // libpng's own way, for what only it reads.
    ExpectPixels(DecodePicture(PngOf(pixels, hasAlpha, PNG_ALL_FILTERS, PNG_INTERLACE_ADAM7)), pixels,
                 hasAlpha);
  }
  // Alpha that is full everywhere is drawn as no alpha is.
  const Bitmap opaque = DecodePicture(PngOf(Pixels(true), true, PNG_ALL_FILTERS));
  // The format follows the alpha values found, not the colour type in the file, which is RGBA
  // here.
  EXPECT_EQ(opaque.GetFormat(), Bitmap::Format::Opaque);
  ExpectPixels(opaque, Pixels(true), true);
}

TEST(PictureFile, ADamagedPngIsRefusedWhereverItIsDamaged) {
  const std::string good = PngOf(Pixels(false), true, PNG_ALL_FILTERS);
  // A chunk is four bytes of length, four of type, the data, then four of checksum. So the length
  // stands just before the name, and the data starts four bytes after it.
  const size_t chunk = good.find("IDAT");
  const size_t length = png_get_uint_32(reinterpret_cast<png_const_bytep>(&good[chunk - 4]));
  std::string misread = good;
  misread[chunk + 4 + length / 2] ^= 0x55;
  // With a checksum that fits, only the pixels tell.
  std::string wellSealed = misread;
  // The checksum covers the type and the data but not the length, hence length + 4 bytes from the
  // name on. With 100 bytes of data it is stored 104 bytes after the start of the name.
  png_save_uint_32(reinterpret_cast<png_bytep>(&wellSealed[chunk + 4 + length]),
                   libdeflate_crc32(0, &wellSealed[chunk], length + 4));
  // The closing chunk takes 12 bytes, so cutting 20 also removes the checksum of the pixel data
  // and its last four bytes.
  for (const std::string& bad : {good.substr(0, good.size() - 20), misread, wellSealed}) {
    EXPECT_THROW(DecodePicture(bad), std::runtime_error);
    // At 18 x 11 the damage must be noticed while resizing as well.
    EXPECT_THROW(DecodePicture(bad, Width / 2, Height / 2), std::runtime_error);
  }
  // Shows that the refusals come from the damage and not from the file they were made of.
  EXPECT_NO_THROW(DecodePicture(good));
}

// A large picture is resized as it is inflated, band by band, into the very pixels of a stretch of the whole.
TEST(PictureFile, APictureDecodedAtAnotherSizeIsAStretchOfTheWhole) {
  constexpr int Wide = 301;
  constexpr int High = 203;
  struct Kind {
    bool hasAlpha;
    bool isOpaque;
    int interlace;
  };
  // The third kind has an alpha channel that is full everywhere, so its format is known only after
  // the last pixel is read. The fourth is interlaced, so its rows do not come in order from top to
  // bottom.
  for (const Kind kind : {Kind{false, true, PNG_INTERLACE_NONE}, Kind{true, false, PNG_INTERLACE_NONE},
                          Kind{true, true, PNG_INTERLACE_NONE}, Kind{true, false, PNG_INTERLACE_ADAM7}}) {
    const std::string file =
        PngOf(Pixels(kind.isOpaque, Wide, High), kind.hasAlpha, PNG_ALL_FILTERS, kind.interlace, Wide, High);
    const Bitmap whole = DecodePicture(file);
    // Smaller, much smaller, larger, changed along y only, shrunk across but grown down (7 x 609),
    // and all of it in one pixel.
    for (const auto& [width, height] : {std::pair(200, 135), std::pair(64, 40), std::pair(450, 320),
                                        std::pair(Wide, 90), std::pair(7, High * 3), std::pair(1, 1)}) {
      SCOPED_TRACE(testing::Message()
                   << "alpha " << kind.hasAlpha << ", opaque " << kind.isOpaque << ", interlace "
                   << kind.interlace << ", " << width << " x " << height);
      Bitmap wanted(whole.GetFormat(), width, height);
      wanted.StretchFrom(whole);
      const Bitmap sized = DecodePicture(file, width, height);
      ASSERT_EQ(sized.GetFormat(), wanted.GetFormat());
      ASSERT_EQ(std::pair(sized.Width(), sized.Height()), std::pair(width, height));
      const uint32_t mask = sized.GetFormat() == Bitmap::Format::Opaque ? 0xFFFFFF : 0xFFFFFFFF;
      int wrong = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) wrong += (sized.Colors(y)[x] & mask) != (wanted.Colors(y)[x] & mask);
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(PictureFile, APictureDrawnAtItsOwnSizeIsHeldOnceAndTurnsWithin) {
  Bitmap red(Bitmap::Format::Opaque, 64, 48);
  red.Fill(red.Bounds(), {1, 0, 0, 1});
  const Sprite sprite = Sprite::FromBytes(EncodePng(red));
  // Turning, it wants no more than its own pixels.
  for (const bool isTurning : {false, true}) {
    // A new cache for each round, so that its bytes are those of this one request.
    BitmapCache cache;
    const SharedBitmap own =
        cache.OfSprite(sprite, isTurning ? 300 : 64, isTurning ? 300 : 48, {1, 1}, isTurning);
    EXPECT_EQ(std::pair(own->Width(), own->Height()), std::pair(64, 48));
    EXPECT_EQ(cache.Bytes(), own->Bytes());
  }
  BitmapCache cache;
  const SharedBitmap own = cache.OfSprite(sprite, 64, 48, {1, 1});
  EXPECT_EQ(own->Colors(20)[30] & 0xFFFFFF, 0xFF0000);
  // Another size keeps the decoded picture for a while beside its bitmap, or only its half where it fits.
  const SharedBitmap half = cache.OfSprite(sprite, 32, 24, {0.5, 0.5});
  EXPECT_EQ(half->Colors(10)[10] & 0xFFFFFF, 0xFF0000);
  // In pixels, 64 * 48 for the first bitmap and twice 32 * 24: once for the bitmap asked for and
  // once for the kept half of the picture, which has the same size here.
  EXPECT_EQ(cache.Bytes(), own->Bytes() + 2 * half->Bytes());
}

// Sizes within the decoded picture's half are made from that, into the same pixels as from the whole. A
// larger one reads the picture again, and the whole then stays.
TEST(PictureFile, SizesWithinAHalfAreMadeFromItAsFromTheWhole) {
  constexpr int Wide = 101;
  constexpr int High = 61;
  const std::string file =
      PngOf(Pixels(false, Wide, High), true, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, Wide, High);
  const Bitmap whole = DecodePicture(file);
  const Sprite sprite = Sprite::FromBytes(file);
  int reads = 0;
  // Set after the sprite is made, so only reads that the cache causes are counted.
  sprite.Shared()->read = [&] { return ++reads, file; };
  BitmapCache cache;
  std::vector<int> readsAfter;
  size_t bitmaps = 0;
  // The half of 101 x 61 rounds up to 51 x 31. The second size just fits it, 52 x 12 is one pixel
  // too wide and causes the second read, and 30 x 18 then needs no third.
  for (const auto& [width, height] :
       {std::pair(40, 20), std::pair(51, 31), std::pair(9, 30), std::pair(52, 12), std::pair(30, 18)}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    Bitmap wanted(whole.GetFormat(), width, height);
    wanted.StretchFrom(whole);
    const SharedBitmap made = cache.OfSprite(sprite, width, height, {1, 1});
    EXPECT_EQ(std::memcmp(made->Row(0), wanted.Row(0), wanted.Bytes()), 0);
    readsAfter.push_back(reads);
    bitmaps += made->Bytes();
  }
  EXPECT_THAT(readsAfter, testing::ElementsAre(1, 1, 1, 2, 2));
  // The five bitmaps and the whole picture: the half is no longer held once the whole has been
  // read again.
  EXPECT_EQ(cache.Bytes(), bitmaps + whole.Bytes());
}

}  // namespace
}  // namespace platform
