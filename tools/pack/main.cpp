// kestrune-pack OUTPUT CACHE SOURCE...: packs the content's sources into what the game loads.
#include <cstdlib>
#include <iostream>

#include "pack/packer.h"

// Runs one pack from the command line and exits with 0 when it succeeds, 1 when there were errors
// and 2 when arguments are missing.
int main(int argc, char** argv) try {
  if (argc < 4) {
    std::cerr << "usage: kestrune-pack OUTPUT CACHE SOURCE...\n";
    return 2;
  }
  // The environment's cache wins over the CACHE argument, which must still be given.
  const char* sharedCache = std::getenv("KESTRUNE_PACK_CACHE");
  const pack::PackResult result = pack::Pack(
      {.sources = {argv + 3, argv + argc}, .output = argv[1], .cache = sharedCache ? sharedCache : argv[2]});
  for (const std::string& error : result.errors) std::cerr << error << '\n';
  return result.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "kestrune-pack: " << error.what() << '\n';
  return 1;
}
