// The lobbies' menu and its pages, the promotions' badges, invites and the leaderboard.
#include "core/config/service_settings.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "drive/bingo_steps.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using server::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Walks through the lobby menu, its pages, invites, promotions and the leaderboard, in the card
// lobby alone or in both lobbies. The fixture's constructor already brings the client to a settled
// lobby, and the parameterised one then moves on to Bingo when its parameter is true. Tests change
// the account through Services(), script replies through Network() and move time with Skip; Reload
// starts a new run where the client has to load the changed data or prove what it saved.
constexpr auto FriendsButton = "op:LobbyAdditionalObjectsLoader.OpenFriends";
constexpr auto LeaderboardPath = "data/leaderboard";

class Menus : public Journey {
 protected:
  Menus() { StartInLobby(*this); }

  // Depends on an entry's button being called B_Menu plus the entry, so "Help" taps B_MenuHelp and
  // its picture is saved as menu-help. A misspelt entry fails at the second tap.
  void OpenEntry(const std::string& entry) {
    TapWhenUsable("B_Menu");
    TapWhenUsable("B_Menu" + entry);
    Wait(0.5);
    Snap("menu-" + ToLower(entry));
  }

  // A page's node carries the "(Clone)" suffix, so "About" looks for About(Clone)/B_Close. Waiting
  // until the page is gone lets the next OpenEntry start from a lobby that nothing covers.
  void ClosePage(const std::string& page) {
    TapWhenUsable(page + "(Clone)/B_Close");
    UntilGone(page + "(Clone)");
  }

  void Reload() {
    Restart();
    SettleInLobby(*this);
  }

  // Returns the link that the tap opens.
  std::string Invite(int channel) {
    // Counted before the tap, because the list also holds links from earlier taps. Only growth
    // proves that this tap opened one, and then the last entry is the new one.
    const size_t opened = Device::OpenedLinks().size();
    TapWhenUsable(fmt::format("op:Friends.Invite({})", channel));
    Until([&] { return Device::OpenedLinks().size() > opened; }, "a link to open", 5);
    return Device::OpenedLinks().back();
  }
};

class MenusOfEachLobby : public Menus, public testing::WithParamInterface<bool> {
 protected:
  MenusOfEachLobby() {
    // The base constructor has finished by now, so the switch starts from a settled card lobby.
    if (GetParam()) SwitchToBingo(*this);
  }
};

INSTANTIATE_TEST_SUITE_P(, MenusOfEachLobby, testing::Bool(),
                         [](const auto& isBingo) { return isBingo.param ? "Bingo" : "Cards"; });

TEST_P(MenusOfEachLobby, EveryPageOpensLinksAndCloses) {
  Tap("B_Menu");
  Wait(0.5);
  Snap(Scene() + "-menu");
  Tap("B_CloseMenu");
  EXPECT_FALSE(IsShown("B_MenuHelp"));

  OpenEntry("Help");
  Tap("B_Questions");
  Tap("op:Help.ShowHandRanks");
  Wait(0.5);
  Snap("menu-hands");
  EXPECT_TRUE(IsShown("text:ROYAL FLUSH"));
  ClosePage("HandRankings");
  OpenEntry("Help");
  Tap("op:Help.ShowBingoHowToPlay");
  TapWhenUsable("op:Paging.Close");
  UntilGone("op:Paging.Close");

  OpenEntry("About");
  EXPECT_TRUE(IsShown("text:" + PlayerStats::Id()));
  EXPECT_EQ(TextOf("VersionText"), "Version " + Build().versionName);
  Tap("B_Privacy");
  ClosePage("About");

  OpenEntry("Support");
  Tap("op:ContactSupport.OpenSupport");
  ClosePage("ContactSupport");
  // This entry opens its link straight from the menu, so there is no page to close afterwards.
  OpenEntry("RateUs");

  const ServiceSettings& links = ServiceSettings::Current();
  // The whole list is compared in order, so the hand ranks and the Bingo instructions must not
  // have opened a link either.
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre(links.websiteUrl + "faq", links.websiteUrl + "privacy",
                                                 links.supportUrl, links.storePageUrl));
}

