#pragma once
// The sound output. Opens the mixer (44.1 kHz stereo); when no device can be opened it falls
// back to SDL's dummy driver with one warning line, and if even that fails the game runs
// silently. Every voice is mixed by our own resampler on a mixer channel (so pitch can change
// while a loop plays) and also followed on the engine's unscaled clock, which decides when a
// sound has ended: headless runs that step the clock see sounds end on time.
//
// The app loop calls Install once per engine (it initialises the output if needed) and
// SetPaused when the window loses or regains focus.
#include <memory>
#include <string>

namespace platform {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem {
 public:
  // Runs after input at the frame start.
  static constexpr int kHookOrder = -900;

  // Opens the output (once) and registers the clip loader (.wav, .ogg) with Resources. Returns
  // false when no output at all could be opened (sounds then play silently). Headless runs pass
  // dummyDriver to go straight to the silent driver, whatever sound card the machine has.
  static bool Initialize(bool dummyDriver = false);
  // Stops every sound and closes the output.
  static void Shutdown();
  // Initialises (on the real driver) if needed, stops the sounds of a previous engine and follows engine's frames.
  static void Install(Engine& engine);
  // Advances every voice by dt seconds of unscaled time (the installed hook calls it).
  static void Update(float dt);

  // Holds every sound where it is (window focus lost), or lets them go on.
  static void SetPaused(bool paused);
  static bool IsPaused();

  static bool IsOpen();               // an output device (real or dummy) is open
  static bool UsingFallback();        // the dummy driver replaced the wanted one
  static std::string DriverName();    // "" when closed
  static int ActiveVoiceCount();
  // Output frames our voices have rendered since the output opened (the audio thread counts).
  static long long RenderedFrames();

 private:
  friend class AudioSource;
  static int StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                        float volumeScale);
  static void StopVoice(int voice);
  static void StopVoices(const AudioSource* owner);
  static void PauseVoices(const AudioSource* owner, bool paused);
  static bool IsVoicePlaying(int voice);  // true also while paused
  static bool IsVoicePaused(int voice);
  static bool HasVoices(const AudioSource* owner, bool oneShots);
  static float VoiceTime(int voice);
  static void SetVoiceTime(int voice, float seconds);
  static void StopAll();
};

}  // namespace platform
