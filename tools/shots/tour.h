// A walk through the game by taps that leaves a picture of each scene and popup, in several window shapes.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace shots {

struct TourOptions {
  drive::FilePath folder;
  // Only the first screens of each part, which is enough to see that the way there still works.
  bool isShort = false;
  // The longest name that the profile takes, and a ten-digit balance, since those are what overflow.
  std::string name = "Maximilian_Ashworth7";
  int64_t chips = 9'876'543'210;
};

struct TourFigures {
  int pictures = 0;
  std::vector<std::string> failures;
};

class Tour {
 public:
  explicit Tour(TourOptions options);

  // Each part starts a fresh player; a part that loses its way is reported and the next goes on.
  TourFigures Run(std::ostream& log);

 private:
  struct Part {
    std::string name;
    std::function<void(drive::Driver&)> walk;
  };

  void Snap(drive::Driver& driver, const std::string& name);
  void Cards(drive::Driver& driver);
  void Bingo(drive::Driver& driver);
  void Troubles(drive::Driver& driver);
  void Bonuses(drive::Driver& driver);
  void Winning(drive::Driver& driver);
  void Rooms(drive::Driver& driver);
  void SpecialTables(drive::Driver& driver);
  void Tutorials(drive::Driver& driver);
  void BingoTutorial(drive::Driver& driver);
  void GiveEverything(drive::Driver& driver);
  void IntoLobby(drive::Driver& driver);

  TourOptions options_;
  TourFigures figures_;
  std::ostream* log_ = nullptr;
};

}  // namespace shots
