/*
 * Start and the declared "Play" operation both go through Play, so the mute check covers both.
 */
#include "core/sound/audio.h"

#include "core/session/player_prefs_names.h"
#include "platform/audio/audio_player.h"

namespace core {

REGISTER_COMPONENT(Audio);

void Audio::Declare(Declaration& declare) {
  declare.Field("IsPlayOnAwake", IsPlayOnAwake);
  declare.Operation("Play", this, &Audio::Play);
}

void Audio::Start() {
  if (IsPlayOnAwake) Play();
}

void Audio::Play() {
  // The key's presence alone mutes; its value is not read.
  if (!Preferences::Has(PlayerPrefsNames::IsMuteSound)) Get<AudioPlayer>()->Play();
}

}  // namespace core
