#include "platform/draw/renderer.h"

#include <cstring>
#include <thread>

#include "platform/assets/asset_data.h"
#include "platform/draw/bitmap_cache.h"
#include "platform/draw/picture_file.h"
#include "platform/draw/ray_fan.h"
#include "platform/draw/window.h"
#include "platform/io/device.h"
#include "platform/motion/particles.h"
#include "platform/scene/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/ray_fan.h"
#include "support/ui_fixture.h"

namespace platform {
namespace {

class RendererTest : public UiFixture {
 protected:
  RendererTest() { Open("Drawing"); }

  uint32_t ColorAt(Vec2 point) const {
    const Vec2 pixel = CanvasToScreen(screen.Width(), screen.Height())(point);
    return screen.Colors(static_cast<int>(pixel.y))[static_cast<int>(pixel.x)] & 0xFFFFFF;
  }

  int Count(std::string_view name, const std::function<bool(uint32_t)>& matches) const {
    const Rect rect = Find(name)->WorldRect();
    int count = 0;
    for (int y = 1; y < rect.Size().y; y += 2) {
      for (int x = 1; x < rect.Size().x; x += 2) count += matches(ColorAt(rect.min + Vec2{x, y}));
    }
    return count;
  }
  int Count(std::string_view name, uint32_t color) const {
    return Count(name, [color](uint32_t other) { return other == color; });
  }

  // Something small that moves beneath it all for a while, as a table does under a popup, and layers over
  // it that stay, enough to be worth keeping. Gives the small one.
  static Ref<Node> AddStillScene() {
    const Ref<Node> small = Node::Create("Small");
    small->SetSize({120, 90});
    small->Add<Image>()->SetColor({0.2, 0.9, 0.3, 1});
    for (int veil = 0; veil < 3; ++veil) {
      const Ref<Image> image = Node::Create("Veil")->Add<Image>();
      image->GetNode()->SetSize(LaidOutCanvas);
      image->SetColor({1, 1, 0.5, 0.2});
    }
    return small;
  }

  // The largest difference in any channel between what `renderer` painted bit by bit and a whole frame that
  // `reference` paints.
  int WorstDifference(Renderer& reference) {
    reference.Invalidate();
    reference.Draw(whole);
    int worst = 0;
    const uint8_t* painted = screen.Row(0);
    const uint8_t* wanted = whole.Row(0);
    if (std::memcmp(painted, wanted, whole.Bytes()) == 0) return 0;
    for (size_t i = 0, end = whole.Bytes(); i < end; ++i) {
      if (i % 4 != 3 && painted[i] != wanted[i]) worst = std::max(worst, std::abs(painted[i] - wanted[i]));
    }
    return worst;
  }

