// The floor that frames are measured against: a background and 120 cards, drawn in software by bare SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"

namespace bench {

inline constexpr int ScreenWidth = 1280;
inline constexpr int ScreenHeight = 720;
inline constexpr int CardCount = 120;
inline constexpr platform::Vec2 CardSize{141, 189};

// The centre of a card on the canvas. Every card moves in every frame.
platform::Vec2 CardPosition(int card, int frame);
// As PNG files, at one pixel a unit.
std::string BackgroundFile();
std::string CardFile();

// Its pictures have exactly their size on the screen, so it only copies and blends.
class Floor {
 public:
  Floor();
  ~Floor();

  void DrawFrame();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
