/*
 * Picks the look and the tips for the chosen room, asks for the match and loads the table's scene
 * in the background. Start reads the room from the preferences and turns back to the lobby if no
 * scene can be found for it. ShowBingoLook and ShowCardLook decide which widgets are on screen,
 * and may replace the references that Update writes to. Update then blends the timer with the
 * load's progress and lets the scene open once the timer has run out, or leaves through
 * LeaveBrokenTable if the load breaks.
 */
#include "core/scenes/transition.h"

#include "core/assets/assets_manager.h"
#include "core/assets/rooms_assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/events/match_manager.h"
#include "core/log/error_manager.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "core/ui/timer.h"

namespace core {
namespace {

constexpr int FirstCardRoom = 1;
constexpr int FirstSpecialRoom = 100;
constexpr int FirstBingoRoom = 1000;
constexpr int TutorialGames = 5;
constexpr int BingoBeginnerGames = 10;
constexpr int CardBeginnerLevels = 10;

constexpr const char* RandomMessage[] = {"YOU LOOK AWESOME TODAY", "FEEDING THE DOLPHINS",
                                         "DESTROYING EVIDENCE",    "WE LOVE YOU",
                                         "ROOTING FOR YOU",        "HOPE YOU WIN",
                                         "CLEANING THE FLOOR",     "DOING NOTHING",
                                         "PASSING THE TIME",       "STRAIGHT IS BETTER THAN A FLUSH",
                                         "PAIRS ARE WEAK"};

constexpr const char* BingoMessage[] = {
    "TAKING A BALL NOT ON YOUR CARD WILL PROGRESS\nYOUR ABILITY TO USE BOOSTS",
    "USE BOOSTS TO HELP YOU WIN FASTER\nOR TO EARN EXTRA CHIPS & CHESTS",
    "FIND ALL COLLECTION ITEMS TO WIN THE SET REWARD",
    "BE THE FIRST PLAYER TO GET A BINGO\nTO WIN THE BINGO REWARD",
    "GET A BINGO BY HAVING 5 MARKED CELLS\nIN A ROW, COLUMN OR DIAGONAL",
    "COLLECT CHESTS TO FIND CHIPS, BOOSTS\nAND COLLECTION ITEMS"};

// Expects at least one text, and relies on the upper bound being left out of the draw, as an index
// equal to the size lies past the end.
std::string AnyOf(std::span<const char* const> texts) {
  return texts[Random().Int(0, static_cast<int>(texts.size()))];
}

// Never returns an empty list, which the index in Update depends on.
std::vector<std::string> TipsFor(const RoomConfig& config) {
  if (config.IsBingo()) return {AnyOf(BingoMessage)};
  return {"CREATING THE TABLE", "SHUFFLING THE DECK", AnyOf(RandomMessage), "GOOD LUCK", "GOOD LUCK"};
}

// The table starts those itself.
bool IsTutorialGame(int room, int gamesPlayed) {
  // Covers the games with 0 to 4 played before them in rooms 1 and 1000.
  return (room == FirstCardRoom || room == FirstBingoRoom) && gamesPlayed < TutorialGames;
}

// Empty for a special room whose bundle, which carries its scene, cannot be opened.
std::string TableScene(const RoomConfig& config) {
  // Bingo is told by the configuration and must be tested first, since its first room, 1000, also
  // lies above FirstSpecialRoom. Of the others, room 99 uses the shared card scene and room 100
  // the first scene in its own bundle.
  if (config.IsBingo()) return Scenes::BingoGame;
  if (config.Room < FirstSpecialRoom) return Scenes::Game;
  const Bundle bundle = AssetsManager::GetRoomBundle(config.Room);
  if (!bundle || bundle.SceneNames().empty()) return "";
  return bundle.SceneNames().front();
}

}  // namespace

REGISTER_COMPONENT(Transition);

void Transition::Declare(Declaration& declare) {
  declare.Field("ProgressAnim", ProgressAnim);
  declare.Field("Spark", Spark);
  declare.Field("SparkStart", SparkStart);
  declare.Field("SparkEnd", SparkEnd);
  declare.Field("Message", Message);
  declare.Field("Timer", Timer);
  declare.Field("HandRankings", HandRankings);
  declare.Field("GenericBackground", GenericBackground);
  declare.Field("BingoBackground", BingoBackground);
  declare.Field("BingoNewPlayer", BingoNewPlayer);
}

void Transition::Start() {
  if (SceneLoader::DivertToFirstScene()) return;
  // Kept in the field as well, because LeaveBrokenTable needs the room after Start has returned.
  const int room = Room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  const int gamesPlayed = Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(room));
  const auto config = JsonLoader::loadingEngine().FindRoom(room);
  const std::string tableScene = config ? TableScene(*config) : "";
  if (tableScene.empty()) {
    // No stake has been asked for yet, so turning back costs nothing.
    ErrorManager::ClientError("Transition has no table", std::to_string(room));
    SceneLoader::LoadLobbyScene();
    return;
  }

