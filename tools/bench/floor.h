// The floor that frames are measured against: a background and 120 cards, drawn in software by bare SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"

namespace bench {

// Of the screen that everything is drawn on, in pixels.
struct ScreenSize {
  int width = 1280;
  int height = 720;
};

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
  explicit Floor(ScreenSize size);
  ~Floor();

  void DrawFrame();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
