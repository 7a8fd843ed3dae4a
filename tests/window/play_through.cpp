// Plays the game in a window on the display, by real pointer and key events, from a new player's sign-up to
// the end of a card game and of a Bingo game, and then of a card game in the window made 4:3, which F11 and
// Alt+Enter then take into full screen and out. Exits 1, saying where it lost its way, when it cannot.
#include <iostream>

#include "core/scenes/scenes.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "platform/draw/window.h"
#include "platform/scene/canvas.h"

namespace {

using namespace drive;

// The longest name that the field takes, since that is what overflows.
constexpr auto Name = "Maximilian_Ashworth7";

void Say(const std::string& line) { std::cout << line << std::endl; }

// A picture of the moment, when KESTRUNE_SHOTS names a folder.
void Snap(Driver& driver, const std::string& name) {
  const auto [width, height] = driver.Hands()->GetWindow().Size();
  if (const char* folder = std::getenv("KESTRUNE_SHOTS"))
    driver.Shot(FilePath(folder) / ("window-" + name + ".png"), width, height);
}

void Expect(bool isSo, const std::string& what) {
  if (!isSo) throw DriveError("expected " + what);
}

std::string CanvasText() { return fmt::format("{}x{}", CanvasSize().x, CanvasSize().y); }

// A newcomer's first game in the first room begins with a short lesson.
void PlayFirstCardGame(Driver& driver) {
  EnterRoom(driver, 1);
  driver.UntilShown("IntroStep2", 20);
  Snap(driver, "first-card-game");
  driver.TapWhenUsable("B_NextStep");
  driver.UntilGone("B_NextStep", 5);
  PlayToEndPopup(driver);
  Snap(driver, "card-game-ended");
  Say("a card game has ended");
  driver.TapWhenUsable("B_Lobby");
  SettleInLobby(driver);
}

// Max's story is skipped; the Bingo lessons are what the tutorials' own journeys go through, so the short
// way marks them done on the server and starts again from the splash, as a returning player would.
void PlayBingoGame(Driver& driver) {
  driver.TapWhenUsable("op:LobbyLogic.GoToBingo");
  driver.UntilScene("BingoLobby");
  SettleInLobby(driver);
  driver.Grant("tutorials");
  SettleInLobby(driver);
  EnterBingoRoom(driver, 1000);
  driver.Until([&] { return CanTakeBall(driver); }, "the player's first ball");
  Snap(driver, "bingo-table");
  PlayToEndPopup(driver);
  Snap(driver, "bingo-game-ended");
  Say("a Bingo game has ended");
  driver.TapWhenUsable("B_Lobby");
  SettleInLobby(driver);
}

// The window is made 4:3, as a player drags its edge, and the player has another card game in it.
void PlayInNarrowWindow(Driver& driver) {
  driver.Hands()->Resize(960, 720);
  driver.Step();
  Expect(CanvasText() == "1920x1440", "a 4:3 canvas, not " + CanvasText());
  driver.TapWhenUsable("op:BingoLobbyLogic.GoToPoker");
  driver.UntilScene(core::Scenes::MainMenu);
  SettleInLobby(driver);
  Snap(driver, "lobby-4x3");
  EnterRoom(driver, 1);
  PlayToEndPopup(driver);
  Snap(driver, "card-game-ended-4x3");
  Say("a card game has ended in a 4:3 window");
  driver.TapWhenUsable("B_Lobby");
  SettleInLobby(driver);
}

// Without a window manager the window itself stays as it is, but the game takes the display's shape.
void ToggleFullscreen(Driver& driver) {
  const Window& window = driver.Hands()->GetWindow();
  driver.Hands()->PressKeys("F11");
  driver.Step();
  Expect(window.Place().isFullscreen && CanvasText() == "1920x1080", "full screen, in " + CanvasText());
  driver.Hands()->PressKeys("alt+Return");
  driver.Step();
  Expect(!window.Place().isFullscreen && window.Size() == WindowSize{960, 720} && CanvasText() == "1920x1440",
         "the 4:3 window again, with " + CanvasText());
  driver.TapWhenUsable("op:LobbyLogic.GoToBingo");
  driver.UntilScene("BingoLobby");
  Say("in and out of full screen");
}

int Run() {
  TemporaryFolder folder;
  Settings settings;
  settings.dataFolder = folder.Path();
  settings.seed = 5;
  Driver driver(settings);
  try {
    driver.ShowInWindow();
    driver.UntilScene(core::Scenes::Login);
    SignUp(driver, Name);
    Say("signed up as " + core::PlayerStats::Name());
    SettleInLobby(driver);
    Snap(driver, "lobby");
    PlayFirstCardGame(driver);
    PlayBingoGame(driver);
    PlayInNarrowWindow(driver);
    ToggleFullscreen(driver);
  } catch (const std::exception& error) {
    std::cerr << "lost the way: " << error.what() << '\n' << driver.Situation() << std::endl;
    return 1;
  }
  for (const ErrorRecord& error : driver.Errors()) std::cerr << "error record: " << error.message << '\n';
  for (const ErrorRecord& error : driver.EngineErrors()) std::cerr << "engine: " << error.message << '\n';
  if (!driver.Errors().empty() || !driver.EngineErrors().empty()) return 1;
  Say(fmt::format("played through, by {} pointer and key actions on the display", driver.Hands()->Actions()));
  return 0;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
