#pragma once
// The game's sound-effect service. It preloads every clip of the "Sounds" folder, plays
// one-shot effects on short-lived child players ("OneShotObject_" + clip name), and plays the
// looping effects: the main loop player (the rustle while fingers stroke the board) and any
// number of named loops on child players ("LoopSoundObject_" + name). Loops may start after a
// delay. Implements the board's loop and one-shot interfaces and registers itself there.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/loop_sound_player.h"
#include "services/sound_effect_player.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace platform

namespace services {

class SoundPlayer : public platform::Component,
                    public ILoopSoundPlayer,
                    public ISoundEffectPlayer {
 public:
  using Clip = std::shared_ptr<platform::AudioClip>;

  static inline platform::Ref<SoundPlayer> Instance;
  static constexpr std::string_view kSoundFolder = "Sounds";
  static constexpr std::string_view kOneShotPrefix = "OneShotObject_";
  static constexpr std::string_view kLoopPrefix = "LoopSoundObject_";

  bool dntDestroyOnLoad = false;
  // When false every one-shot player is destroyed after its clip's length; when true they stay
  // until StopOneShotSound or StopAllOneshots.
  bool manualOneShotsClear = false;
  bool isLoop = false;  // the main loop player is playing
  platform::Ref<platform::AudioSource> oneShotSoundsSource;
  // The main loop player; one is made on a child object when none is configured.
  platform::Ref<platform::AudioSource> loopSoundSource;
  std::vector<platform::Ref<platform::AudioSource>> sources;
  std::unordered_map<std::string, Clip> sounds;  // every clip of the sound folder, by name
  bool isSoundMuted = false;
  float delayedLoopPlay = 0.0f;
  float delayedPlay = 0.0f;
  Clip delayedLoopClip;
  Clip delayedClip;
  bool canStop = false;  // a deferred loop is armed
  std::map<std::string, platform::Ref<platform::GameObject>> oneshotObjectsList;
  std::map<std::string, platform::Ref<platform::GameObject>> loopObjectsList;

  // Plays clip once at volume (0..1) on a new child player.
  void PlaySound(const Clip& clip, float volume) override;
  // Plays clip once after delay seconds (one deferred one-shot at a time; a new one replaces it).
  void PlaySoundDelayed(const Clip& clip, float volume, float delay);
  // Stops and destroys the one-shot player of the clip with that name (if any).
  void StopOneShotSound(const std::string& postfix);
  // Forgets every live one-shot player. They end by their scheduled destruction; with manual
  // clearing (nothing scheduled) they are destroyed here.
  void StopAllOneshots() override;
  // A loop of clip: on the main loop player for an empty postfix (left alone when it plays
  // already), else on the named child player. A non-zero delay defers the start.
  void PlayLoopSound(const Clip& clip, float delay, const std::string& postfix) override;
  // Stops a loop (empty postfix: the main one) and cancels a deferred loop.
  void StopLoopSound(const std::string& postfix) override;
  void MuteSounds(bool flag);
  void SetLoopPitch(float value);
  void SetLoopVolume(float value);

  // The preloaded clip of that name, or null.
  Clip FindClip(std::string_view name) const;

  // An object carrying a sound player with its loop and one-shot players.
  static SoundPlayer* Create(platform::Transform* parent = nullptr, bool dontDestroyOnLoad = false);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The clip checks every play request goes through; false (logged) when it cannot play.
  bool CanPlay(const Clip& clip) const;
  platform::AudioSource* MakePlayer(const std::string& objectName, const Clip& clip, float volume, bool loop);
  void PruneOneShots();
  void StartMainLoop(const Clip& clip);
  void CancelDeferredLoop();

  bool duplicate = false;
  std::string delayedLoopPostfix;
  float delayedVolume = 1.0f;
  bool delayedPlayArmed = false;
};

}  // namespace services