  // Taller than the canvas is laid out, which grows it along y.
  Bitmap screen{Bitmap::Format::Opaque, 960, 600};
  Renderer renderer;
  Bitmap whole{Bitmap::Format::Opaque, screen.Width(), screen.Height()};
};

TEST_F(RendererTest, DrawsWhatTheSceneSays) {
  renderer.Draw(screen);
  const std::tuple<const char*, Vec2, uint32_t> pixels[] = {
      {"covering backdrop", {0, 560}, 0x0000FF}, {"sorting layer", {-800, 400}, 0x00FF00},
      {"group opacity", {-600, 400}, 0x7F0080},  {"filled", {-354, 400}, 0xFFFFFF},
      {"not filled", {-346, 400}, 0x0000FF},     {"swept", {-50, 350}, 0xFFFFFF},
      {"not swept", {-50, 450}, 0x0000FF},       {"in the mask", {495, 400}, 0xFF0000},
      {"mask's corner", {485, 485}, 0x0000FF},   {"border", {-784, 0}, 0xFFFFFF},
      {"past the border", {-776, 0}, 0x00FF00},  {"turned and tinted", {60, 0}, 0xFF00FF},
      {"turned away", {46, 46}, 0x0000FF}};
  for (const auto& [what, point, color] : pixels) EXPECT_EQ(ColorAt(point), color) << what;

  EXPECT_EQ(Count("Frame", [](uint32_t color) { return (color & 0xFF00) != 0xFF00; }), 0) << "seams";
  EXPECT_GT(Count("Round", [](uint32_t color) { return color != 0xFF0000 && color != 0x0000FF; }), 200)
      << "soft rim";
  for (const uint32_t ink : {0xFFFFFF, 0xFFFF00, 0xFF0000}) EXPECT_GT(Count("Words", ink), 200) << ink;
}

// A wide window gives a wider canvas: the backdrop covers it, what is pinned to a corner keeps to it, and a
// carousel pinned to both sides reaches the window's edges and takes touches there.
TEST_F(RendererTest, AWindowOfAnotherShapeShowsAGrownCanvas) {
  screen = Bitmap(Bitmap::Format::Opaque, 1260, 360);
  renderer.Draw(screen, Renderer::Quality::Sharpest);
  ASSERT_EQ(CanvasSize(), (Vec2{3780, 1080}));
  EXPECT_EQ(ColorAt({-1800, 300}), 0x0000FFu) << "the backdrop covers the canvas";
  EXPECT_EQ(ColorAt({-1830, 500}), 0xFF00FFu) << "pinned to the top left";
  EXPECT_EQ(ColorAt({1100, -450}), 0xFFFF00u) << "the carousel goes on";
  ASSERT_TRUE(Input::HitTest({1100, -450}));
  EXPECT_EQ(Input::HitTest({1100, -450})->Name(), "PastTheRight");
  const Ref<Node> hit = Input::HitTest({-1100, -450});
  EXPECT_TRUE(!hit || hit->Name() != "PastTheLeft") << "a list that scrolls up and down is not pinned";
}

TEST_F(RendererTest, EmojiComeInColour) {
  Find<Text>("Words")->SetText("🍏");
  renderer.Draw(screen);
  EXPECT_GT(Count("Words", [](uint32_t color) { return (color >> 8 & 0xFF) > (color & 0xFF) + 40; }), 500);
}

TEST_F(RendererTest, PaintingOnlyTheChangesGivesTheWholePicture) {
  RandomSource random(7);
  Renderer fresh;
  for (int frame = 0; frame < 120; ++frame) {
    const Ref<Node> node = random.Pick(RootNodes());
    const std::vector<std::function<void()>> changes = {
        [&] {
          node->SetPosition({random.Real(-900, 900), random.Real(-500, 500)});
        },
        [&] { node->SetActive(!node->IsActive()); },
        [&] { node->SetScale(random.Real(-1, 2)); },
        [&] { node->SetRotation(random.Int(0, 3) * 50); },
        [&] { node->SetOpacity(random.Real(0.3, 1)); },
        [&] { node->BringToFront(); },
        [&] { Find<Text>("Words") ? Find<Text>("Words")->SetText(std::to_string(frame)) : void(); }};
    random.Pick(changes)();
    Steps();
    renderer.Draw(screen);
    // Stretched bitmaps round a little differently from another starting pixel.
    ASSERT_LE(WorstDifference(fresh), 6) << "frame " << frame;
  }
}

TEST_F(RendererTest, WhatTurnsOverAStillSceneIsPaintedOverACopyOfIt) {
  const Ref<Node> small = AddStillScene();
  // One that turns above them.
  const Ref<Node> turning = Node::Create("Turning");
  turning->SetSize({1600, 1600});
  const Ref<Image> turningImage = turning->Add<Image>();
  turningImage->SetSprite(Find<Image>("Frame")->GetSprite());
  // Translucent, so that all beneath it shows.
  turningImage->SetColor(White.WithAlpha(0.7));
  for (int frame = 0; frame < 40; ++frame) {
    turning->SetRotation(frame * 7);
    if (frame < 15) small->SetPosition({frame * 40 - 700, frame * 25 - 300});
    // Beneath it, which spoils the copy.
    if (frame == 20) Find("Frame")->SetPosition({-300, -200});
    if (frame == 30) Find("Veil")->SetActive(false);
    Steps();
    renderer.Draw(screen);
    Renderer withoutHistory;
    ASSERT_LE(WorstDifference(withoutHistory), 6) << "frame " << frame;
  }
}

// Rays that turn right over a still scene, as behind a popup, are painted again only where their edges
// moved: what lies beneath may change, and so may the rays in other ways than their turn.
TEST_F(RendererTest, RaysTurningOverAStillSceneLookAsWhenPaintedAfresh) {
  const Ref<Node> small = AddStillScene();
  const Ref<Node> rays = Node::Create("Rays");
  rays->SetSize({1900, 1900});
  rays->Add<RayFan>()->SetColor({0.79, 0.65, 1, 0.5});
  // Above them, as a popup's panel is.
  const Ref<Node> panel = Node::Create("Panel");
  panel->SetSize({700, 400});
  panel->Add<Image>()->SetColor({0.3, 0.1, 0.5, 0.8});
  for (int frame = 0; frame < 60; ++frame) {
    rays->SetRotation(frame * 0.1 + (frame > 40 ? frame * 3 : 0));
    if (frame < 15) small->SetPosition({frame * 40 - 700, frame * 25 - 300});
    if (frame == 20) Find("Veil")->SetActive(false);
    if (frame == 25) rays->Get<RayFan>()->SetColor({1, 0.9, 0.6, 0.7});
    if (frame == 30) rays->SetPosition({40, -20});
    if (frame == 35) rays->SetSize({800, 800});
    Steps();
    renderer.Draw(screen);
    Renderer withoutHistory;
    ASSERT_LE(WorstDifference(withoutHistory), 1) << "frame " << frame;
  }
}

// The fan is drawn from its shape; it looks as the picture it stands for did, turned the same way.
TEST_F(RendererTest, AFanOfRaysLooksAsItsPictureDidAtAnySizeAndTurn) {
  for (const Ref<Node>& node : RootNodes())
    node->SetActive(node->Name() == "Back" || node->Name() == "Round");
  // The round mask, without what it held.
  const Ref<Node> round = Find("Round");
  round->ChildAt(0)->SetActive(false);
  const Ref<Node> picture = Node::Create("Picture");
  picture->Add<Image>()->SetSprite(Resources().LoadSprite("Kit/Rays"));
  const Ref<Node> fan = Node::Create("Fan");
  fan->Add<RayFan>();

  const std::tuple<double, double, Color, bool> cases[] = {{1900, 0, White, false},
                                                           {1900, 13.7, Color{0.79, 0.65, 1, 0.25}, false},
                                                           {760, 100, Color{1, 0.91, 0.63, 0.75}, false},
                                                           {300, 200.5, White, false},
                                                           {1600, 333, Color{1, 0.76, 0.96, 0.75}, false},
                                                           {900, 21, White, true}};
  for (const auto& entry : cases) {
    // Named copies, since a lambda may not capture a structured binding in every compiler.
    const double size = std::get<0>(entry);
    const double rotation = std::get<1>(entry);
    const Color color = std::get<2>(entry);
    const bool isMasked = std::get<3>(entry);
    const auto draw = [&](bool isFan) {
      picture->SetActive(!isFan);
      fan->SetActive(isFan);
      for (const Ref<Node>& node : {picture, fan}) {
        node->SetParent(isMasked ? round : Ref<Node>{});
        node->SetSize({size, size});
        node->SetRotation(rotation);
        node->SetPosition(isMasked ? Vec2{30, 10} : Vec2{40, -30});
      }
      picture->Get<Image>()->SetColor(color);
      fan->Get<RayFan>()->SetColor(color);
      Steps();
      Renderer fresh;
      // Of the canvas's shape: an upright picture that spans it would go on into bars.
      Bitmap drawn(Bitmap::Format::Opaque, 960, 540);
      fresh.Draw(drawn, Renderer::Quality::Sharpest);
      return drawn;
    };
    const Bitmap before = draw(false);
    const Bitmap after = draw(true);
    double total = 0;
    int worst = 0;
    int lit = 0;
    for (int y = 0; y < after.Height(); ++y) {
      for (int x = 0; x < after.Width(); ++x) {
        const uint32_t one = before.Colors(y)[x];
        const uint32_t other = after.Colors(y)[x];
        lit += (other & 0xFFFF00) != 0;
        for (int channel = 0; channel < 24; channel += 8) {
          const int difference =
              std::abs(static_cast<int>(one >> channel & 0xFF) - static_cast<int>(other >> channel & 0xFF));
          total += difference;
          worst = std::max(worst, difference);
        }
      }
    }
    const double pixels = 3.0 * after.Width() * after.Height();
    EXPECT_GT(lit, isMasked ? 5000 : size * size / 50) << size;
    EXPECT_LT(total / pixels, 0.5) << size << " " << rotation;
    EXPECT_LE(worst, 40) << size << " " << rotation;
  }
}

// Eight pixels at a time or one by one, the fan is painted as its shape says: the middles of its rays and
// the gaps between them by their distance from the centre, and its edges in full.
TEST(RayFan, PaintsItsShapeInAnyPlacement) {
  const Transform placements[] = {
      Transform::Placing({100, 90}, {80, 80}, 17), Transform::Placing({40.5, 150}, {150, -120}, 200),
      Transform::Placing({190, 10}, {30, 30}, -64), Transform::Placing({60, 120}, {400, -400}, 3.5)};
  for (const Transform& placement : placements) {
    Bitmap painted(Bitmap::Format::Opaque, 203, 181);
    PaintRayFan(painted, {-10, 3, 250, 170}, placement, White.WithAlpha(0.8), 0.9);
    const Transform toFan = *placement.Inverse();
    const double edge = std::max(toFan.xAxis.Length(), toFan.yAxis.Length());
    int worst = 0;
    int lit = 0;
    for (int y = 0; y < painted.Height(); ++y) {
      for (int x = 0; x < painted.Width(); ++x) {
        const double strength =
            y < 3 || y >= 170 ? 0 : RayFanStrength(toFan({x + 0.5, y + 0.5}), std::max(edge, 1.0 / 400));
        const int wanted = static_cast<int>(std::lround(strength * 0.72 * 255));
        const int green = static_cast<int>(painted.Colors(y)[x] >> 8 & 0xFF);
        worst = std::max(worst, std::abs(green - wanted));
        lit += green > 0;
      }
    }
    EXPECT_LE(worst, 2) << placement.origin.x;
    EXPECT_GT(lit, 1000) << placement.origin.x;
  }
}

Bitmap Patterned(int width, int height) {
  Bitmap bitmap(Bitmap::Format::Opaque, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      bitmap.Colors(y)[x] = 0xFF000000 | (x * 5 % 256) << 16 | (y * 3 % 256) << 8 | 0x40;
  }
  return bitmap;
}

int WorstBetween(const Bitmap& one, const Bitmap& other) {
  int worst = 0;
  for (int y = 0; y < one.Height(); ++y) {
    for (int x = 0; x < one.Width(); ++x) {
      for (int channel = 0; channel < 24; channel += 8) {
        worst = std::max(worst, std::abs(static_cast<int>(one.Colors(y)[x] >> channel & 0xFF) -
                                         static_cast<int>(other.Colors(y)[x] >> channel & 0xFF)));
      }
    }
  }
  return worst;
}

// Over a picture beneath it, into another bitmap, the fan looks as it does laid over that picture itself;
// and turned step by step, painting again only where its edges moved, as it does painted afresh. A change
// that is not a turn is painted in full.
TEST(RayFan, PaintsOverAnotherPictureAndAgainWhereItsTurnChangedIt) {
  const Color color{1, 0.9, 0.6, 0.75};
  const Bitmap below = Patterned(331, 207);
  const PixelRect area{0, 0, 331, 207};
  // Placed, turned and moved a step at a time.
  const std::tuple<Transform, double, double> fans[] = {
      {Transform::Placing({160, 100}, {380, -380}), 0.1, 0},
      {Transform::Placing({10.5, 190}, {90, 70}, 30), -3, 0},
      {Transform::Placing({150, 110}, {60, -60}), 2.5, 0},
      {Transform::Placing({160, 100}, {380, -380}), 0.1, 1.2}};
  for (const auto& fan : fans) {
    const auto& [placement, turn, move] = fan;
    const auto turned = [&fan](int step) {
      const auto& [start, turnStep, moveStep] = fan;
      return start * Transform::Placing({step * moveStep / 400, 0}, {1, 1}, step * turnStep);
    };
    Bitmap copy(Bitmap::Format::Opaque, below.Width(), below.Height());
    std::memcpy(copy.Row(0), below.Row(0), below.Bytes());
    PaintRayFan(copy, area, placement, color, 0.9);
    Bitmap over(Bitmap::Format::Opaque, below.Width(), below.Height());
    Bitmap cover(Bitmap::Format::Coverage, below.Width(), below.Height());
    PaintRayFan(over, area, placement, color, 0.9, &below, &cover);
    EXPECT_EQ(WorstBetween(over, copy), 0);

    for (int step = 1; step <= 12; ++step) {
      EXPECT_EQ(IsTurnOf(turned(step - 1), turned(step)), move == 0);
      RepaintTurnedRayFan(over, area, turned(step - 1), turned(step), color, 0.9, below, &cover);
    }
    Bitmap fresh(Bitmap::Format::Opaque, below.Width(), below.Height());
    PaintRayFan(fresh, area, turned(12), color, 0.9, &below);
    EXPECT_LE(WorstBetween(over, fresh), 1) << placement.xAxis.x;

    // Over something else beneath, by the cover the turns kept.
    const Bitmap wide = Patterned(below.Width() * 2, below.Height());
    const Bitmap other = wide.Part({below.Width(), 0, below.Width() * 2, below.Height()});
    PaintRayFan(fresh, area, turned(12), color, 0.9, &other);
    const PixelRect part{20, 30, 250, 190};
    LayRayFanCover(over, part, cover, color, 0.9, other);
    EXPECT_LE(WorstBetween(over.Part(part), fresh.Part(part)), 2) << placement.xAxis.x;
  }
}

TEST(ClearBlocks, PicturesPaintAsWithoutThemInAnyPlacement) {
  // Lone pixels on both sides of the edges of blocks, in a bitmap that is otherwise clear.
  const auto sparse = [](bool findsBlocks) {
    Bitmap bitmap(Bitmap::Format::Translucent, 100, 70);
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 16}, {16, 15}, {31, 47}, {48, 32}, {64, 0}, {99, 69}})
      bitmap.Colors(y)[x] = 0xC0806040;
    if (findsBlocks) bitmap.FindClearBlocks();
    return bitmap;
  };
  const Bitmap plain = sparse(false);
  const Bitmap marked = sparse(true);
  ASSERT_TRUE(marked.GetClearBlocks());
  const Transform placements[] = {
      Transform::Placing({30, 20}, {1, 1}, 30),        Transform::Placing({10, 5}, {1.7, 1.7}),
      Transform::Placing({90, 100}, {0.45, 0.6}, 200), Transform::Placing({120, 10}, {-1, 1}),
      Transform::Placing({80, 0.5}, {1, 1}, 90),       Transform::Placing({-20.5, -10}, {2.3, 1.1}, -15)};
  for (const Transform& placement : placements) {
    Bitmap withBlocks(Bitmap::Format::Opaque, 160, 120);
    Bitmap without(Bitmap::Format::Opaque, 160, 120);
    withBlocks.Paint(withBlocks.Bounds(), {&marked, placement}, 0.8);
    without.Paint(without.Bounds(), {&plain, placement}, 0.8);
    EXPECT_EQ(std::memcmp(withBlocks.Row(0), without.Row(0), without.Bytes()), 0) << placement.origin.x;
    EXPECT_NE(
        std::memcmp(withBlocks.Row(0), Bitmap(Bitmap::Format::Opaque, 160, 120).Row(0), without.Bytes()), 0);
  }
}

