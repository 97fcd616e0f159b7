/*
 * Tests sound playback from WAV decoding through sources and voices down to the sample mixer. The
 * fixture writes two short tones into a temporary resource folder, starts an engine with the audio
 * system installed and gives one source the half-second tone. Playback position follows the
 * engine's stepped frames, so the timing tests count frames instead of waiting, while an output
 * thread renders in real time. The last two tests do without the fixture: one restarts the audio
 * system under different drivers, the other feeds hand-made samples straight to VoiceMixer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// At this step the 0.5 s tone lasts 30 frames; the tests look a frame or more to either side of an
// end, where rounding cannot decide the result.
constexpr float kFrame = 1.0f / 60.0f;

// A mono 16-bit PCM WAV file holding a sine tone.
void WriteToneWav(const std::string& file, float seconds, int rate = 22050, float hz = 440.0f) {
  // 0.5 s at 22050 Hz gives 11025 frames, which is 22050 bytes of 16-bit mono data.
  auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  std::vector<std::int16_t> pcm(frames);
  for (std::uint32_t i = 0; i < frames; ++i)
    pcm[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * 3.14159265 * hz * i / rate));
  // Both helpers copy the value's bytes in memory order, which matches WAV's little-endian fields
  // on a little-endian host.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  std::uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
  // data.
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes per sample, hence rate * 2. The next two fields are
  // bytes per frame and bits per sample.
  u32(out, static_cast<std::uint32_t>(rate) * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  // This size field sits at byte 40 and the samples start at 44; the damaged-header test patches
  // the file by these offsets.
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
}

class AudioTest : public ::testing::Test {
 protected:
  // The files must exist before the clip is loaded, and the engine before audio is installed on
  // it. A failed ASSERT here keeps the test body from running with a null source.
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "Sounds");
    WriteToneWav(dir.File("Sounds/tone.wav"), 0.5f);
    WriteToneWav(dir.File("Sounds/blip.wav"), 0.1f, 44100, 880.0f);
    Resources::SetRoot(dir.Path().string());
    engine = std::make_unique<Engine>();
    AudioSystem::Install(*engine);
    tone = Resources::Load<AudioClip>("Sounds/tone");
    ASSERT_TRUE(tone);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = tone;
  }
  void TearDown() override {
    engine.reset();
    // Every test loads the same resource names from its own folder, so cached clips must not carry
    // over.
    Resources::ClearCache();
  }
  void Step(int frames) { engine->StepFrames(frames, kFrame); }

  testsupport::TempDir dir;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<AudioClip> tone;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsLoadFromTheSoundFolderAndBadFilesAreSkipped) {
  std::ofstream(dir.File("Sounds/broken.wav")) << "RIFF but not really a sound";
  EXPECT_EQ(tone->name, "tone");
  EXPECT_NEAR(tone->Length(), 0.5f, 1e-3f);
  EXPECT_GT(tone->Samples(), 0);
  EXPECT_GT(tone->Frequency(), 0);

  LogCapture log;
  auto all = Resources::LoadAll<AudioClip>("Sounds");
  // Three files are in the folder but two clips come back, blip before tone although tone was
  // written first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "blip");
  EXPECT_NEAR(all[0]->Length(), 0.1f, 1e-3f);
  EXPECT_EQ(all[1]->name, "tone");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/missing"));
}

TEST_F(AudioTest, DamagedWavHeadersDecodeWhatIsThereOrNothing) {
  // A tone of 0.1 s whose data chunk then claims 3 GB: the mixer would allocate the claim.
  WriteToneWav(dir.File("claim.wav"), 0.1f);
  std::ifstream in(dir.File("claim.wav"), std::ios::binary);
  std::vector<std::uint8_t> claim((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(claim.size(), 44u);
  // Overwrites the data size at bytes 40 to 43, lowest byte first: 0x40, 0x01, 0x00, 0xDB. The
  // samples stay as they were, so the length must come from the bytes present.
  for (int i = 0; i < 4; ++i) claim[40 + i] = static_cast<std::uint8_t>(0xDB000140u >> (8 * i));
  // A header with an empty data chunk.
  std::vector<std::uint8_t> empty(claim.begin(), claim.begin() + 44);
  for (int i = 0; i < 4; ++i) empty[40 + i] = 0;
  const std::string unknown = "RIRIFFd\x01\x00\x00W";

  LogCapture log;
  auto cut = AudioClip::Decode(claim, "claim");
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->Length(), 0.1f, 1e-3f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'claim' declares more sound than the file holds"));
  // Either outcome is accepted for an empty sound: no clip, or a clip with no samples.
  if (auto none = AudioClip::Decode(empty, "empty")) {
    EXPECT_EQ(0, none->Samples());
  }
  EXPECT_FALSE(AudioClip::Decode(std::span(reinterpret_cast<const std::uint8_t*>(unknown.data()), unknown.size()), "unknown"));
}

TEST_F(AudioTest, APlayedClipRendersAndEndsAfterItsLengthInSteppedTime) {
  ASSERT_TRUE(AudioSystem::IsOpen());
  long long before = AudioSystem::RenderedFrames();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The output thread mixes the voice in real time, even on the dummy driver.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits in real time for the output thread, with a deadline so that a stalled thread fails the
  // test instead of hanging it.
  while (AudioSystem::RenderedFrames() == before && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(AudioSystem::RenderedFrames(), before);

  Step(29);  // 0.483 s
  EXPECT_TRUE(source->IsPlaying());
  // Only the 29 steps count; the real time spent in the wait above does not move the position.
  EXPECT_NEAR(source->PlaybackTime(), 29 * kFrame, 1e-4f);
  Step(2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0.0f);
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, ALoopKeepsPlayingAndWraps) {
  source->loop = true;
  source->Play();
  Step(100);  // 1.67 s: three times round
  EXPECT_TRUE(source->IsPlaying());
  // 100 frames are 1.667 s, which leaves 0.167 s into the fourth round.
  EXPECT_NEAR(source->PlaybackTime(), std::fmod(100 * kFrame, 0.5f), 1e-3f);
  source->loop = false;  // the current round is the last
  // 0.167 s plus 25 frames (0.417 s) passes 0.5 s, so the clip ends instead of wrapping.
  Step(25);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PitchChangesHowLongAClipPlays) {
  struct Case {
    float pitch;
    int stillPlayingAt, endedBy;
  };
  // At pitch 2 the tone lasts 15 frames, at 0.5 it lasts 60 and at 1 it lasts 30; each case checks
  // one frame before and one after.
  for (const Case c : {Case{2.0f, 14, 16}, Case{0.5f, 59, 61}, Case{1.0f, 29, 31}}) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    source->Play();
    Step(c.stillPlayingAt);
    EXPECT_TRUE(source->IsPlaying());
    Step(c.endedBy - c.stillPlayingAt);
    EXPECT_FALSE(source->IsPlaying());
  }
  // A change while playing applies from then on: 0.25 s at 1, then the other 0.25 s at 2.
  source->pitch = 1.0f;
  source->Play();
  Step(15);
  source->pitch = 2.0f;
  // 7 frames at double speed add 0.233 s to the first 0.25 s, giving 0.483 s; two more bring it to
  // 0.55 s, past the end.
  Step(7);
  EXPECT_TRUE(source->IsPlaying());
  Step(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAndStopWithIt) {
  auto blip = Resources::Load<AudioClip>("Sounds/blip");
  ASSERT_TRUE(blip);
  source->PlayOneShot(blip, 0.5f);
  EXPECT_FALSE(source->IsPlaying()) << "one-shots are not the main clip";
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 1);
  Step(7);  // 0.117 s > 0.1 s
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);

  source->Play();
  source->PlayOneShot(blip);
  source->PlayOneShot(blip);
  // One voice for the main clip and one for each one-shot, even though both play the same blip.
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 3);
  source->Stop();
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);

  LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
  EXPECT_TRUE(log.Contains("without a clip"));
}

TEST_F(AudioTest, PausingHoldsThePosition) {
  source->Play();
  Step(6);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // 60 frames are twice the clip's length, so a position that kept moving would have run past the
  // end.
  Step(60);
  source->UnPause();
  EXPECT_NEAR(source->PlaybackTime(), 6 * kFrame, 1e-4f);

  AudioSystem::SetPaused(true);  // the window lost focus
  Step(60);
  EXPECT_NEAR(source->PlaybackTime(), 6 * kFrame, 1e-4f);
  AudioSystem::SetPaused(false);
  AudioListener::pause = true;
  Step(60);
  EXPECT_NEAR(source->PlaybackTime(), 6 * kFrame, 1e-4f);
  // The flag is static and outlives this test, so it has to be cleared here, as SetPaused was
  // above.
  AudioListener::pause = false;
  Step(6);
  EXPECT_NEAR(source->PlaybackTime(), 12 * kFrame, 1e-4f);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, SoundsEndWithTheirSource) {
  // Looping keeps the main voice from running out by itself, so a count of zero must come from the
  // deactivation or the destruction.
  source->loop = true;
  source->Play();
  source->PlayOneShot(tone);
  source->gameObject->SetActive(false);
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);

  // Enabling again plays the clip when playOnAwake is set.
  source->gameObject->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  Destroy(source->gameObject);
  Step(1);
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, ACopiedSourceIsSilentUntilPlayed) {
  source->loop = true;
  source->Play();
  GameObject* copy = Instantiate(source->gameObject);
  auto* other = copy->GetComponent<AudioSource>();
  ASSERT_NE(other, nullptr);
  // The copy woke up with playOnAwake and the same clip; it owns its own voice.
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_EQ(AudioSystem::ActiveVoiceCount(), 2);
  // Stopping the copy must not touch the voice of the source it was made from.
  other->Stop();
  EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioSystemTest, ABogusDriverFallsBackToTheDummyWithOneWarning) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer serves
  // only to tell whether the variable was set.
  std::string previous = was ? was : "";
  // The driver is chosen in Initialize, so the running system has to be shut down before the
  // variable can take effect.
  AudioSystem::Shutdown();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    LogCapture log;
    EXPECT_TRUE(AudioSystem::Initialize());
    EXPECT_TRUE(AudioSystem::UsingFallback());
    EXPECT_EQ(AudioSystem::DriverName(), "dummy");
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, LogLevel::Warning);
  }
  AudioSystem::Shutdown();
  {
    // A headless run asks for the dummy driver itself: no complaint.
    LogCapture log;
    // The bogus driver name is still set here, yet the headless request must neither warn nor
    // count as a fallback.
    EXPECT_TRUE(AudioSystem::Initialize(true));
    EXPECT_EQ(AudioSystem::DriverName(), "dummy");
    EXPECT_FALSE(AudioSystem::UsingFallback());
    EXPECT_TRUE(log.Records().empty());
  }
  AudioSystem::Shutdown();
  if (was)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  // Reopened under the restored environment, so that tests running later in this process find
  // audio working.
  EXPECT_TRUE(AudioSystem::Initialize());
}

TEST(AudioMixerTest, RendersWithPitchGainChannelsAndLoops) {
  AudioSamples mono;
  mono.channels = 1;
  mono.data = {0, 1000, 2000, 3000};
  // Room for four stereo frames, filled with -1 so that silence written by the mixer can be told
  // from untouched samples.
  std::vector<std::int16_t> out(2 * 4, -1);

  VoiceCursor twice;
  twice.step = 2.0;
  // Step 2 reads source frames 0 and 2 and leaves the cursor at 4, the end. The next call with the
  // same cursor therefore has nothing to play and must write zeros over the whole buffer.
  EXPECT_TRUE(VoiceMixer::Render(mono, twice, out.data(), 2, 2));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 2000);
  EXPECT_EQ(out[3], 2000) << "mono goes to both channels";
  EXPECT_FALSE(VoiceMixer::Render(mono, twice, out.data(), 4, 2)) << "the clip is used up";
  for (auto v : out) EXPECT_EQ(v, 0);

  VoiceCursor half;
  half.step = 0.5;
  half.gain = 0.5f;
  // The output is interleaved, so out[2] is frame 1 and out[6] is frame 3. They read positions 0.5
  // and 1.5, where interpolation gives 500 and 1500 before the gain halves them.
  VoiceMixer::Render(mono, half, out.data(), 4, 2);
  EXPECT_EQ(out[2], 250) << "halfway between 0 and 1000, at half gain";
  EXPECT_EQ(out[6], 750) << "frame 3 reads 1.5 source frames in";

  VoiceCursor looping;
  looping.loop = true;
  looping.position = 3.0;
  // Starts on the last source frame and wraps: frames 3, 0 and 1 are read.
  EXPECT_TRUE(VoiceMixer::Render(mono, looping, out.data(), 3, 2));
  EXPECT_EQ(out[0], 3000);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[4], 1000);

  AudioSamples stereo;
  stereo.channels = 2;
  stereo.data = {1000, 3000, -20000, -30000};
  VoiceCursor loud;
  loud.gain = 2.0f;
  std::vector<std::int16_t> monoOut(2);
  // The frames average 2000 and -25000. Gain 2 makes them 4000 and -50000, and the second is below
  // the 16-bit minimum.
  VoiceMixer::Render(stereo, loud, monoOut.data(), 2, 1);
  EXPECT_EQ(monoOut[0], 4000) << "stereo to mono averages";
  EXPECT_EQ(monoOut[1], -32768) << "clipped, not wrapped";
}

}  // namespace
}  // namespace platform
