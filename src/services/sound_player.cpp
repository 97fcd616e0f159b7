/*
 * Plays one-shot sounds and loops, using a child AudioSource for each sound and one shared source
 * for the main loop. Awake indexes the clips by name; a play call then passes CanPlay and the
 * matching GameSettings switch before a source starts. Delayed requests wait in two single slots,
 * one for a one-shot and one for a loop, until Update sends them through the same play methods.
 * isSoundMuted is the shared mute state that new players copy.
 */
#include "services/sound_player.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "services/game_settings.h"

namespace services {

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;

void SoundPlayer::Awake() {
  // The player that came along from an earlier scene already has every clip.
  if (!platform::ClaimKeptInstance(Instance, this, dntDestroyOnLoad)) {
    duplicate = true;
    return;
  }
  // Reached only by the instance that won the claim, so a duplicate does not replace the surviving
  // player in these links.
  ILoopSoundPlayer::current.Set(this, this);
  ISoundEffectPlayer::current.Set(this, this);

  for (const Clip& clip : platform::Resources::LoadAll<AudioClip>(kSoundFolder)) {
    if (!clip) continue;
    if (!sounds.emplace(clip->name, clip).second)
      platform::Log::Warning("Two sound clips are named '" + clip->name + "'; the first one is kept");
  }
  if (sounds.empty()) platform::Log::Error("Can't find sounds in dir _assets/Resources/Sounds_!");

  // A source configured beforehand is kept; otherwise a silent one is made that waits for
  // StartMainLoop.
  if (!loopSoundSource) {
    GameObject* loopObject = GameObject::Create("LoopSound", transform);
    AudioSource* source = loopObject->AddComponent<AudioSource>();
    source->playOnAwake = false;
    loopSoundSource = source;
  }
}

void SoundPlayer::OnDestroy() {
  // A duplicate registered nothing, and the links belong to the player that stays.
  if (duplicate) return;
  ILoopSoundPlayer::current.Release(this);
  ISoundEffectPlayer::current.Release(this);
}

SoundPlayer::Clip SoundPlayer::FindClip(std::string_view name) const {
  auto it = sounds.find(std::string(name));
  return it == sounds.end() ? nullptr : it->second;
}

bool SoundPlayer::CanPlay(const Clip& clip) const {
  if (!clip) {
    platform::Log::Error("Audioclip not attached to script");
    return false;
  }
  // The check goes by name, so a clip passes when the sound folder held one of the same name, even
  // if it is another object.
  if (!sounds.count(clip->name)) {
    platform::Log::Error("Can't find audioclip with name : " + clip->name);
    return false;
  }
  return true;
}

AudioSource* SoundPlayer::MakePlayer(const std::string& objectName, const Clip& clip, float volume, bool loop) {
  GameObject* go = GameObject::Create(objectName, transform);
  AudioSource* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = std::clamp(volume, 0.0f, 1.0f);
  source->loop = loop;
  // Sounds started while muted begin muted, and MuteSounds can open them up midway.
  source->mute = isSoundMuted;
  return source;
}

void SoundPlayer::PruneOneShots() {
  // Players end by their own scheduled destruction; their entries go here, so a long stroke
  // of clicks does not grow the list without bound.
  std::erase_if(oneshotObjectsList, [](const auto& entry) { return !entry.second; });
}

void SoundPlayer::PlaySound(const Clip& clip, float volume) {
  if (!CanPlay(clip)) return;
  if (!GameSettings::SoundEffectsOn()) return;  // the player switched effects off
  PruneOneShots();
  // Keys are the clip name and a running number; after pruning a number can already be taken.
  std::size_t number = oneshotObjectsList.size() + 1;
  // Say Click1 has ended and Click2 still plays: one entry is left, so the number starts at 2,
  // Click2 is taken and the new key is Click3.
  std::string key = clip->name + std::to_string(number);
  while (oneshotObjectsList.count(key)) key = clip->name + std::to_string(++number);

  AudioSource* source = MakePlayer(std::string(kOneShotPrefix) + clip->name, clip, volume, false);
  oneshotObjectsList[key] = source->gameObject;
  source->Play();
  // The player object lives as long as its clip. With manualOneShotsClear it stays until
  // StopOneShotSound or StopAllOneshots removes it.
  if (!manualOneShotsClear) platform::Destroy(source->gameObject, clip->Length());
}

void SoundPlayer::PlaySoundDelayed(const Clip& clip, float volume, float delay) {
  if (!CanPlay(clip)) return;
  if (delay <= 0.0f) {
    PlaySound(clip, volume);
    return;
  }
  // There is one slot, so a newer delayed sound replaces one still waiting. With a delay of 0.5
  // and frames of 0.2 seconds the rest goes 0.3, 0.1, -0.1, and the sound plays on the third
  // Update.
  delayedClip = clip;
  delayedPlay = delay;
  delayedVolume = volume;
  delayedPlayArmed = true;
}

void SoundPlayer::StopOneShotSound(const std::string& postfix) {
  const std::string name = std::string(kOneShotPrefix) + postfix;
  // The postfix has to be a clip name to match. Several players of one clip share the object name,
  // so the search goes on after a match.
  for (platform::Transform* child : transform->Children()) {
    GameObject* go = child->gameObject;
    if (go->name != name || go->IsDestroying()) continue;
    if (auto* source = go->GetComponent<AudioSource>()) source->Stop();
    platform::Destroy(go);
  }
  PruneOneShots();
}

void SoundPlayer::StopAllOneshots() {
  // Without scheduled destruction nothing would ever end these players once forgotten.
  if (manualOneShotsClear)
    for (auto& [key, go] : oneshotObjectsList)
      if (go) platform::Destroy(go.Get());
  oneshotObjectsList.clear();
}

void SoundPlayer::StartMainLoop(const Clip& clip) {
  AudioSource* source = loopSoundSource.Get();
  if (!source) return;
  if (source->IsPlaying()) return;  // a second finger leaves the running rustle alone
  // The indexed clip of that name is played; CanPlay in PlayLoopSound has already made sure there
  // is one.
  source->clip = FindClip(clip->name);
  source->loop = true;
  source->mute = isSoundMuted;
  source->Play();
  isLoop = true;
}

void SoundPlayer::PlayLoopSound(const Clip& clip, float delay, const std::string& postfix) {
  if (!CanPlay(clip)) return;
  if (!GameSettings::RustleOn()) return;  // the rustle and music are switched off
  // A delayed loop is only noted here, and canStop marks it as waiting. A negative delay also
  // takes this path and starts at the next Update.
  if (delay != 0.0f) {
    delayedLoopClip = clip;
    delayedLoopPlay = delay;
    delayedLoopPostfix = postfix;
    canStop = true;
    return;
  }
  // An empty postfix means the shared main loop; a name gets a player of its own, so named loops
  // can sound side by side.
  if (postfix.empty()) {
    StartMainLoop(clip);
    return;
  }
  // A second loop under the same name replaces the first: kept both, the older one could
  // never be stopped again.
  if (auto it = loopObjectsList.find(postfix); it != loopObjectsList.end() && it->second) {
    if (auto* old = it->second->GetComponent<AudioSource>()) old->Stop();
    platform::Destroy(it->second.Get());
  }
  AudioSource* source = MakePlayer(std::string(kLoopPrefix) + postfix, clip, 1.0f, true);
  source->Play();
  loopObjectsList[postfix] = source->gameObject;
}

void SoundPlayer::CancelDeferredLoop() {
  delayedLoopClip = nullptr;
  delayedLoopPostfix.clear();
  canStop = false;
  delayedLoopPlay = 0.0f;
}

void SoundPlayer::StopLoopSound(const std::string& postfix) {
  if (!postfix.empty()) {
    if (auto it = loopObjectsList.find(postfix); it != loopObjectsList.end()) {
      if (GameObject* go = it->second.Get()) {
        if (auto* source = go->GetComponent<AudioSource>()) source->Stop();
        platform::Destroy(go);
      }
      loopObjectsList.erase(it);
    }
  } else if (AudioSource* source = loopSoundSource.Get()) {
    // The shared source is emptied but not destroyed, so StartMainLoop can use it again.
    source->Stop();
    source->loop = false;
    source->clip = nullptr;
    isLoop = false;
  }
  // Without this a loop still waiting out its delay would start after it had been stopped.
  if (canStop) CancelDeferredLoop();
}

void SoundPlayer::Update() {
  const float dt = platform::Time::deltaTime;
  if (canStop) {
    delayedLoopPlay -= dt;
    if (delayedLoopPlay <= 0.0f) {
      // Clip and postfix are copied out first because CancelDeferredLoop clears both. The slot is
      // freed before the call, and PlayLoopSound checks the settings again, so a rustle switched
      // off during the wait stays silent.
      Clip clip = delayedLoopClip;
      std::string postfix = delayedLoopPostfix;
      CancelDeferredLoop();
      PlayLoopSound(clip, 0.0f, postfix);
    }
  }
  if (delayedPlayArmed) {
    delayedPlay -= dt;
    if (delayedPlay <= 0.0f) {
      Clip clip = std::move(delayedClip);
      // Disarmed before playing, so the sound plays once and not on every later Update.
      delayedPlayArmed = false;
      delayedPlay = 0.0f;
      PlaySound(clip, delayedVolume);
    }
  }
}

void SoundPlayer::MuteSounds(bool flag) {
  // Remembered as well as applied, since MakePlayer and StartMainLoop copy it to sounds that start
  // later.
  isSoundMuted = flag;
  // Every player below this one (main loop, one-shots, named loops) and the configured ones.
  for (AudioSource* source : gameObject->GetComponentsInChildren<AudioSource>(true)) source->mute = flag;
  if (oneShotSoundsSource) oneShotSoundsSource->mute = flag;
  if (loopSoundSource) loopSoundSource->mute = flag;
  for (auto& source : sources)
    if (source) source->mute = flag;
}

void SoundPlayer::SetLoopPitch(float value) {
  if (loopSoundSource) loopSoundSource->pitch = value;
}

void SoundPlayer::SetLoopVolume(float value) {
  // Values outside 0 to 1 are pulled to the nearer end: 1.4 becomes 1.
  if (loopSoundSource) loopSoundSource->volume = std::clamp(value, 0.0f, 1.0f);
}

SoundPlayer* SoundPlayer::Create(platform::Transform* parent, bool dontDestroyOnLoad) {
  GameObject* go = GameObject::Create("SoundPlayer", parent);
  go->SetActive(false);  // the flags must be in place before Awake
  auto* player = go->AddComponent<SoundPlayer>();
  player->dntDestroyOnLoad = dontDestroyOnLoad;
  go->SetActive(true);
  return player;
}

}  // namespace services
