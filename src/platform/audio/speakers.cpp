/*
 * Makes the SDL_mixer device match the list of sounding voices each time Follow is called. The
 * newest long clip of a player is streamed as music, and other voices are decoded whole and put on
 * channels. Voices are matched by id, which tells new ones from those already begun and shows
 * which channels to halt. If the device cannot be opened there is no mixer, and following does
 * nothing.
 */
#include "platform/audio/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>

#include "platform/assets/asset_data.h"
#include "platform/audio/voices.h"
#include "platform/run/engine_log.h"

namespace platform {
namespace {

constexpr int ChannelCount = 32;
// Clips longer than this are decoded as they play when they can be: decoding one whole would cost many
// frames.
constexpr double LongClipSeconds = 8;
// A short file can unpack to any length, so what is decoded whole is bounded.
constexpr double LongestDecodedSeconds = 120;

// The music reads from `bytes` as it plays, without a copy. Members are destroyed in reverse
// order, so the music is freed before its bytes.
struct OpenMusic {
  std::string bytes;
  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
};

// The sound libraries print a page of complaints for a device that is simply not there.
class MutedStandardError {
 public:
  // Points standard error at /dev/null and keeps a duplicate to restore. If either step fails,
  // saved_ stays -1 and the destructor leaves the stream alone.
  MutedStandardError() {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ~MutedStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  MutedStandardError(const MutedStandardError&) = delete;

 private:
  int saved_ = -1;
};

// Does not copy: the string must stay alive and unchanged for as long as the reader is used.
SDL_RWops* Reader(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Null for a damaged clip, which stays silent.
std::unique_ptr<OpenMusic> Open(const AudioClip& clip) {
  auto opened = std::make_unique<OpenMusic>();
  try {
    opened->bytes = clip.Shared()->read();
    // The final 1 hands the reader to the library, which closes it. Data that does not start with
    // "RIFF" is taken for Ogg.
    opened->music.reset(
        Mix_LoadMUSType_RW(Reader(opened->bytes), opened->bytes.starts_with("RIFF") ? MUS_WAV : MUS_OGG, 1));
    if (!opened->music) throw std::runtime_error(Mix_GetError());
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The sound \"{}\" cannot be played: {}", clip.Name(), error.what()));
    return nullptr;
  }
  return opened;
}

Mix_Chunk* Decoded(const AudioClip& clip) {
  // The samples are kept with the clip's shared data, so later voices of that clip reuse them.
  std::shared_ptr<void>& decoded = clip.Shared()->decoded;
  if (!decoded) {
    const auto opened = Open(clip);
    // Opening it as music tells the duration before the whole is unpacked.
    if (!opened || Mix_MusicDuration(opened->music.get()) > LongestDecodedSeconds) return nullptr;
    decoded = std::shared_ptr<Mix_Chunk>(Mix_LoadWAV_RW(Reader(opened->bytes), 1), Mix_FreeChunk);
  }
  return static_cast<Mix_Chunk*>(decoded.get());
}

// Scales 0 to 1 onto the mixer's range of 0 to 128, so 0.5 gives 64.
int Level(const Voice& voice) { return static_cast<int>(std::lround(voice.Loudness() * MIX_MAX_VOLUME)); }
bool IsMusic(const Voice& voice) {
  return voice.kind == Voice::Kind::PlayersClip && voice.clip.Seconds() > LongClipSeconds;
}

}  // namespace

class Speakers::Mixer {
 public:
  Mixer() { Mix_AllocateChannels(ChannelCount); }

  ~Mixer() {
    // Playback stops before anything is freed. The stream is reset by hand because, left to the
    // member's own destruction, it would go only after the audio is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    stream_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Follow(const std::vector<Voice>& voices) {
    // Channels are followed before new voices start, so those of ended voices are free to be
    // taken.
    FollowMusic(voices);
    for (int channel = 0; channel < ChannelCount; ++channel) FollowChannel(channel, voices);
    for (const Voice& voice : voices) {
      // Ids rise, so each voice is tried once: after 4, the list 3, 5, 6 starts 5 and 6. One that
      // finds no free channel is not tried again.
      if (voice.id > lastSeenId_ && !IsMusic(voice)) StartOnChannel(voice);
      lastSeenId_ = std::max(lastSeenId_, voice.id);
    }
  }

 private:
  // There is one stream, and the newest music has it.
  void FollowMusic(const std::vector<Voice>& voices) {
    const auto newest = std::find_if(voices.rbegin(), voices.rend(), IsMusic);
    // Voice ids begin at 1, so 0 can mean no music.
    const uint64_t wanted = newest == voices.rend() ? 0 : newest->id;
    if (wanted != 0) Mix_VolumeMusic(Level(*newest));
    // The id is stored even if opening then fails, so a damaged clip is not reopened at every
    // call. When newer music ends, older music that still sounds is opened again from its
    // beginning.
    if (std::exchange(streamedId_, wanted) == wanted) return;
    Mix_HaltMusic();
    stream_ = wanted != 0 ? Open(newest->clip) : nullptr;
    if (stream_) Mix_PlayMusic(stream_->music.get(), newest->IsLooping() ? -1 : 0);
  }

  void FollowChannel(int channel, const std::vector<Voice>& voices) {
    Voice& playing = channels_.at(channel);
    if (!playing.clip) return;
    const auto voice = std::ranges::find(voices, playing.id, &Voice::id);
    if (voice == voices.end()) {
      // Halted before the entry is cleared, since that entry may be the last holder of the samples
      // being played.
      Mix_HaltChannel(channel);
      playing = {};
      return;
    }
    Mix_Volume(channel, Level(*voice));
    // It was told to loop after it had begun.
    if (voice->IsLooping() && !Mix_Playing(channel)) Mix_PlayChannel(channel, Decoded(voice->clip), -1);
  }

  void StartOnChannel(const Voice& voice) {
    // An entry without a clip marks a free channel.
    const auto free = std::ranges::find_if(channels_, [](const Voice& playing) { return !playing.clip; });
    Mix_Chunk* chunk = free == channels_.end() ? nullptr : Decoded(voice.clip);
    if (!chunk) return;
    *free = voice;
    const auto channel = static_cast<int>(free - channels_.begin());
    Mix_Volume(channel, Level(voice));
    Mix_PlayChannel(channel, chunk, voice.IsLooping() ? -1 : 0);
  }

  // Each holds its clip, and so the samples that the device is reading.
  std::array<Voice, ChannelCount> channels_;
  uint64_t lastSeenId_ = 0;
  uint64_t streamedId_ = 0;
  std::unique_ptr<OpenMusic> stream_;
};

Speakers::Speakers() {
  // Lasts to the end of the constructor, so it covers both attempts below.
  const MutedStandardError muted;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
    mixer_ = std::make_unique<Mixer>();
  } else {
    // Without a Mixer, whose destructor would do this, the subsystem has to be closed here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Speakers::~Speakers() = default;

void Speakers::Follow() {
  if (mixer_) mixer_->Follow(Voices::Current().Sounding());
}

}  // namespace platform
