// kestrune-shots: walks the game by taps and writes a picture of each scene and popup, in three window
// shapes.
#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/io/program.h"
#include "shots/tour.h"

int main(int count, char** arguments) {
  shots::TourOptions options;
  std::string folder;
  CLI::App flags("Writes a screenshot of every scene and popup that taps can reach");
  flags.add_option("--out", folder, "Where the pictures go; shots/ beside the program's folder by default");
  flags.add_flag("--short", options.isShort, "Only the first screens of each game");
  try {
    flags.parse(count, arguments);
  } catch (const CLI::ParseError& error) {
    // A call for --help arrives here too; exit() prints the fitting text and gives 0 for help and
    // a nonzero code for a real mistake.
    return flags.exit(error);
  }

  try {
    options.folder =
        folder.empty() ? drive::ProgramFolder().parent_path() / "shots" : drive::FilePath(folder);
    shots::Tour tour(options);
    const shots::TourFigures figures = tour.Run(std::cout);
    std::cout << "shots: " << figures.pictures << " pictures in " << options.folder.string() << ", "
              << figures.failures.size() << " parts lost their way" << std::endl;
    // A part that fails does not stop the tour, so pictures may have been written even when this
    // gives 1.
    return figures.failures.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    // Reached by errors outside a part's walk, such as an output folder that cannot be created.
    std::cerr << "kestrune-shots: " << error.what() << '\n';
    return 1;
  }
}
