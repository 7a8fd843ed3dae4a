/*
 * Decides at creation whether the intro is due, then waits for the event, plays the clip and
 * removes its node.
 */
#include "cards/roundend/intro_sound.h"

#include "core/events/event_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/sound/audio.h"
#include "platform/audio/audio_player.h"

namespace cards {

REGISTER_COMPONENT(IntroSound);

// Before any Start, since the table removes the play-again mark in its own.
void IntroSound::OnCreate() {
  if (Preferences::GetInt(PlayerPrefsNames::RoundNumber) != 1 ||
      Preferences::Has(PlayerPrefsNames::IsPlayAgain)) {
    // Destroyed without ever listening, so later rounds and repeated games stay silent.
    GetNode()->Destroy();
  } else {
    EventManager::StartListening(eventNames::FinishedHidingOpennigPopup, {this, &IntroSound::Play});
  }
}

void IntroSound::Play() {
  Get<Audio>()->Play();
  Run(DestroyWhenSilent());
}

// Looks once a second, so the node may outlast the clip by about that long.
Routine IntroSound::DestroyWhenSilent() {
  while (Get<AudioPlayer>()->IsPlaying()) co_await Seconds(1);
  GetNode()->Destroy();
}

}  // namespace cards