// A bitmap that knows that its rim is clear reads every place in pairs, and a particle's piece, which is cut
// to its ink inside a clear rim, passes over its clear corners too.
TEST(Pieces, PaintAsTheirWholeBitmapInAnyPlacement) {
  // A soft blob off the centre, and lone pixels next to three edges and in two corners of the ink.
  Bitmap soft(Bitmap::Format::Translucent, 23, 17);
  for (int y = 0; y < soft.Height(); ++y) {
    for (int x = 0; x < soft.Width(); ++x) {
      const double coverage = std::clamp(6.5 - std::hypot(x - 9.0, y - 7.5), 0.0, 1.0);
      const auto value = static_cast<uint32_t>(coverage * 255);
      soft.Colors(y)[x] = value << 24 | value << 16 | value * 3 / 4 << 8 | value / 3;
    }
  }
  for (const auto& [x, y] : {std::pair{21, 1}, {1, 12}, {14, 15}}) soft.Colors(y)[x] = 0xC0806040;
  // Its ink reaches its edges, and its first byte is left as it was made.
  Bitmap opaque(Bitmap::Format::Opaque, 9, 7);
  for (int y = 0; y < opaque.Height(); ++y) {
    for (int x = 0; x < opaque.Width(); ++x) opaque.Colors(y)[x] = 0x102030 * (x + y) & 0xFFFFFF;
  }

  const std::pair<Transform, double> placements[] = {{Transform::Placing({30, 20}, {1, 1}, 30), 1},
                                                     {Transform::Placing({10.5, 5}, {2.7, 2.7}), 1},
                                                     {Transform::Placing({60, 50}, {0.45, 0.6}, 200), 0.6},
                                                     {Transform::Placing({70, 10}, {-1.3, 1}, 75), 1},
                                                     {Transform::Placing({-4.3, -2}, {1.9, 1.1}, -15), 0.8},
                                                     {Transform::Placing({64.2, 40.7}, {0.8, 0.8}, 133), 1}};
  const Color background{0.1, 0.3, 0.2};
  // The last columns of the target are too few for eight pixels at once. Split, it is painted in two areas,
  // as a screen is where it changed.
  const auto paint = [&](const Bitmap& source, const Transform& placement, double opacity,
                         bool isSplit = false) {
    Bitmap painted(Bitmap::Format::Opaque, 70, 60);
    painted.Fill(painted.Bounds(), background);
    for (const PixelRect& area :
         isSplit ? std::vector<PixelRect>{{0, 0, 33, 60}, {33, 0, 70, 60}} : std::vector{painted.Bounds()}) {
      painted.Paint(area, {&source, placement}, opacity);
    }
    return painted;
  };
  const uint32_t plain = paint(soft, {}, 0).Colors(0)[0];

  Bitmap rimmed = soft.Tinted(White, Bitmap::Format::Translucent);
  rimmed.FindClearRim();
  ASSERT_TRUE(rimmed.HasClearRim());
  for (const Bitmap* bitmap : {&soft, &opaque}) {
    const Bitmap piece = bitmap->CutToInk();
    ASSERT_TRUE(piece.HasClearRim());
    ASSERT_TRUE(piece.GetInkDiagonals());
    for (const auto& [placement, opacity] : placements) {
      const Bitmap whole = paint(*bitmap, placement, opacity);
      if (bitmap == &soft) {
        const Bitmap withRim = paint(rimmed, placement, opacity);
        EXPECT_EQ(std::memcmp(withRim.Row(0), whole.Row(0), whole.Bytes()), 0) << placement.origin.x;
      }
      // Its runs start elsewhere, which may round a place differently.
      const Bitmap cut = paint(piece, placement * Transform::Placing(piece.corner), opacity, true);
      int worst = 0;
      int lit = 0;
      for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
          const uint32_t one = whole.Colors(y)[x];
          const uint32_t other = cut.Colors(y)[x];
          lit += ((one ^ plain) & 0xFFFFFF) != 0;
          for (int channel = 0; channel < 24; channel += 8) {
            worst = std::max(worst, std::abs(static_cast<int>(one >> channel & 0xFF) -
                                             static_cast<int>(other >> channel & 0xFF)));
          }
        }
      }
      EXPECT_LE(worst, 1) << placement.origin.x;
      EXPECT_GT(lit, 20) << placement.origin.x;
    }
  }
}

