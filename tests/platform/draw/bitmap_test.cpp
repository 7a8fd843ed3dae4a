#include "platform/draw/bitmap.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

TEST(Bitmap, TheMemoryOfALargeOneGoesBackWithIt) {
  // A large block that malloc maps and frees makes it keep later blocks of up to that size.
  void* block = std::malloc(size_t{24} << 20);
  std::memset(block, 1, size_t{24} << 20);
  std::free(block);

  const double before = ResidentMegabytes();
  for (const Bitmap::Format format : {Bitmap::Format::Translucent, Bitmap::Format::Coverage}) {
    {
      Bitmap large(format, 2048, 1024);
      large.Fill(large.Bounds(), White);
      EXPECT_EQ(large.Colors(1023)[511], 0xFFFFFFFFu);
      EXPECT_GT(ResidentMegabytes(), before + 1.5);
    }
    EXPECT_LT(ResidentMegabytes(), before + 1);
  }
  // A small one and a cleared one are still whole and clear.
  const Bitmap small(Bitmap::Format::Translucent, 10, 10);
  const Bitmap clear(Bitmap::Format::Translucent, 1000, 1000);
  EXPECT_EQ(small.Colors(9)[9] | clear.Colors(999)[999], 0u);
}

// Tinting in place gives the pixels of a tinted copy, for every kind of pixel and tint.
TEST(Bitmap, ATintInPlaceIsATintedCopy) {
  for (const Bitmap::Format format : {Bitmap::Format::Translucent, Bitmap::Format::Opaque}) {
    Bitmap plain(format, 300, 256);
    for (int y = 0; y < plain.Height(); ++y) {
      for (int x = 0; x < plain.Width(); ++x) {
        const uint32_t alpha = format == Bitmap::Format::Opaque ? 255 : static_cast<uint32_t>(y);
        const uint32_t color = 0xFF000000 | static_cast<uint32_t>(x * 0x010305 + y * 0x070100);
        plain.Colors(y)[x] = Thinned(color, alpha);
      }
    }
    for (const Color tint : {Color{1, 0.5, 0.25, 1}, Color{0.3, 0.9, 0, 0.5}, Color{0.999, 0.001, 1, 1}}) {
      const Bitmap wanted = plain.Tinted(tint, format);
      Bitmap tinted = plain.Tinted(White, format);
      tinted.Tint(tint);
      const uint32_t mask = format == Bitmap::Format::Opaque ? 0xFFFFFF : 0xFFFFFFFF;
      int wrong = 0;
      for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x)
          wrong += (tinted.Colors(y)[x] & mask) != (wanted.Colors(y)[x] & mask);
      }
      EXPECT_EQ(wrong, 0) << "format " << static_cast<int>(format) << ", tint " << tint.r << " " << tint.g;
    }
  }
}

}  // namespace
}  // namespace platform
