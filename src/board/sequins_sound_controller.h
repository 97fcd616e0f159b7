#pragma once
// The click of a sequin as it turns. Two banks of clips: the first for a sequin turning over,
// the second for one that passes the flip zone of the side it already shows. Each bank picks a
// random clip and then stays silent for its own short cooldown, so a stroke over many sequins
// gives a dense but not deafening rustle. Plays through the game's sound player, reached as an
// ISoundEffectPlayer.
#include <memory>
#include <string_view>
#include <vector>

#include "board/sequin_sounds.h"
#include "platform/core/service.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/sound_effect_player.h"

namespace platform {
class AudioClip;
class GameObject;
class Transform;
}  // namespace platform

namespace board {

class SequinsSoundController : public platform::Component, public ISequinSounds {
 public:
  using ClipBank = std::vector<std::shared_ptr<platform::AudioClip>>;

  static inline platform::Ref<SequinsSoundController> Instance;

  // Name prefixes of the two banks in the sound folder ("SequinTurn01", "SequinSame01", ...).
  static constexpr std::string_view kTurnPrefix = "SequinTurn";
  static constexpr std::string_view kSameSidePrefix = "SequinSame";

  bool dntDestroyOnLoad = false;
  float delayTime = 0.1f;    // cooldown of the first bank, seconds
  float delayTime2 = 0.05f;  // cooldown of the second bank, seconds
  bool use1Side = true;
  ClipBank sequinsSounds;   // a sequin turning over
  bool use2Side = true;
  ClipBank sequins2Sounds;  // a sequin entering the flip zone of the side it already shows
  platform::ServiceLink<services::ISoundEffectPlayer> sp;
  float delayTimer = 0.0f;
  float delayTimer2 = 0.0f;
  bool canPlaySound = true;
  bool canPlaySound2 = true;

  // index -1 picks a clip at random; an index outside the bank plays nothing.
  void PlaySequinSound(int soundIndex, float volume) override;
  void PlaySequin2Sound(int soundIndex, float volume) override;

  // Every clip of the "Sounds" folder whose name starts with prefix, sorted by name.
  static ClipBank LoadBank(std::string_view prefix);
  // An object carrying the controller with both banks loaded from the sound folder.
  static SequinsSoundController* Create(platform::Transform* parent = nullptr, bool dontDestroyOnLoad = false);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Plays one clip of bank; false when the bank is closed or nothing could be played.
  bool PlayFromBank(const ClipBank& bank, int soundIndex, float volume);
  services::ISoundEffectPlayer* Player();
  bool duplicate = false;
};

}  // namespace board
