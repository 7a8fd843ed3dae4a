#include "platform/draw/bitmap.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

#include "platform/io/device.h"

namespace platform {
namespace {

TEST(Bitmap, TheMemoryOfALargeOneGoesBackWithIt) {
  // A large block that malloc maps and frees makes it keep later blocks of up to that size.
  void* block = std::malloc(size_t{24} << 20);
  std::memset(block, 1, size_t{24} << 20);
  std::free(block);

  const double before = Device::ResidentMegabytes();
  for (const Bitmap::Format format : {Bitmap::Format::Translucent, Bitmap::Format::Coverage}) {
    {
      Bitmap large(format, 2048, 1024);
      large.Fill(large.Bounds(), White);
      EXPECT_EQ(large.Colors(1023)[511], 0xFFFFFFFFu);
      EXPECT_GT(Device::ResidentMegabytes(), before + 1.5);
    }
    EXPECT_LT(Device::ResidentMegabytes(), before + 1);
  }
  // A small one and a cleared one are still whole and clear.
  const Bitmap small(Bitmap::Format::Translucent, 10, 10);
  const Bitmap clear(Bitmap::Format::Translucent, 1000, 1000);
  EXPECT_EQ(small.Colors(9)[9] | clear.Colors(999)[999], 0u);
}

}  // namespace
}  // namespace platform