TEST_F(RendererTest, AStillScreenIsNotDrawnAgainAndAWindowOutlivesApplications) {
  Window window({.width = 320, .height = 180, .isOffscreen = true});
  EXPECT_TRUE(window.Draw());
  Steps();
  EXPECT_FALSE(window.Draw());
  {
    const TemporaryFolder otherFolder;
    const Application other({.dataFolder = otherFolder.Path()});
    Node::Create("Other")->Add<Image>();
    EXPECT_TRUE(window.Draw());
  }
  EXPECT_TRUE(window.Draw());
}

TEST_F(RendererTest, PicturesAreReadOnlyWhenDrawnAndLargeOnesAreLetGoUnlessTheyKeepChanging) {
  Device::CaptureScreen(folder.Path() / "screen.png");
  const std::string file = ReadFile(folder.Path() / "screen.png").value();
  const Sprite sprite = Sprite::FromBytes(file);
  EXPECT_EQ(sprite.NativeSize(), Vec2(1280, 720));
  int reads = 0;
  sprite.Shared()->read = [&] { return ++reads, file; };
  Find<Image>("Frame")->SetSprite(sprite);
  Find("Frame")->ScaleTo(2, 1);
  Steps(5);
  EXPECT_EQ(reads, 0);
  const auto drawFrames = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Steps();
      renderer.Draw(screen);
    }
  };
  // Its first bitmap lets the decoded picture go; once a second size is wanted, it is kept while it grows.
  drawFrames(20);
  EXPECT_EQ(reads, 2);
  // At rest it goes, and another size reads it once more.
  drawFrames(100);
  const int readsAtRest = reads;
  Find("Frame")->SetScale(1);
  drawFrames(5);
  EXPECT_EQ(reads, readsAtRest + 1);
}

