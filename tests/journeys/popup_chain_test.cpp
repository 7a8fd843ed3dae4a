// The one-time popups with which a lobby opens.
#include "core/events/event_manager.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;

// Each name serves twice: Open() compares it with a component's type name, and Collect() builds
// the button's "op:" name from it.
constexpr auto Invite = "InviteBonus";
constexpr auto Admin = "AdminBonus";
constexpr auto FirstWeek = "FirstWeekDailybonus";

class PopupChain : public Journey, public testing::WithParamInterface<bool> {
 protected:
  // The arrow hangs on the first room of the lobby under test, bingo when the parameter is true.
  // Its absence shows that the chain has not finished.
  std::string Arrow() const { return GetParam() ? "1000/PickCardLeft(Clone)" : "Room1/PickCard(Clone)"; }

  // The chain's popups that exist, each as often as it does.
  static std::vector<Ref<Component>> Open() {
    // Duplicates are kept on purpose: a popup opened twice gives two entries, and the size check
    // in Collect() fails.
    std::vector<Ref<Component>> popups;
    for (const Ref<Node>& node : Find("AdditionalObjects")->Children()) {
      for (const Ref<Component>& component : node->Components()) {
        const std::string_view type = component->TypeName();
        if (type == Invite || type == Admin || type == FirstWeek) popups.push_back(component);
      }
    }
    return popups;
  }

  void Collect(const std::string& popup, const std::string& words) {
    const std::string button = "op:" + popup + ".Collect";
    UntilUsable(button);
    // Gives a second popup, wrongly opened along with this one, time to appear before they are
    // counted.
    Wait(1);
    ASSERT_EQ(Open().size(), 1) << popup;
    EXPECT_TRUE(IsShown("text:" + words)) << words;
    EXPECT_FALSE(Find(Arrow()));
    const Ref<Component> shown = Open().front();
    Tap(button);
    // Waits for this very instance to go, not for the button's name, because two AdminBonus popups
    // follow each other and share that name.
    Until([&] { return !shown; }, popup + " to close");
  }
};

INSTANTIATE_TEST_SUITE_P(, PopupChain, testing::Bool(),
                         [](const auto& isBingo) { return isBingo.param ? "Bingo" : "Cards"; });

TEST_P(PopupChain, ShowsEveryPopupOnceAndInOrder) {
  (GetParam() ? StartInBingoLobby : StartInLobby)(*this, {});
  Services().Grant(PlayerStats::Id(), "invite", "7000");
  Services().Grant(PlayerStats::Id(), "admin", "9000");
  Services().ChangeAccount(PlayerStats::Id(),
                           [](server::Account& account) { account.rooms[1].gamesPlayed = 0; });
  // Nobody is really in the first week and long absent at once.
  Network().Script("userLogin", server::Fault::EditJson([](Json& reply) {
                     reply.Set("returningUserBonus",
                               Json::Parse(R"({"bonus": 8000, "title": "WELCOME BACK!", "subtitle": ""})"));
                   }));
  // The account, the grants and the scripted reply must all be in place before the restart, whose
  // login brings them to the game. 86,400 seconds are one day.
  Skip(86'400);
  Restart();

  Collect(Invite, "7,000");
  // The returning player's bonus and the admin's grant use the same popup type, so only their
  // words prove the order.
  Collect(Admin, "WELCOME BACK!");
  Collect(Admin, "9,000");
  Collect(FirstWeek, "$15K");
  UntilShown(Arrow());
  SettleInLobby(*this);
  Snap(Scene() + "-arrow");
  EXPECT_EQ(TextOf("TB_Score"), WithThousands(Services().FindAccount(PlayerStats::Id())->balance));

  // Counted before the closing events are fired again by hand. A step still listening would add
  // another child, such as a second arrow, to the room.
  const int onTheRoom = Find(Arrow())->Parent()->ChildCount();
  for (const char* event : {eventNames::InviteBonusClosed, eventNames::AdminBonusClosed,
                            eventNames::FirstWeekDailyBonusCollected}) {
    EventManager::TriggerEvent(event);
  }
  EXPECT_EQ(Find(Arrow())->Parent()->ChildCount(), onTheRoom) << "a step ran again";

  Services().Grant(PlayerStats::Id(), "tutorials");
  Grant("level", "2");
  UntilScene(GetParam() ? "BingoLobby" : "MainMenu");
  // Absence would pass at once, so a popup that should not come gets a second to show itself.
  Wait(1);
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Find(Arrow()));
}

// Each popup's next step is chosen as it opens, so a grant that comes while it shows waits for the next
// visit.
TEST_P(PopupChain, AnAdminBonusThatComesDuringTheInvitePopupWaitsForTheNextLobby) {
  (GetParam() ? StartInBingoLobby : StartInLobby)(*this, {});
  Services().Grant(PlayerStats::Id(), "invite", "7000");
  Restart();
  UntilUsable("op:InviteBonus.Collect");
  // Set only once the invite popup is usable, since its next step is chosen by then. Set earlier,
  // the bonus would join this chain. It must still be there at the end, unshown and not used up.
  PlayerStats::Current().AdminBonus = AdminBonusModel{.BonusAmount = 0, .TitleText = "A GIFT FOR YOU!"};
  Collect(Invite, "7,000");
  Wait(2);
  EXPECT_TRUE(Open().empty());
  EXPECT_TRUE(PlayerStats::Current().AdminBonus.has_value());
}

}  // namespace
}  // namespace support
