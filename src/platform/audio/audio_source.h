#pragma once
// Plays clips on an object: one main clip (Play, loop, pause) and any number of one-shots on
// top. Volume, pitch, mute and loop may change while sounds play; they apply within a frame.
// Pitch is the playback rate (2 = an octave up, twice as fast); it is clamped to 0..4. Sounds
// stop when the source is disabled or destroyed. The game is 2D: there is no spatial sound.
#include <memory>

#include "platform/core/component.h"

namespace platform {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy is silent until played

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays clip whenever the source becomes enabled

  // Starts clip from the beginning (restarting it if it plays); one-shots go on.
  void Play();
  // Plays a clip once over whatever plays, at volume x volumeScale, with this source's pitch.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The main clip is playing (not paused, not ended).
  bool IsPlaying() const;
  // Position in the main clip, seconds; 0 when nothing plays.
  float PlaybackTime() const;
  void SetPlaybackTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice = 0;  // the main clip's voice, 0 for none
};

}  // namespace platform
