#include "board/sequins_sound_controller.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/store/random.h"

namespace board {

using services::ISoundEffectPlayer;

void SequinsSoundController::Awake() {
  // The copy that came along from an earlier scene keeps playing.
  if (!platform::ClaimKeptInstance(Instance, this, dntDestroyOnLoad)) {
    duplicate = true;
    return;
  }
  ISequinSounds::current.Set(this, this);
}

void SequinsSoundController::Start() {
  if (duplicate) return;
  sp = ISoundEffectPlayer::current;
}

void SequinsSoundController::OnDestroy() {
  if (duplicate) return;
  ISequinSounds::current.Release(this);
}

services::ISoundEffectPlayer* SequinsSoundController::Player() {
  // A sound player made after our first frame (or one that replaced a destroyed one) is
  // picked up here.
  if (!sp) sp = ISoundEffectPlayer::current;
  return sp.Get();
}

bool SequinsSoundController::PlayFromBank(const ClipBank& bank, int soundIndex, float volume) {
  if (bank.empty()) return false;
  if (soundIndex == -1) soundIndex = platform::Random::Range(0, static_cast<int>(bank.size()));
  if (soundIndex < 0 || soundIndex >= static_cast<int>(bank.size())) return false;
  ISoundEffectPlayer* player = Player();
  if (!player) return false;
  player->PlaySound(bank[static_cast<std::size_t>(soundIndex)], volume);
  return true;
}

void SequinsSoundController::PlaySequinSound(int soundIndex, float volume) {
  if (!use1Side || !canPlaySound) return;
  // The bank closes only when something sounded, so a missing player or an empty bank
  // costs no click later.
  if (PlayFromBank(sequinsSounds, soundIndex, volume)) canPlaySound = false;
}

void SequinsSoundController::PlaySequin2Sound(int soundIndex, float volume) {
  if (!use2Side || !canPlaySound2) return;
  if (PlayFromBank(sequins2Sounds, soundIndex, volume)) canPlaySound2 = false;
}

void SequinsSoundController::Update() {
  float dt = platform::Time::deltaTime;
  if (!canPlaySound) {
    delayTimer += dt;
    if (delayTimer >= delayTime) {
      delayTimer = 0.0f;
      canPlaySound = true;
    }
  }
  if (!canPlaySound2) {
    delayTimer2 += dt;
    if (delayTimer2 >= delayTime2) {
      delayTimer2 = 0.0f;
      canPlaySound2 = true;
    }
  }
}

SequinsSoundController::ClipBank SequinsSoundController::LoadBank(std::string_view prefix) {
  ClipBank bank;
  for (auto& clip : platform::Resources::LoadAll<platform::AudioClip>("Sounds"))
    if (clip && clip->name.starts_with(prefix)) bank.push_back(clip);
  return bank;  // LoadAll sorts by name
}

SequinsSoundController* SequinsSoundController::Create(platform::Transform* parent, bool dontDestroyOnLoad) {
  auto* go = platform::GameObject::Create("SequinsSounds", parent);
  // The fields must be set before Awake, which runs as the component is added to an active object.
  go->SetActive(false);
  auto* c = go->AddComponent<SequinsSoundController>();
  c->dntDestroyOnLoad = dontDestroyOnLoad;
  c->sequinsSounds = LoadBank(kTurnPrefix);
  c->sequins2Sounds = LoadBank(kSameSidePrefix);
  go->SetActive(true);
  return c;
}

}  // namespace board