// With no time to spare, a paced renderer makes one picture a frame. A scene that loads behind the present
// one is built over the load's first four steps, and then has its pictures made ahead; its first frame,
// before its components start, is not shown, and the first that is shown decodes nothing.
TEST_F(RendererTest, AScenesPicturesAreMadeWhileItLoadsBehindThePresentOne) {
  Renderer paced(Renderer::Clock::duration::zero(), 1);
  paced.Draw(screen);
  const int before = paced.PicturesDecoded();
  const SceneLoad load = Stage::LoadInBackground("Pictures");
  load.AllowActivation(false);
  std::vector<int> decoded;
  for (int frame = 0; frame < 6; ++frame) {
    Steps();
    EXPECT_THAT(paced.Draw(screen), testing::IsEmpty()) << "the present scene stands still";
    decoded.push_back(paced.PicturesDecoded() - before);
  }
  EXPECT_THAT(decoded, testing::ElementsAre(0, 0, 0, 1, 2, 3));

  load.AllowActivation(true);
  Steps();
  ASSERT_EQ(Stage::SceneName(), "Pictures");
  EXPECT_THAT(paced.Draw(screen), testing::IsEmpty());
  Steps();
  EXPECT_THAT(paced.Draw(screen), testing::Not(testing::IsEmpty()));
  EXPECT_EQ(paced.PicturesDecoded() - before, 3);
  Renderer reference;
  EXPECT_EQ(WorstDifference(reference), 0);
}

