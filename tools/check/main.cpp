// kestrune-check FOLDER: loads every packed scene and template against the components' declarations.
#include <iostream>
#include <set>

#include "platform/assets/tree_builder.h"
#include "platform/base/strings.h"
#include "platform/run/application.h"

namespace {

using namespace platform;

// The packer names bundles without an extension, and everything else with one.
bool IsBundle(const std::filesystem::directory_entry& file) {
  return file.is_regular_file() && !platform::Contains(file.path().filename().string(), ".");
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) {
    std::cerr << "usage: kestrune-check FOLDER\n";
    return 2;
  }
  const TemporaryFolder data;
  const Application application(
      {.dataFolder = data.Path(), .contentFolder = argv[1], .clock = std::make_shared<SystemClock>()});

  std::set<std::string> problems;
  for (const auto& file : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (!IsBundle(file)) continue;
    const Bundle bundle = Bundle::Open(file.path());
    const auto found =
        bundle ? CheckBundle(bundle) : std::vector{file.path().string() + ": cannot be opened"};
    problems.insert(found.begin(), found.end());
  }
  for (const std::string& problem : problems) std::cerr << problem << '\n';
  return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "kestrune-check: " << error.what() << '\n';
  return 1;
}