TEST_F(Menus, TheIdsPictureStaysInTheDataFolderWhateverTheIdHolds) {
  OpenEntry("About");
  const std::string id = PlayerStats::Id();
  const TemporaryFolder elsewhere;
  const std::string ending = "_" + Build().versionName + ".png";
  const FilePath absolute = elsewhere.Path() / "id";
  // The id is tried as it is, as an absolute path and as a relative path that climbs out of the
  // data folder. The expected file name is percent-encoded, which turns the slashes into %2F and
  // keeps the id a single name inside the folder.
  for (const std::string& given : {id, absolute.string(), relative(absolute, DataFolder()).string()}) {
    PlayerStats::SetId(given);
    Tap("op:About.CopyUserId");
    EXPECT_TRUE(FileSize(DataFolder() / (PercentEncode(given) + ending))) << given;
  }
  // Both path-like ids pointed into this folder, so a single file here would mean that one was
  // followed as a path.
  EXPECT_TRUE(is_empty(elsewhere.Path()));
}

TEST_F(Menus, ProfileSoundAndNotificationChoicesOutlastARestart) {
  OpenEntry("Settings");
  Tap("op:LobbySettings.ToggleSound");
  Tap("op:LobbySettings.ToggleNotifications");
  EXPECT_EQ(MasterVolume(), 0);
  ClosePage("Settings");

  ASSERT_FALSE(Pref(PlayerPrefsNames::UtcCreateTime).IsNull());
  const std::string created = Pref(PlayerPrefsNames::UtcCreateTime).AsString();
  // Two minutes pass before the rename, so a creation time written anew by the rename or the
  // restart would differ from the one kept above.
  Skip(120);
  OpenEntry("Profile");
  TapWhenUsable("NameInputField");
  Type("Countess");
  Tap("op:UserPopup.GuestLogin");
  UntilGone("NameInputField");
  Reload();
  EXPECT_EQ(PlayerStats::Name(), "Countess");
  EXPECT_EQ(Pref(PlayerPrefsNames::UtcCreateTime).AsString(), created);

  OpenEntry("Settings");
  EXPECT_TRUE(IsShown("SoundOff") && IsShown("NotificationsOff"));
  // Both halves are needed: showing the right icon is not enough if the other one stays visible
  // with it.
  EXPECT_TRUE(IsShown("SoundOffIcon") && !IsShown("SoundIcon")) << "the speaker does not show the sound off";
  Tap("op:LobbySettings.ToggleSound");
  Tap("op:LobbySettings.ToggleNotifications");
  EXPECT_TRUE(IsShown("SoundOn") && IsShown("NotificationsOn"));
  EXPECT_TRUE(IsShown("SoundIcon") && !IsShown("SoundOffIcon"));
  EXPECT_EQ(MasterVolume(), 1);
  // Turning the sound back on removes the preference instead of storing a value for "not muted".
  EXPECT_TRUE(Pref(PlayerPrefsNames::IsMuteSound).IsNull());
}

TEST_P(MenusOfEachLobby, ALogoutLeavesANewPlayerAndASignInFindsTheOldOne) {
  // Serves both the settings page and the login scene, which lead to the same sheet. Typing the
  // same name both times is what lets the second sign-in find the first one's account.
  const auto signIn = [this](const std::string& button) {
    TapWhenUsable(button);
    TapWhenUsable("NameField");
    Type("Ada Lovelace");
    Tap("op:SdkSheet.Accept");
  };
  const std::string id = PlayerStats::Id();
  const std::string lobby = Scene();
  OpenEntry("Settings");
  EXPECT_FALSE(IsShown("op:LobbySettings.UserLogout"));
  signIn("op:LobbySettings.UserLogin");
  // The old lobby has to be seen leaving first, or settling could be satisfied by the lobby that
  // the sign-in is about to replace.
  UntilGone("B_Menu");
  SettleInLobby(*this);

  OpenEntry("Settings");
  Snap("menu-signed-in");
  EXPECT_FALSE(IsShown("op:LobbySettings.UserLogin"));
  EXPECT_EQ(TextOf("PlayerFbName"), PlayerStats::Name());
  EXPECT_EQ(Find<Image>("AvatarSettings")->GetSprite(), PlayerStats::Avatar());
  // Planted so that the logout has an invite code to clear; otherwise the null check below could
  // pass without it doing anything.
  Preferences::SetString(PlayerPrefsNames::InviteCode, "hers");
  Tap("op:LobbySettings.UserLogout");

  UntilScene(GetParam() ? "LoginBingo" : "Login");
  EXPECT_NE(PlayerStats::Id(), id);
  EXPECT_THAT(PlayerStats::FacebookId(), IsEmpty());
  EXPECT_TRUE(Pref(PlayerPrefsNames::InviteCode).IsNull());
  EXPECT_TRUE(Pref(PlayerPrefsNames::FacebookToken).IsNull());

  signIn("op:FBScript.FBLogin");
  TapWhenUsable("op:UserPopup.GuestLogin");
  UntilScene(lobby);
  // The id was read while the player was still a guest, so this also shows that signing in kept
  // the guest's account.
  EXPECT_EQ(PlayerStats::Id(), id);
  SettleInLobby(*this);
  ExpectBalanceAgreed();
}

