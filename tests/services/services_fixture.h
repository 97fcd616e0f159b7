#pragma once
// A running game for the scene-service tests: a real engine with the silent audio driver and
// the input system, a fresh assets folder (sound clips written as tones) and a real preference
// file, both in a temporary folder. English device unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/localization/localization_settings.h"
#include "platform/resources/resources.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "support/temp_dir.h"

namespace services::testing {

constexpr float kFrame = 1.0f / 60.0f;

// A mono 16-bit PCM WAV holding a sine tone.
inline void WriteToneWav(const std::filesystem::path& file, float seconds, float hz = 440.0f) {
  const int rate = 44100;
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::int16_t> pcm(frames);
  for (std::uint32_t i = 0; i < frames; ++i)
    pcm[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * hz * i / rate));
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  std::uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
}

class ServicesFixture : public ::testing::Test {
 public:
  void SetUp() override {
    previousRoot = platform::Resources::Root();
    assets = dir.Path() / "assets";
    std::filesystem::create_directories(assets / "Sounds");
    platform::Resources::SetRoot(assets.string());
    platform::DeviceLanguage::SetOverride("en");
    platform::LocalizationSettings::Reset();
    platform::AudioListener::volume = 1.0f;
    platform::Random::Seed(7);
    platform::AudioSystem::Initialize(true);
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
    StartEngine();
  }
  void TearDown() override {
    StopEngine();
    platform::Prefs::Close();
    platform::SceneManager::Reset();
    platform::Resources::ClearCache();
    platform::Resources::SetRoot(previousRoot);
    platform::DeviceLanguage::SetOverride("");
    platform::LocalizationSettings::Reset();
    platform::AudioListener::volume = 1.0f;
  }

  // A new run of the game on the same assets and preference file.
  void StartEngine() {
    engine = std::make_unique<platform::Engine>();
    platform::AudioSystem::Install(*engine);
    platform::InputSystem::Install(*engine);
  }
  void StopEngine() {
    engine.reset();
    platform::Resources::ClearCache();
  }

  void Step(int frames = 1, float dt = kFrame) { engine->StepFrames(frames, dt); }
  // Whole frames covering at least this many seconds.
  void StepSeconds(float seconds, float dt = kFrame) {
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
  }

  void Tone(const std::string& name, float seconds, float hz = 440.0f) {
    WriteToneWav(assets / "Sounds" / (name + ".wav"), seconds, hz);
  }
  void WriteAsset(const std::string& relative, const std::string& text) {
    auto p = assets / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // Live objects (not being destroyed) with this name.
  static int CountObjects(const std::string& name) {
    int n = 0;
    platform::World::Current()->ForEachObject([&](platform::GameObject* go) {
      if (go->name == name && !go->IsDestroying() && !go->IsTemplate()) ++n;
    });
    return n;
  }

  testsupport::TempDir dir;
  std::filesystem::path assets;
  std::string previousRoot;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace services::testing
