/*
 * Turns a component's calls into voices of the audio system, which does the playing. Only the main
 * clip's voice id is kept here; one-shots are reached through their owner, which is why stopping
 * and pausing go by source while time and playing state go by id.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

// The voice id is left out on purpose: a copied id would let the copy stop or seek the original's
// sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
  // The old voice stops before the clip is checked, so Play without a clip still silences the
  // previous sound.
  if (voice) AudioSystem::StopVoice(voice);
  voice = 0;
  if (!clip) {
    Log::Warning("AudioSource on '" + (gameObject ? gameObject->name : std::string("?")) +
                 "': Play without a clip");
    return;
  }
  // The id stays 0 when the clip holds no samples.
  voice = AudioSystem::StartVoice(this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + (gameObject ? gameObject->name : std::string("?")) +
                 "': PlayOneShot without a clip");
    return;
  }
  AudioSystem::StartVoice(this, std::move(oneShot), true, volumeScale);
}

void AudioSource::Stop() {
  AudioSystem::StopVoices(this);
  voice = 0;
}

void AudioSource::Pause() { AudioSystem::PauseVoices(this, true); }
void AudioSource::UnPause() { AudioSystem::PauseVoices(this, false); }

bool AudioSource::IsPlaying() const {
  return AudioSystem::IsVoicePlaying(voice) && !AudioSystem::IsVoicePaused(voice);
}

float AudioSource::PlaybackTime() const { return AudioSystem::VoiceTime(voice); }
void AudioSource::SetPlaybackTime(float seconds) { AudioSystem::SetVoiceTime(voice, seconds); }

void AudioSource::OnEnable() {
  // Testing the clip here keeps a source without one from logging a warning each time it is
  // enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
