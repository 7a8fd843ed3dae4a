/*
 * Steps a newcomer through the story one tap at a time, with Step as the index into Texts. Page 5
 * borrows the lobby's bonus tray by making it a child of this object, so the tray has to be handed
 * back before the object is destroyed. The daily popup's open and close events, heard from Start
 * on, lower and raise the whole story.
 */
#include "bingo/tutorial/bingo_lobby_tutorial.h"

#include "bingo/lobby/bingo_lobby_background_loader.h"
#include "core/events/event_manager.h"
#include "core/session/player_prefs_names.h"

namespace bingo {
namespace {

// The lobby's tray of free bonuses.
constexpr auto BonusesName = "BingoBonuses";
// The story's own layer, and the one it steps down to while a popup that it opened is up.
constexpr auto OwnLayer = "Tutorial";
constexpr auto BehindPopupsLayer = "Top";
// Max and his pages.
constexpr auto StoryName = "Story";
constexpr double StoryFadeSeconds = 0.25;

std::string Red(std::string_view words) { return fmt::format("<color=\"#c5092e\">{}</color>", words); }

}  // namespace

// LastStep and BonusesStep are indices into this list: with seven entries the last is 6, and entry
// 5 is the one about the bonuses. A page added or removed shifts both.
std::vector<std::string> BingoLobbyTutorial::Pages() {
  return {
      "WOOF WOOF\nI'M " + Red("MAX") + " YOUR LOYAL COMPANION",
      "THE " + Red("WILDO") + " HAS BEEN KIDNAPPED\nBY " + Red("THE EVIL KING OF THE NORTH"),
      "THE KING PLANS TO USE\nTHE WILDO'S SPECIAL POWERS\nTO " + Red("TAKE OVER ALL THE LAND"),
      "TRAVEL THROUGH DESTINATIONS\nAND " + Red("PLAY BINGO") + " TO " + Red("FIND ITEMS") +
          "\nTHAT WILL MAKE YOU STRONGER",
      "BATTLE THE KING OF THE NORTH\nTO " + Red("RESCUE YOUR FRIEND") + "\nAND " + Red("SAVE THE WORLD"),
      "COLLECT " + Red("FREE BONUSES") + "\nIN THE LOBBY",
      "START YOUR JOURNEY IN\n \n ",
  };
}

REGISTER_COMPONENT(BingoLobbyTutorial);

void BingoLobbyTutorial::Declare(Declaration& declare) {
  declare.Field("MockBackground", MockBackground);
  declare.Field("BubbleText", BubbleText);
  declare.Field("FocusedOverlay", FocusedOverlay);
  declare.Field("Step5", Step5);
  declare.Field("Step6", Step6);
  declare.Field("ParisIcon", ParisIcon);
  declare.Operation("Next", this, &BingoLobbyTutorial::Next);
  declare.Operation("Skip", this, &BingoLobbyTutorial::Skip);
  declare.Operation("OpenDailyBonusPopup", this, &BingoLobbyTutorial::OpenDailyBonusPopup);
}

void BingoLobbyTutorial::Start() {
  Texts = Pages();
  BubbleText->SetText(Texts.at(Step));
  BingoLobbyBackgroundLoader::Shared().IsShowArrows = false;
  Bonuses = Find(BonusesName);
  // Read while the tray is still in its usual place; once lifted, its index would count among this
  // object's children instead.
  if (Bonuses) BonusesIndex = Bonuses->SiblingIndex();
  EventManager::StartListening(eventNames::OpenDailyBonusPopup, {this, &BingoLobbyTutorial::StepBehindPopup});
  EventManager::StartListening(eventNames::CloseDailyBonusPopup, {this, &BingoLobbyTutorial::StepForward});
}

void BingoLobbyTutorial::StepBehindPopup() {
  GetNode()->SetSortingLayer(BehindPopupsLayer);
  FadeStory(0);
}

void BingoLobbyTutorial::StepForward() {
  GetNode()->SetSortingLayer(OwnLayer);
  FadeStory(1);
}

// Max would stand half behind the popup, and his hand would point past it at the tray.
void BingoLobbyTutorial::FadeStory(double opacity) {
  const Ref<Node> story = GetNode()->Child(StoryName);
  if (!story) return;
  // A popup closed within the quarter second would otherwise leave two fades pulling the opacity
  // opposite ways.
  KillTweensOf(story);
  story->OpacityTo(opacity, StoryFadeSeconds);
}

void BingoLobbyTutorial::Next() {
  // The bound is checked before Texts.at, which would throw on 7: a tap on page 6 raises Step to 7
  // and ends the story.
  if (++Step > LastStep) return Skip();
  BubbleText->SetText(Texts.at(Step));
  if (Step == BonusesStep) {
    FocusedOverlay->SetActive(false);
    MockBackground->SetActive(false);
    LiftBonuses();
    Step5->SetActive(true);
  } else if (Step == LastStep) {
    PutBonusesBack();
    Step5->SetActive(false);
    Step6->SetActive(true);
    ParisIcon->SetActive(true);
  }
}

void BingoLobbyTutorial::LiftBonuses() {
  if (!Bonuses) return;
  Bonuses->SetParent(GetNode());
  std::vector<Ref<Node>> parts = Bonuses->Descendants();
  parts.push_back(Bonuses);
  for (const Ref<Node>& part : parts) {
    // Parts without a layer are left out, so bonusesLayers_ holds just those that PutBonusesBack
    // has to restore.
    if (part->SortingLayer().empty()) continue;
    bonusesLayers_.emplace_back(part, part->SortingLayer());
    part->SetSortingLayer("");
  }
}

void BingoLobbyTutorial::PutBonusesBack() {
  // Next calls this on page 6 and Skip calls it again; by then the tray is no longer under this
  // object and nothing happens.
  if (!Bonuses || !Bonuses->IsUnder(GetNode())) return;
  Bonuses->SetParent(Find("Canvas"));
  Bonuses->SetSiblingIndex(BonusesIndex);
  for (const auto& [part, layer] : std::exchange(bonusesLayers_, {})) {
    if (part) part->SetSortingLayer(layer);
  }
}

void BingoLobbyTutorial::Skip() {
  if (GetNode()->IsBeingDestroyed()) return;
  BingoLobbyBackgroundLoader::Shared().IsShowArrows = true;
  // A player who skips on page 5 leaves the tray a child of this object, and it would be destroyed
  // along with it.
  PutBonusesBack();
  Preferences::SetInt(PlayerPrefsNames::BingoIsSeenLobbyTutorial, 1);
  EventManager::TriggerEvent(eventNames::TutorialSkip);
  GetNode()->Destroy();
}

void BingoLobbyTutorial::OpenDailyBonusPopup() {
  const Ref<Node> popup = Resources().LoadTemplate("Prefabs/DailyBonus").Create(Find("AdditionalObjects"));
  popup->SetName("DailyBonus");
  popup->SetPosition({});
  // This object listens for the same event, so opening the popup also sends the story to the lower
  // layer.
  EventManager::TriggerEvent(eventNames::OpenDailyBonusPopup);
}

}  // namespace bingo