// Nor is it shown when the screen is to be painted whole in that frame, as it is when the window has been
// resized or uncovered: the scene is still half made, and the next frame shows it whole.
TEST_F(RendererTest, ANewScenesFirstFrameIsNotShownInAResizedOrUncoveredWindow) {
  Renderer paced(Renderer::Clock::duration::zero());
  Bitmap wider(Bitmap::Format::Opaque, 1280, 600);
  for (Bitmap* next : {&screen, &wider}) {
    paced.Draw(screen);
    Stage::Load("Pictures");
    Steps();
    // Uncovered, or resized.
    if (next == &screen) paced.Invalidate();
    EXPECT_THAT(paced.Draw(*next), testing::IsEmpty());
    Steps();
    EXPECT_THAT(paced.Draw(*next), testing::ElementsAre(next->Bounds()));
  }
  screen = std::move(wider);
  whole = Bitmap(Bitmap::Format::Opaque, screen.Width(), screen.Height());
  Renderer reference;
  EXPECT_EQ(WorstDifference(reference), 0);
}

// Pictures that appear together are made one a frame while the screen keeps its last frame, for six frames at
// most; then the rest are made at once. What grows meanwhile is stretched, and made exact once it is steady.
TEST_F(RendererTest, APacedRendererHoldsTheScreenWhileItMakesNewPictures) {
  Renderer paced(Renderer::Clock::duration::zero(), 1);
  paced.Draw(screen);
  const int before = paced.PicturesDecoded();
  const Ref<Node> parent = Node::Create("Pictures");
  parent->SetScale(0.5);
  for (int i = 0; i < 8; ++i) {
    Bitmap picture(Bitmap::Format::Opaque, 64, 64);
    picture.Fill(picture.Bounds(), {i / 8.0, 1 - i / 8.0, 0.5, 1});
    const Ref<Node> node = Node::Create("Picture", parent);
    node->SetPosition({i * 120.0f - 420, -300});
    node->SetSize({100, 100});
    node->Add<Image>()->SetSprite(Sprite::FromBytes(EncodePng(picture)));
  }
  std::vector<std::pair<bool, int>> frames;
  for (int frame = 0; frame < 7; ++frame) {
    Steps();
    const bool isHeld = paced.Draw(screen).empty();
    frames.emplace_back(isHeld, paced.PicturesDecoded() - before);
  }
  EXPECT_THAT(frames, testing::ElementsAre(std::pair(true, 1), std::pair(true, 2), std::pair(true, 3),
                                           std::pair(true, 4), std::pair(true, 5), std::pair(true, 6),
                                           std::pair(false, 8)));

  parent->SetScale(1);
  for (int frame = 0; frame < 12; ++frame) {
    Steps();
    paced.Draw(screen);
  }
  Renderer reference;
  EXPECT_EQ(WorstDifference(reference), 0);
}

