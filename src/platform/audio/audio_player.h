// Plays sounds and music. Without an audio device it keeps time in silence.
#pragma once

#include "platform/scene/component.h"

namespace platform {

// Falls silent with its node.
class AudioPlayer : public Component {
 public:
  void Declare(Declaration& declare) override;

  const AudioClip& Clip() const;
  void SetClip(AudioClip clip);
  void SetLooping(bool looping);
  double Volume() const;
  void SetVolume(double volume);
  Tween VolumeTo(double volume, double seconds);

  // Its clip, from the beginning.
  void Play();
  // On top of whatever it is playing.
  void PlayOnce(const AudioClip& clip, double volume = 1);
  void Stop();
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

  bool IsLooping() const;
  bool IsMuted() const;

 private:
  AudioClip clip_;
  double volume_ = 1;
  bool isLooping_ = false;
  bool isMuted_ = false;
  bool playsOnEnable_ = false;
};

// Plays to its end whatever becomes of the scene.
void PlaySound(const AudioClip& clip, double volume = 1);

double MasterVolume();
void SetMasterVolume(double volume);

}  // namespace platform