  // Signed, so the spark follows the markers in either direction.
  SparkTotalDistance = SparkEnd->WorldPosition().x - SparkStart->WorldPosition().x;
  if (config->IsBingo()) {
    ShowBingoLook(room, gamesPlayed);
  } else {
    ShowCardLook();
  }
  ErrorManager::ClientLog("Transition scene",
                          fmt::format("roomNumber: {},gamesPlayed: {}", room, gamesPlayed));
  if (!IsTutorialGame(room, gamesPlayed)) MatchManager::MakeMatchEvent(room, 1);

  // The least time the screen stays up, however fast the table loads.
  Timer->JustCount(Build().isEditor ? 2 : 6);
  Messages = TipsFor(*config);
  // Set only after the timer and the tips are ready. Until then, and after either early return
  // above, the empty loader keeps Update from touching them.
  nextLevelLoader = Stage::LoadInBackground(tableScene);
  nextLevelLoader.AllowActivation(false);
  NotificationsManager::CancelNewUserNotifications();
}

void Transition::ShowBingoLook(int room, int gamesPlayed) {
  // Has to go with the Destroy below, or Update would move a node that is gone.
  ShowSpark = false;
  Destroy(Spark);
  if (room == FirstBingoRoom && gamesPlayed < BingoBeginnerGames) {
    BingoNewPlayer->SetActive(true);
    // From here on Update fills this panel's own bar instead of the one declared for the scene.
    ProgressAnim = Find<Image>("BingoNewPlayerFill");
    Find<Image>("Avatar")->SetSprite(PlayerStats::Avatar());
    // Update goes on writing tips to Message, so it is moved far away rather than destroyed.
    Message->GetNode()->SetPosition({10000, 10000});
  } else {
    // The picture stands beside the panel, which keeps its size as the picture covers the window.
    BingoBackground->GetNode()->SetActive(true);
    if (const Ref<Node> look = BingoBackground->GetNode()->Parent()) look->SetActive(true);
    // Without a bundle the background gets an empty sprite, and the rest of the look still works.
    const Bundle bundle = AssetsManager::GetRoomBundle(room);
    BingoBackground->SetSprite(bundle ? bundle.LoadSprite("InfoPopupBackground") : Sprite());
    ProgressAnim = Find<Image>("BingoFill");
    Message = Find<Text>("Bingo_Messages");
  }
  Destroy(Find("Loader"));
}

void Transition::ShowCardLook() {
  if (Preferences::Has(PlayerPrefsNames::BlastIsCameFromBlastScene)) {
    // Removed at once, so the Blast look is tried for one transition only. If the service has no
    // such asset, the ordinary backgrounds below are used.
    Preferences::Remove(PlayerPrefsNames::BlastIsCameFromBlastScene);
    if (const Template blastLook = RunState<BlastService>().LoadAsset("Transition")) {
      blastLook.Create(GetNode())->SendToBack();
      return;
    }
  }
  const bool isBeginner = PlayerStats::Current().Level < CardBeginnerLevels;
  (isBeginner ? HandRankings : GenericBackground)->SetActive(true);
}

void Transition::Update() {
  if (!nextLevelLoader) return;
  // Tested before anything else, so a broken load is never released for activation.
  if (nextLevelLoader.IsBroken()) return LeaveBrokenTable();
  const double passed = Timer->FillAmount();
  // A load that is held back reports 0.9 at most.
  const double fill = std::min(1.0, 0.8 * passed + 0.2 * (nextLevelLoader.Progress() + 0.1));
  ProgressAnim->SetFill(fill);
  if (ShowSpark) {
    Spark->SetWorldPosition(
        {SparkStart->WorldPosition().x + fill * SparkTotalDistance, Spark->WorldPosition().y});
  }
  // Five tips change at each quarter of the timer: 0.6 * 4 = 2.4 gives index 2. The last index
  // comes up only at exactly 1. A single bingo tip stays at index 0.
  Message->SetText(Messages[static_cast<size_t>(passed * static_cast<double>(Messages.size() - 1))]);
  if (!Timer->IsCounting()) nextLevelLoader.AllowActivation(true);
}

// A special room's bundle that opens but whose scene is damaged. The player has not joined, so leaving costs
// nothing; the room downloads its bundles afresh at the next tap.
void Transition::LeaveBrokenTable() {
  // Emptied first, so Update returns early from the next frame on and this runs once.
  nextLevelLoader = {};
  ErrorManager::ClientError("Transition cannot build the table", std::to_string(Room));
  MatchManager::CancelMatchEvent();
  if (const auto config = JsonLoader::loadingEngine().FindRoom(Room); config && Room >= FirstSpecialRoom)
    RoomsAssetsManager::Forget(config->NeededBundle);
  EventManager::TriggerEvent(eventNames::Oops);
}

}  // namespace core