// With makers, the pictures that a frame needs are all begun on them before it waits for any, and each
// file is read and decoded once: large ones at their size, and a bordered one whole. With time to spare the
// frame that first shows them waits for them; without, the screen keeps its last frame six frames at most.
// Either way the frame has the pixels of one made on a single thread.
TEST_F(RendererTest, PicturesThatAppearTogetherAreDecodedOnceEachBesideTheMainThread) {
  for (const auto frameTime :
       {Renderer::Clock::duration(std::chrono::hours(1)), Renderer::Clock::duration{}}) {
    Renderer paced(frameTime, 4);
    paced.Draw(screen);
    const int before = paced.PicturesDecoded();
    int reads = 0;
    const Ref<Node> parent = Node::Create("Pictures");
    for (int i = 0; i < 6; ++i) {
      Bitmap picture(Bitmap::Format::Opaque, 300 + i * 100, 400);
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
          picture.Colors(y)[x] = 0xFF000000 | (x * (i + 3) % 256) << 16 | (y * 7 % 256) << 8 | i * 40;
      }
      const std::string file = EncodePng(picture);
      const Sprite sprite = Sprite::FromBytes(file);
      sprite.Shared()->read = [&reads, file] { return ++reads, file; };
      if (i == 5) sprite.Shared()->borders = {20, 20, 20, 20};
      const Ref<Node> node = Node::Create("Picture", parent);
      node->SetPosition({i * 300.0f - 750, i % 2 * 300.0f - 150});
      node->SetSize({280, 260});
      node->Add<Image>()->SetSprite(sprite);
    }
    int held = 0;
    for (Steps(); paced.Draw(screen).empty(); Steps()) ASSERT_LE(++held, 6);
    EXPECT_TRUE(held == 0 || frameTime == Renderer::Clock::duration{}) << held;
    EXPECT_EQ(paced.PicturesDecoded() - before, 6);
    EXPECT_EQ(reads, 6);
    Renderer reference(1);
    EXPECT_EQ(WorstDifference(reference), 0);
    parent->Destroy();
    Steps();
  }
}

// A frame that goes through its graphics again once the pictures that it waited for are decoded counts each
// graphic's size once: a picture that has stopped growing is made at its new size in the same frame as
// without makers, not a frame sooner.
TEST_F(RendererTest, AFrameThatWaitsForItsPicturesCountsEachGraphicsSizeOnce) {
  const auto pictureOf = [](int width, int height, int shade) {
    Bitmap picture(Bitmap::Format::Opaque, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        picture.Colors(y)[x] = 0xFF000000 | (x * 3 % 256) << 16 | (y * 5 % 256) << 8 | shade;
    }
    return Sprite::FromBytes(EncodePng(picture));
  };
  const Renderer::Clock::duration hour = std::chrono::hours(1);
  Renderer alone(hour, 1);
  Renderer withMakers(hour, 4);
  Bitmap other(Bitmap::Format::Opaque, screen.Width(), screen.Height());
  const Ref<Node> growing = Node::Create("Growing");
  growing->SetSize({400, 300});
  growing->Add<Image>()->SetSprite(pictureOf(200, 150, 40));
  for (int frame = 0; frame < 12; ++frame) {
    growing->SetScale(std::min(0.5 + frame * 0.1, 1.1));
    // Decoded on the makers, while the frame waits for it and goes through again.
    if (frame == 7 || frame == 8) {
      const Ref<Node> arrival = Node::Create("Arrival");
      arrival->SetPosition({frame * 100.0f - 1200, 300});
      arrival->SetSize({300, 200});
      arrival->Add<Image>()->SetSprite(pictureOf(320 + frame, 240, frame * 20));
    }
    Steps();
    alone.Draw(screen);
    const int decoded = withMakers.PicturesDecoded();
    withMakers.Draw(other);
    if (frame == 7) {
      ASSERT_EQ(withMakers.PicturesDecoded() - decoded, 1);
    }
    ASSERT_EQ(std::memcmp(screen.Row(0), other.Row(0), screen.Bytes()), 0) << "frame " << frame;
  }
}

TEST_F(RendererTest, ATurningPictureIsNotEnlargedAndATintedOneIsMadeOnceAndKeptApart) {
  Bitmap red(Bitmap::Format::Opaque, 64, 64);
  red.Fill(red.Bounds(), {1, 0, 0, 1});
  const Sprite sprite = Sprite::FromBytes(EncodePng(red));
  BitmapCache cache;
  EXPECT_EQ(cache.OfSprite(sprite, 256, 256, {4, 4})->Width(), 256);
  const SharedBitmap turning = cache.OfSprite(sprite, 256, 32, {4, 0.5}, true);
  EXPECT_EQ(std::pair(turning->Width(), turning->Height()), std::pair(64, 32));

  const SharedBitmap tinted = cache.OfSprite(sprite, 32, 32, {0.5, 0.5}, false, {0.5, 1, 1, 1}, {}, 1);
  EXPECT_NEAR(tinted->Colors(16)[16] >> 16 & 0xFF, 0x80, 1);
  EXPECT_EQ(tinted->Colors(16)[16] & 0xFFFF, 0);
  cache.EndFrame();
  EXPECT_EQ(cache.OfSprite(sprite, 32, 32, {0.5, 0.5}, false, {0.5, 1, 1, 1}, {}, 1), tinted);
  EXPECT_EQ(cache.OfSprite(sprite, 32, 32, {0.5, 0.5})->Colors(16)[16] & 0xFFFFFF, 0xFF0000);
}

