// What the hints of the card table and the Bingo table share: the switch, the delays, the hand and the
// bubble.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace cards {

// Seconds; the more experienced the player, the longer.
struct SuggestionDelays {
  static SuggestionDelays ForLevel(int level);

  double TimeUntilShowFirstSuggestion = 0;
  double TimeUntilShowSecondSuggestion = 0;
  double TimeUntilShowSecondBubble = 0;
};

class SuggestionBase : public Component {
 public:
  // Declares the fields below and the operation "ToggleSuggestions".
  void Declare(Declaration& declare) override;
  // Reads the switch and the delays, and listens to the drags, the turn timer and the game's end.
  void Start() override;

  void ToggleSuggestions();
  virtual void HideSuggestion() = 0;

  Ref<Image> SuggestionMark;
  // Off, on.
  std::vector<Sprite> MarkImages;
  Ref<Node> HandImage;
  Ref<Node> TextBubble;
  Ref<Node> HighlightContainer;
  bool IsCounting = true;

 protected:
  // The pointing hand's way from `startPos` to the advised place.
  virtual Routine StartSuggestionAnimation() = 0;
  // A dragged thing went back to where it was.
  virtual void EnableSuggestion() { IsStopSuggestion = false; }
  virtual void PlayerFinishedDragging(const EventPayload& payload) = 0;

  // Starts the turn's clock again.
  void PlayerTimerStart();
  // Moves the clock on by a frame; true when the first delay is over and it is the player's turn.
  bool CountFrame();
  bool IsRepeatDue() const;
  // The hand while suggestions are on, else the bubble.
  void MakeSuggestion();
  // Puts the hand at `startPos` and fades it in.
  void ShowHand();
  void FadeHandOut(double seconds);

  // The origin until a suggestion has been received.
  Vec2 startPos;
  double TimeSinceTurnStarted = 0;
  bool IsSeenFirstSuggestion = false;
  bool IsStopSuggestion = false;
  bool IsSuggestionsOn = true;

 private:
  void ShowSwitch();
  void GameEnded();
  Routine ShowBubble();

  SuggestionDelays delays_;
};

}  // namespace cards
