/*
 * Plays clips as voices mixed by SDL_mixer, and keeps their timing even when no output could be
 * opened. The main thread owns the list of voices and moves each along on the engine's clock; a
 * voice may hold a slot, which is one mixer channel whose effect callback renders the samples on
 * the audio thread. Starting a voice fills a slot and sets its channel going, the per-frame update
 * copies live settings into the slots, and removal halts the channel before the slot is reused.
 * Slot contents are shared between the threads under one mutex, which must not be held while a
 * channel is halted.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/alsa_messages.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kInitialMixerChannels = 64;
constexpr int kMaxMixerChannels = 1024;
constexpr float kMaxPitch = 4.0f;

// One mixer channel. The audio thread reads everything but `busy` under the system's mutex.
struct Slot {
  int channel = 0;
  bool busy = false;  // main thread only
  // Shared ownership keeps the samples alive for the audio thread even if the clip is dropped
  // while it plays.
  std::shared_ptr<const AudioSamples> samples;
  VoiceCursor cursor;
  bool paused = false;
  // Set by the audio thread once rendering runs out. It only silences the slot; the voice itself
  // is removed by the clock in Update.
  bool finished = false;
};

struct Voice {
  int id = 0;
  // Checked on each update; a voice whose owner is gone is removed.
  Ref<AudioSource> owner;
  std::shared_ptr<AudioClip> clip;
  bool oneShot = false;
  float volumeScale = 1.0f;
  double position = 0.0;  // seconds into the clip, on the engine's unscaled clock
  bool paused = false;
  Slot* slot = nullptr;  // null when playing silently
};

struct System {
  bool initialized = false;
  bool open = false;
  bool fallback = false;
  bool ownsSubsystem = false;
  bool hintOverridden = false;
  bool loaderRegistered = false;
  int deviceFrequency = kFrequency;
  int deviceChannels = kChannels;
  // Held by pointer, so a Slot stays at the same address when the list grows; voices and mixer
  // effects keep raw pointers to it.
  std::vector<std::unique_ptr<Slot>> slots;
  std::vector<std::uint8_t> carrierBytes;
  Mix_Chunk* carrier = nullptr;

  std::vector<Voice> voices;
  int nextVoiceId = 1;
  bool systemPaused = false;

  std::mutex mutex;          // slot contents and sharedPaused
  bool sharedPaused = false;  // what the audio thread honours
  // Atomic because the audio thread adds to it while the main thread reads it without the mutex.
  std::atomic<long long> rendered{0};

  Engine* engine = nullptr;
  int hookId = 0;
  // Expires when the engine lets go of the hook that holds the token, which tells Install that the
  // engine pointer must no longer be used.
  std::weak_ptr<int> hookToken;
};

// Never destroyed: the audio thread may still run while static destructors do.
System& Sys() {
  static System* system = new System();
  return *system;
}

// The channel's own sound is a silent carrier; this effect replaces it with the voice.
void MixEffect(int, void* stream, int len, void* udata) {
  System& sys = Sys();
  auto* slot = static_cast<Slot*>(udata);
  // Bytes to frames: 4096 bytes of 16-bit stereo at 4 bytes a frame are 1024 frames.
  int frames = len / static_cast<int>(sizeof(std::int16_t) * static_cast<std::size_t>(sys.deviceChannels));
  std::lock_guard<std::mutex> lock(sys.mutex);
  if (!slot->samples || slot->paused || slot->finished || sys.sharedPaused) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  if (!VoiceMixer::Render(*slot->samples, slot->cursor, static_cast<std::int16_t*>(stream), frames,
                          sys.deviceChannels))
    slot->finished = true;
  // Counts per voice: two voices rendering 1024 frames each add 2048.
  sys.rendered += frames;
}

bool TryOpen(std::string& reason) {
  System& sys = Sys();
  // The subsystem is started only if nobody has done so, and ownsSubsystem records that so
  // Shutdown quits only what was started here.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    sys.ownsSubsystem = true;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    reason = Mix_GetError();
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on another rate or channel count, and those are taken over below. The
  // sample format must match exactly, because MixEffect writes 16-bit samples straight into the
  // stream.
  if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0 ||
      frequency <= 0) {
    reason = "unexpected output format";
    Mix_CloseAudio();
    return false;
  }
  sys.deviceFrequency = frequency;
  sys.deviceChannels = channels;
  return true;
}

// Re-initialises the audio subsystem on the dummy driver; the hint beats the environment.
bool SwitchToDummyDriver() {
  System& sys = Sys();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  sys.hintOverridden = true;
  // A subsystem that is already running needs its driver replaced; otherwise a normal start picks
  // the dummy through the hint.
  if (SDL_WasInit(SDL_INIT_AUDIO)) return SDL_AudioInit("dummy") == 0;
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  sys.ownsSubsystem = ok;
  return ok;
}

void OpenOutput(bool dummyDriver) {
  System& sys = Sys();
  std::string reason;
  bool ok = false;
  if (dummyDriver) {
    // An empty reason below means the driver switch itself failed before TryOpen ran, so the text
    // comes from SDL.
    ok = SwitchToDummyDriver() && TryOpen(reason);
    if (!ok)
      Log::Error("Audio: the dummy driver cannot open (" +
                 (reason.empty() ? std::string(SDL_GetError()) : reason) + "); sounds are silent");
  } else if (!(ok = TryOpen(reason))) {
    std::string second;
    ok = SwitchToDummyDriver() && TryOpen(second);
    sys.fallback = true;
    if (ok)
      Log::Warning("Audio: no sound device (" + reason + "); playing on the silent dummy driver");
    else
      Log::Error("Audio: no sound output at all (" + reason + "; dummy: " +
                 (second.empty() ? std::string(SDL_GetError()) : second) + "); sounds are silent");
  }
  sys.open = ok;
  if (!ok) return;
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kInitialMixerChannels);
  sys.slots.clear();
  for (int i = 0; i < kInitialMixerChannels; ++i) {
    auto slot = std::make_unique<Slot>();
    slot->channel = i;
    sys.slots.push_back(std::move(slot));
  }
  // One buffer of silence: 1024 frames x 2 channels x 2 bytes is 4096 bytes. The mixer plays from
  // this memory without copying it, so the vector must outlive the carrier chunk.
  sys.carrierBytes.assign(static_cast<std::size_t>(kBufferFrames) * sys.deviceChannels * sizeof(std::int16_t), 0);
  sys.carrier = Mix_QuickLoad_RAW(sys.carrierBytes.data(), static_cast<Uint32>(sys.carrierBytes.size()));
  if (!sys.carrier) {
    Log::Error(std::string("Audio: cannot set up the mixer: ") + Mix_GetError());
    Mix_CloseAudio();
    sys.open = false;
  }
}

// Hands out the first free slot, or doubles the channels when none is free: 64, 128 and so on up
// to 1024. Null means the limit is reached or the mixer could not grow.
Slot* AcquireSlot() {
  System& sys = Sys();
  for (auto& s : sys.slots)
    if (!s->busy) {
      s->busy = true;
      return s.get();
    }
  int count = static_cast<int>(sys.slots.size());
  if (count >= kMaxMixerChannels) return nullptr;
  int grown = std::min(count * 2, kMaxMixerChannels);
  if (Mix_AllocateChannels(grown) < grown) return nullptr;
  for (int i = count; i < grown; ++i) {
    auto slot = std::make_unique<Slot>();
    slot->channel = i;
    sys.slots.push_back(std::move(slot));
  }
  // The old slots were all busy, so the first new one, at the former count, is free.
  Slot* slot = sys.slots[static_cast<std::size_t>(count)].get();
  slot->busy = true;
  return slot;
}

// Halts the channel first (never under the mutex: halting waits for the audio thread).
void ReleaseSlot(Slot* slot) {
  if (!slot) return;
  System& sys = Sys();
  // Halting ends the channel's use of its effect, so the slot can then be emptied without the
  // audio thread rendering from it.
  Mix_HaltChannel(slot->channel);
  {
    std::lock_guard<std::mutex> lock(sys.mutex);
    slot->samples.reset();
    slot->finished = false;
    slot->paused = false;
  }
  slot->busy = false;
}

float Pitch(const AudioSource* owner) {
  float p = owner ? owner->pitch : 1.0f;
  // An infinite or NaN pitch becomes normal speed, since clamping would let NaN through to the
  // cursor's step.
  return std::isfinite(p) ? math::Clamp(p, 0.0f, kMaxPitch) : 1.0f;
}

// One-shots end after one pass even when their source is set to loop.
bool Loops(const Voice& v) {
  const AudioSource* o = v.owner.Get();
  return !v.oneShot && o && o->loop;
}

// Copies the owner's live settings into the voice's slot; call with the mutex held.
void WriteSlot(const Voice& v) {
  if (!v.slot) return;
  System& sys = Sys();
  const AudioSource* o = v.owner.Get();
  float volume = o ? math::Clamp01(o->volume) : 0.0f;
  bool muted = !o || o->mute;
  // The three volumes multiply: source 0.5, scale 0.5 and listener 1 give a gain of 0.25.
  v.slot->cursor.gain = muted ? 0.0f : volume * math::Clamp01(v.volumeScale) *
                                           math::Clamp01(AudioListener::volume);
  // Source frames to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device
  // steps by 0.5, at pitch 2 by 1. The cursor's position is not written, so refreshing the
  // settings does not disturb playback.
  v.slot->cursor.step = static_cast<double>(Pitch(o)) * v.clip->Frequency() / sys.deviceFrequency;
  v.slot->cursor.loop = Loops(v);
  v.slot->paused = v.paused;
}

Voice* FindVoice(int id) {
  // The pointer leads into the voice list, so it holds only until a voice is added or removed.
  for (auto& v : Sys().voices)
    if (v.id == id) return &v;
  return nullptr;
}

// Takes the voices off the list first and releases their slots afterwards. Callers must not hold
// the mutex, because ReleaseSlot locks it and it is not recursive. Voices that play silently pass
// a null slot, which ReleaseSlot ignores.
void RemoveVoices(const std::function<bool(const Voice&)>& which) {
  System& sys = Sys();
  std::vector<Slot*> freed;
  std::erase_if(sys.voices, [&](const Voice& v) {
    if (!which(v)) return false;
    freed.push_back(v.slot);
    return true;
  });
  for (Slot* s : freed) ReleaseSlot(s);
}

void RegisterClipLoader() {
  System& sys = Sys();
  if (sys.loaderRegistered) return;
  sys.loaderRegistered = true;
  Resources::RegisterLoader<AudioClip>(
      {".wav", ".ogg"}, [](const std::string& file, const std::string& name) -> std::shared_ptr<AudioClip> {
        std::string bytes, reason;
        if (!Resources::ReadFile(file, bytes, reason)) {
          Log::Warning("Audio: cannot read '" + file + "': " + reason);
          return nullptr;
        }
        return AudioClip::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
      });
}

}  // namespace

bool AudioSystem::Initialize(bool dummyDriver) {
  System& sys = Sys();
  if (!sys.initialized) {
    // Marked before the attempt, so a failed opening is not retried on every call; only Shutdown
    // clears it. For the same reason dummyDriver counts only on the call that does the opening.
    sys.initialized = true;
    RouteAlsaMessagesToLog();
    OpenOutput(dummyDriver);
  }
  RegisterClipLoader();
  return sys.open;
}

void AudioSystem::Shutdown() {
  System& sys = Sys();
  // Voices go while the mixer is still open, since releasing their slots halts channels.
  StopAll();
  if (sys.open) {
    Mix_HaltChannel(-1);
    Mix_FreeChunk(sys.carrier);
    sys.carrier = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (sys.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (sys.hintOverridden) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // Slots are freed only after the mixer has closed, because effects on the audio thread hold raw
  // pointers to them.
  sys.slots.clear();
  sys.open = sys.fallback = sys.ownsSubsystem = sys.hintOverridden = sys.initialized = false;
  sys.rendered = 0;
}

void AudioSystem::Install(Engine& engine) {
  System& sys = Sys();
  Initialize();
  // Installing again on the same live engine changes nothing, so running sounds and the volume
  // survive.
  if (sys.engine == &engine && !sys.hookToken.expired()) return;
  // The old hook is removed only while its token lives; after that the stored engine pointer may
  // dangle.
  if (sys.engine && !sys.hookToken.expired()) sys.engine->RemoveHook(sys.hookId);
  StopAll();
  sys.systemPaused = false;
  AudioListener::volume = 1.0f;
  AudioListener::pause = false;
  auto token = std::make_shared<int>(0);
  sys.hookToken = token;
  sys.engine = &engine;
  sys.hookId = engine.AddHook(
      EnginePhase::FrameStart, [token] { Update(Time::unscaledDeltaTime); }, kHookOrder);
}

void AudioSystem::Update(float dt) {
  System& sys = Sys();
  bool paused = sys.systemPaused || AudioListener::pause;
  // Written as a negated test so that NaN also becomes 0, along with negative steps.
  if (!(dt > 0.0f)) dt = 0.0f;
  // Ownerless voices go first, so the steps below work with owners that still exist.
  RemoveVoices([&](const Voice& v) { return !v.owner; });
  for (auto& v : sys.voices) {
    if (paused || v.paused) continue;
    v.position += static_cast<double>(dt) * Pitch(v.owner.Get());
  }
  // Voices end by the engine's clock and not by what the audio thread has rendered, so silent
  // voices end on time too. A looping voice stays unless its clip has no length.
  RemoveVoices([&](const Voice& v) {
    double length = v.clip->Length();
    return v.position >= length && !(Loops(v) && length > 0.0);
  });
  for (auto& v : sys.voices) {
    double length = v.clip->Length();
    // Only looping voices get here past their end: 2.25 s into a 2 s clip wraps to 0.25 s.
    if (v.position >= length) v.position = std::fmod(v.position, length);
  }
  // Locked once for the whole batch, so the audio thread sees the pause flag and all the slots
  // change together.
  std::lock_guard<std::mutex> lock(sys.mutex);
  sys.sharedPaused = paused;
  for (const auto& v : sys.voices) WriteSlot(v);
}

void AudioSystem::SetPaused(bool paused) {
  System& sys = Sys();
  sys.systemPaused = paused;
  std::lock_guard<std::mutex> lock(sys.mutex);
  // Passed on at once, so the sound holds without waiting for the next Update. A pause set on the
  // listener still counts when this one is lifted.
  sys.sharedPaused = paused || AudioListener::pause;
}

bool AudioSystem::IsPaused() { return Sys().systemPaused; }
bool AudioSystem::IsOpen() { return Sys().open; }
bool AudioSystem::UsingFallback() { return Sys().fallback; }

std::string AudioSystem::DriverName() {
  if (!Sys().open) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

int AudioSystem::ActiveVoiceCount() { return static_cast<int>(Sys().voices.size()); }
long long AudioSystem::RenderedFrames() { return Sys().rendered.load(); }

int AudioSystem::StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                            float volumeScale) {
  // An id of 0 means no voice; real ids start at 1.
  if (!clip || clip->Empty()) return 0;
  Initialize();
  System& sys = Sys();
  Voice v;
  v.id = sys.nextVoiceId++;
  v.owner = owner;
  v.clip = std::move(clip);
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  if (sys.open) {
    v.slot = AcquireSlot();
    if (!v.slot) {
      Log::Warning("Audio: every mixer channel is busy; '" + v.clip->name + "' plays silently");
    } else {
      {
        std::lock_guard<std::mutex> lock(sys.mutex);
        v.slot->samples = v.clip->Data();
        // A reused slot still has the last voice's cursor, so it is reset to the start before
        // WriteSlot sets gain and step.
        v.slot->cursor = VoiceCursor{};
        v.slot->finished = false;
        WriteSlot(v);
      }
      // The effect goes on first so the channel's very first buffer is already the voice.
      if (!Mix_RegisterEffect(v.slot->channel, MixEffect, nullptr, v.slot) ||
          Mix_PlayChannel(v.slot->channel, sys.carrier, -1) < 0) {
        Log::Warning("Audio: cannot play '" + v.clip->name + "': " + Mix_GetError());
        ReleaseSlot(v.slot);
        // The voice stays on the list without a slot, so it keeps time and ends as usual, only
        // unheard.
        v.slot = nullptr;
      }
    }
  }
  sys.voices.push_back(std::move(v));
  return sys.voices.back().id;
}

void AudioSystem::StopVoice(int voice) {
  // Passing 0 matches nothing, so callers need not check for a voice first.
  RemoveVoices([voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopVoices(const AudioSource* owner) {
  RemoveVoices([owner](const Voice& v) { return v.owner.Get() == owner; });
}

void AudioSystem::PauseVoices(const AudioSource* owner, bool paused) {
  System& sys = Sys();
  // Held across the loop because WriteSlot needs it. This is allowed here since no channel is
  // halted.
  std::lock_guard<std::mutex> lock(sys.mutex);
  for (auto& v : sys.voices)
    if (v.owner.Get() == owner) {
      v.paused = paused;
      WriteSlot(v);
    }
}

// Paused voices count as playing here; AudioSource::IsPlaying rules them out itself.
bool AudioSystem::IsVoicePlaying(int voice) { return voice && FindVoice(voice); }

bool AudioSystem::IsVoicePaused(int voice) {
  Voice* v = FindVoice(voice);
  return v && v->paused;
}

float AudioSystem::VoiceTime(int voice) {
  Voice* v = FindVoice(voice);
  return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSystem::SetVoiceTime(int voice, float seconds) {
  Voice* v = FindVoice(voice);
  if (!v || !std::isfinite(seconds)) return;
  double length = v->clip->Length();
  // Stops a microsecond short of the end, so seeking past it does not itself reach the length that
  // Update treats as finished.
  v->position = std::clamp(static_cast<double>(seconds), 0.0, std::max(length - 1e-6, 0.0));
  if (!v->slot) return;
  std::lock_guard<std::mutex> lock(Sys().mutex);
  // The cursor counts source frames, not seconds: 1.5 s at 44100 Hz is frame 66150.
  v->slot->cursor.position = v->position * v->clip->Frequency();
  // The audio thread may already have run out of samples; clearing this lets it render again from
  // the new place.
  v->slot->finished = false;
}

void AudioSystem::StopAll() {
  RemoveVoices([](const Voice&) { return true; });
}

}  // namespace platform