TEST_P(MenusOfEachLobby, PromotionsShowTheirBadgesUntilTheyExpire) {
  EXPECT_FALSE(IsShown("XpPromotion"));
  Services().Grant(PlayerStats::Id(), "promotion", "xp");
  // The double XP is granted an hour before the other two. After 23 more hours it is 24 hours old
  // and over, while the others, at 23 hours, still run until the next hour passes.
  Skip(3600);
  for (const char* type : {"hourly", "daily"}) Services().Grant(PlayerStats::Id(), "promotion", type);
  Reload();
  Snap(Scene() + "-promotions");
  EXPECT_EQ(TextOf("XpPromotionText"), "DOUBLE XP");
  EXPECT_EQ(TextOf("HourlyPromotionText"), "x2 HOURLY BONUS");
  EXPECT_EQ(TextOf("DailyPromotionText"), "x2 DAILY BONUS");
  const Ref<Image> bar = Find<Image>("LevelProgressBar");
  EXPECT_EQ(bar->GetColor(), Color(1, 1, 0));

  Skip(23 * 3600);
  // The badge has to go by itself, within about three seconds and without a reload.
  UntilGone("XpPromotion", 3.1);
  EXPECT_EQ(bar->GetColor(), White);
  EXPECT_TRUE(IsShown("HourlyPromotion"));
  Skip(3600);
  UntilGone("HourlyPromotion", 3.1);
  EXPECT_FALSE(IsShown("DailyPromotion"));
  EXPECT_THAT(PlayerStats::Current().Promotions, IsEmpty());
}

TEST_F(Menus, EachInviteChannelGetsItsLinkWithTheCodeEncoded) {
  // The scripted replies are used in order: the first tap gets "null" for a code and must open
  // nothing, and the second gets a code whose characters need encoding.
  Network().Script("createInvite", Fault::Answer(200, "null"));
  Network().Script("createInvite", Fault::Answer(200, "a&b #c"));
  Tap(FriendsButton);
  TapWhenUsable("op:Friends.Invite(1)");
  UntilGone("Loader(Clone)");
  EXPECT_THAT(Device::OpenedLinks(), IsEmpty());

  const std::string link = "http://stand-in.invalid/invite?i=a%26b%20%23c";
  const std::string words = "Come play Bingo with me at Kestrune!|It's so much fun and also FREE to play!";
  // The bar marks the line breaks, which differ by channel: mail takes a carriage return and a
  // line feed, the messengers a line feed.
  const auto message = [&](const char* lineBreak) {
    return ReplaceAll("Hey! " + words + "|", "|", lineBreak);
  };
  EXPECT_EQ(Invite(1), "mailto:?subject=" + PercentEncode("You'll LOVE playing Kestrune Bingo & Card Game") +
                           "&body=" + PercentEncode(message("\r\n") + link));
  EXPECT_EQ(PercentDecode(Invite(2)), "https://api.whatsapp.com/send?text=" + message("\n") + link);
  EXPECT_EQ(Invite(4), "sms:?body=" + PercentEncode(message("\n") + link));
  EXPECT_EQ(Invite(5), "https://twitter.com/intent/tweet?text=" + ReplaceAll(words, "|", "%0A") +
                           "&url=" + PercentEncode(link));
  Tap("op:Friends.Invite(6)");
  EXPECT_EQ(Device::ClipboardText(), link);
  // One request for the rejected reply and one for the good code; the later channels reuse that
  // code.
  EXPECT_THAT(Network().RequestsTo("createInvite"), SizeIs(2));
  ExpectBalanceAgreed();
}

