// kestrune-check FOLDER: loads every packed scene and template against the components' declarations.
#include <fmt/format.h>

#include <iostream>
#include <set>

#include "platform/assets/bundle_format.h"
#include "platform/assets/tree_builder.h"
#include "platform/base/strings.h"
#include "platform/run/application.h"
#include "platform/scene/registry.h"

namespace {

using namespace platform;

// The packer names bundles without an extension, and everything else with one.
bool IsBundle(const std::filesystem::directory_entry& file) {
  // A dot anywhere in the name rules a file out: `lobby` is opened, `lobby.png` is not.
  return file.is_regular_file() && !platform::Contains(file.path().filename().string(), ".");
}

// Such a piece would silently take the component's place in every file.
std::set<std::string> PiecesNamedLikeComponents(const FilePath& folder) {
  std::set<std::string> problems;
  for (const std::string& line : Split(ReadFile(folder / bundle_format::PiecesFile).value_or(""), "\n")) {
    // The name ends at the first blank, or is the whole line if there is none. If `Button` is a
    // component, the line `Button lobby/main` gives "lobby/main: the piece Button is named like a
    // component".
    const std::string name = line.substr(0, line.find(' '));
    if (!IsComponentName(name)) continue;
    problems.insert(
        fmt::format("{}: the piece {} is named like a component", Trim(line.substr(name.size())), name));
  }
  return problems;
}

}  // namespace

// Exits with 0 when no problem was found, 1 for problems or an exception, and 2 for a wrong call.
int main(int argc, char** argv) try {
  if (argc != 2) {
    std::cerr << "usage: kestrune-check FOLDER\n";
    return 2;
  }
  // Declared before the application and so destroyed after it: the folder outlasts its user.
  const TemporaryFolder data;
  const Application application(
      {.dataFolder = data.Path(), .contentFolder = argv[1], .clock = std::make_shared<SystemClock>()});

  // The set drops duplicates and sorts, so the output does not depend on the unspecified order of
  // the directory walk.
  std::set<std::string> problems = PiecesNamedLikeComponents(argv[1]);
  for (const auto& file : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (!IsBundle(file)) continue;
    const Bundle bundle = Bundle::Open(file.path());
    // A bundle that does not open becomes a problem itself, and the walk goes on.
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