TEST(BitmapCache, ALargeTintedPictureIsHeldOnceUnlessItsTintKeepsChanging) {
  Bitmap red(Bitmap::Format::Opaque, 512, 512);
  red.Fill(red.Bounds(), {1, 0, 0, 1});
  const std::string file = EncodePng(red);
  const Sprite sprite = Sprite::FromBytes(file);
  int reads = 0;
  sprite.Shared()->read = [&] { return ++reads, file; };
  BitmapCache cache;
  const auto tinted = [&](double green) {
    return cache.OfSprite(sprite, 512, 512, {1, 1}, false, {1, green, 1, 1}, {}, 1);
  };
  const SharedBitmap once = tinted(0.5);
  EXPECT_EQ(cache.Bytes(), once->Bytes());
  for (int frame = 0; frame < 20; ++frame) {
    cache.EndFrame();
    EXPECT_EQ(tinted(0.5), once);
  }
  EXPECT_EQ(reads, 1);

  // A tint that changes in every frame is made from one plain bitmap, for which it is read only once more.
  for (int frame = 0; frame < 20; ++frame) {
    cache.EndFrame();
    EXPECT_EQ(tinted(frame / 20.0)->Colors(100)[100] >> 8 & 0xFF, 0);
  }
  cache.EndFrame();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(cache.Bytes(), 2 * once->Bytes());
}

// A bitmap made in bands on the painters has the pixels of one made alone, and one that a frame lets go of is
// freed on a maker, beside the frames that follow.
TEST(BitmapCache, ABitmapMadeInBandsIsAsOneMadeAloneAndGoesBesideTheFrames) {
  Bitmap picture(Bitmap::Format::Translucent, 700, 500);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) picture.Colors(y)[x] = (x + y) % 256 * 0x01010101u;
  }
  const Sprite sprite = Sprite::FromBytes(EncodePng(picture));
  const Color tint{1, 0.5, 0.25, 1};
  BitmapCache alone;
  const SharedBitmap expected = alone.OfSprite(sprite, 1500, 1100, {2, 2}, false, tint, {}, 1);

  Makers makers(1);
  Painters painters(4);
  BitmapCache cache(&makers, painters.Bands());
  std::weak_ptr<const Bitmap> made = cache.OfSprite(sprite, 1500, 1100, {2, 2}, false, tint, {}, 1);
  ASSERT_EQ(made.lock()->Bytes(), expected->Bytes());
  EXPECT_EQ(std::memcmp(made.lock()->Row(0), expected->Row(0), expected->Bytes()), 0);
  // Not used in the second frame, after which it goes.
  cache.EndFrame();
  cache.EndFrame();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!made.expired() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  EXPECT_TRUE(made.expired());
}

TEST_F(RendererTest, HostilePicturesFailSafely) {
  const std::string good = EncodePng(Bitmap(Bitmap::Format::Opaque, 64, 64));
  const std::string hugeJpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08\x7F\x00\x7F\x00\x01\x01\x11\x00\xFF\xD9", 17);
  for (const std::string& bad : {std::string(), std::string("GIF89a"), good.substr(0, good.size() / 2),
                                 std::string(good).replace(16, 8, "\0\0\x7F\0\0\0\x7F\0", 8), hugeJpeg}) {
    EXPECT_FALSE(Sprite::FromBytes(bad));
  }

  Find<Image>("Frame")->SetSprite(Sprite::FromBytes(std::string(good).replace(40, 12, 12, 'x'), "Rotten"));
  renderer.Draw(screen);
  Find("Frame")->SetSize({50, 50});
  renderer.Draw(screen);
  EXPECT_THAT(std::exchange(log, {}), testing::ElementsAre(testing::HasSubstr("Rotten")));
}

TEST_F(RendererTest, AbsurdSizesAreHarmless) {
  Find<Text>("Words")->SetText("<size=99999999>W\xC0\x80\xF8</size><size=-5>w");
  for (const double absurd : {0.0, 1e-6, -3.0, 1e4, 1e30, double{NAN}}) {
    for (const Ref<Node>& node : RootNodes()) node->SetScale(absurd);
    renderer.Draw(screen, Renderer::Quality::Sharpest);
    for (const Ref<Node>& node : RootNodes()) {
      node->SetScale(1);
      node->SetSize({absurd, 100});
    }
    renderer.Draw(screen, Renderer::Quality::Sharpest);
  }
}

TEST_F(RendererTest, ParticlesLiveOutTheirTimeRestartWithTheirNodeAndLeaveTheGamesRandomAlone) {
  RandomSource untouched = Random();
  const Ref<Node> node = RootNodes().back();
  const Ref<Particles> particles = node->Get<Particles>();
  for (int activation = 0; activation < 2; ++activation) {
    node->SetActive(true);
    Steps(5);
    EXPECT_EQ(particles->InTheAir().size(), 20);
    renderer.Draw(screen);
    EXPECT_GT(Count("Sparks", 0xFFFF00), 0);
    Steps(30);
    EXPECT_FALSE(particles->IsPlaying());
    node->SetActive(false);
  }
  EXPECT_EQ(Random().Next(), untouched.Next());
}

}  // namespace
}  // namespace platform