TEST_P(MenusOfEachLobby, ACopiedInviteThatIsOpenedBringsItsBonus) {
  Tap(FriendsButton);
  TapWhenUsable("op:Friends.ClosePopup");
  // Opened again while the first is still leaving, whose end unloads their bundle.
  TapWhenUsable(FriendsButton);
  Wait(2);
  Tap("op:Friends.Invite(6)");
  UntilShown("CopyTooltip");
  Wait(0.5);
  Snap("friends");

  const std::string link = Device::ClipboardText();
  // Cutting at the last slash leaves the path and query, such as /invite?i=code, which the server
  // handles as if a friend had opened the link.
  Services().Handle(server::Request::For(link.substr(link.rfind('/'))), [](const server::Reply&) {});
  Restart();
  UntilUsable("op:InviteBonus.Collect");
  EXPECT_TRUE(IsShown("text:10,000"));
  // Held back from the top bar until it is collected.
  EXPECT_EQ(TextOf("TB_Score"), WithThousands(PlayerStats::Current().Balance - 10'000));
  Tap("op:InviteBonus.Collect");
  SettleInLobby(*this);
  ExpectBalanceAgreed();
}

TEST_F(Menus, TheLeaderboardShowsTheWinnersAndRefreshesEveryFifteenMinutes) {
  // 12,500 puts the player ahead of the added rows with 9,000 and 70, and also exercises the
  // shortened form $12.5K.
  Services().ChangeAccount(PlayerStats::Id(), [](server::Account& account) { account.winnings = 12'500; });
  Network().Script(LeaderboardPath, Fault::Answer(200, R"({"other": []})"));
  Network().Script(LeaderboardPath, Fault::EditJson([](Json& reply) {
                     Json leaders = reply["val"];
                     leaders.Add(Json::Parse(R"({"name": "Grace", "sum": 9000, "image": "100200300"})"));
                     leaders.Add(Json::Parse(R"({"name": "<b>Al", "sum": 70, "image": 6, "isMale": true})"));
                     reply.Set("val", leaders);
                   }));
  // Requests are cleared before the reload, so the result counts just the leaderboard fetches of
  // that one visit.
  const auto requestsOfAVisit = [this] {
    Network().ClearRequests();
    Reload();
    Wait(1);
    return Network().RequestsTo(LeaderboardPath).size();
  };
  EXPECT_EQ(requestsOfAVisit(), 0);
  Tap("op:LobbyMenu.OpenPopup(Leaderboard)");
  Wait(0.5);
  EXPECT_TRUE(IsShown("NoLeaders"));
  EXPECT_FALSE(IsShown("Rankings/1"));
  ClosePage("Leaderboard");
  Skip(15 * 60);
  EXPECT_EQ(requestsOfAVisit(), 1);
  // The first visit after the quarter of an hour received the reply without "val", which must not
  // restart the interval. This visit gets the edited reply, and the next one stays quiet.
  EXPECT_EQ(requestsOfAVisit(), 1) << "a bad reply is no refresh";
  EXPECT_EQ(requestsOfAVisit(), 0);

  Tap("op:LobbyMenu.OpenPopup(Leaderboard)");
  Wait(0.5);
  Snap("leaderboard");
  const auto picture = [](int row) {
    return Find("Rankings")->Child<Image>(fmt::format("{}/AvatarMask/Avatar", row))->GetSprite();
  };
  EXPECT_EQ(TextOf("Rankings/1/Name"), PlayerStats::Name());
  EXPECT_EQ(TextOf("Rankings/1/Winnings"), "$12.5K");
  EXPECT_EQ(picture(1).Name(), PlayerStats::Avatar().Name());
  EXPECT_NE(picture(2), picture(4));
  EXPECT_EQ(picture(3).Name(), "ManAvatar (6)");
  // The tag has to appear as typed instead of being taken as formatting.
  EXPECT_EQ(TextOf("Rankings/3/Name"), "<b>Al");
  EXPECT_EQ(Find("Rankings")->Child<Text>("4/Winnings")->GetText(), "");
  EXPECT_FALSE(IsShown("Rankings/4")) << "a place that nobody holds";
  EXPECT_FALSE(IsShown("NoLeaders"));
  ClosePage("Leaderboard");
}

}  // namespace
}  // namespace support
