// The player's settings as the services obey them: sound switches, the language choice with
// the translation package, fewer particles, buzzes and the progress reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/render/particle_system.h"
#include "platform/store/data_folder.h"
#include "services/game_settings.h"
#include "services/localization_manager.h"
#include "services/services_fixture.h"
#include "services/sound_player.h"

namespace services {
namespace {

using platform::GameObject;
using platform::LocalizationSettings;
using platform::LocalizedText;
using platform::Prefs;
using platform::SystemLanguage;
using testing::ServicesFixture;

class ServicesGameSettings : public ServicesFixture {
 protected:
  // The locale list is written after the base set-up and before a manager exists, so whichever
  // call first loads the package finds English first and Russian second.
  void SetUp() override {
    ServicesFixture::SetUp();
    WriteAsset("Localization/Settings.json", R"({"version": 1, "locales": [
      {"code": "en", "language": "English"}, {"code": "ru", "language": "Russian"}]})");
  }
  // The listener list, the particle share and the data root are static and outlive a test. A
  // listener left behind would hold references to locals of a finished test body, and a share of
  // 0.25 would thin the particles of later tests.
  void TearDown() override {
    LocalizationManager::OnLocaleChange.Clear();
    platform::ParticleSystem::emissionShare = 1.0f;
    platform::DataFolder::SetRoot({});
    ServicesFixture::TearDown();
  }
  // The change type comes from the stored settings, so the same helper starts a manager in Auto or
  // Manual mode depending on what the test chose before. Type and texts have to be in place before
  // the frame is stepped, because the manager reads them when it starts.
  LocalizationManager* MakeManager() {
    auto* m = GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    m->lngChangeType = GameSettings::LanguageChangeTypeToUse();
    auto play = std::make_shared<LocalizedText>();
    play->name = "Locale_Text_Play";
    play->items = {{SystemLanguage::English, "Play"}, {SystemLanguage::Russian, "Играть"}};
    m->localeTextAssets = {play};
    Step();  // it starts on its first frame
    return m;
  }
};

// Sounds are observed through the objects they create. All four switch pairs run, so a switch that
// also muted the other kind would fail in one of the mixed cases.
TEST_F(ServicesGameSettings, EachSoundSwitchSilencesOnlyItsOwnSounds) {
  Tone("Tick", 0.5f);
  Tone("Rustle", 1.0f, 300.0f);
  struct Case {
    bool effects, rustle;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.effects) + " " + std::to_string(c.rustle));
    GameSettings::SetSoundEffectsOn(c.effects);
    GameSettings::SetRustleOn(c.rustle);
    SoundPlayer* player = SoundPlayer::Create();
    player->PlaySound(player->FindClip("Tick"), 1.0f);
    // The loop without a name shows up in the player's isLoop flag, while the one named Wind gets
    // an object of its own. Both forms have to obey the rustle switch.
    player->PlayLoopSound(player->FindClip("Rustle"), 0.0f, "");
    player->PlayLoopSound(player->FindClip("Rustle"), 0.0f, "Wind");
    EXPECT_EQ(CountObjects("OneShotObject_Tick"), c.effects ? 1 : 0);
    EXPECT_EQ(player->isLoop, c.rustle);
    EXPECT_EQ(CountObjects("LoopSoundObject_Wind"), c.rustle ? 1 : 0);
    // Destroy takes effect with the frame, so the step is needed before the next case; otherwise
    // objects of this player could be counted there.
    platform::Destroy(player->gameObject);
    Step();
  }
}

TEST_F(ServicesGameSettings, SwitchesAreCommittedAtOnceAndReadBackAfterARestart) {
  GameSettings::SetVibrationOn(false);
  GameSettings::SetCalmMode(true);
  GameSettings::SetReducedMotion(true);
  GameSettings::SetVibrationStrength(0.4f);
  // This one call records two facts, the answer and that the question was asked; AdsConsentAsked
  // is checked further down without having been set separately.
  GameSettings::SetAdsPersonalised(true);
  // Nothing waits for the end of a frame: a killed game keeps all of it.
  EXPECT_EQ(Prefs::Store().PendingChanges(), 0u);
  // The store is closed and opened again from the same file, so the values below are read from
  // disk and not from memory.
  StopEngine();
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.Path() / "prefs.sqlite"));
  StartEngine();
  EXPECT_FALSE(GameSettings::VibrationOn());
  EXPECT_TRUE(GameSettings::CalmMode());
  EXPECT_TRUE(GameSettings::ReducedMotion());
  EXPECT_FLOAT_EQ(GameSettings::VibrationStrength(), 0.4f);
  EXPECT_TRUE(GameSettings::AdsConsentAsked());
  EXPECT_TRUE(GameSettings::AdsPersonalised());
  // Defaults for a new player, and a damaged strength row.
  Prefs::DeleteAll();
  EXPECT_TRUE(GameSettings::SoundEffectsOn() && GameSettings::RustleOn() && GameSettings::VibrationOn());
  EXPECT_FALSE(GameSettings::CalmMode() || GameSettings::ReducedMotion() || GameSettings::AdsConsentAsked());
  // Writing through Prefs goes past the setter, so it is the getter that has to turn the
  // out-of-range 7.0 into the default.
  Prefs::SetFloat(GameSettings::kVibrationStrengthKey, 7.0f);
  EXPECT_FLOAT_EQ(GameSettings::VibrationStrength(), GameSettings::kDefaultVibrationStrength);
}

// The log stands in for the motor. The durations differ, 60 and 70 ms, so the two calls can be
// told apart, and a strength of 0.5 has to appear as 50%.
TEST_F(ServicesGameSettings, BuzzesFollowTheSwitchAndTheStrength) {
  platform::LogCapture log;
  GameSettings::SetVibrationStrength(0.5f);
  GameSettings::Buzz(60);
  GameSettings::SetVibrationOn(false);
  GameSettings::Buzz(70);
  EXPECT_TRUE(log.Contains("Vibrate 60 ms at 50%"));
  EXPECT_FALSE(log.Contains("Vibrate 70 ms"));
}

TEST_F(ServicesGameSettings, AChosenLanguageSwitchesAtOnceAndHoldsAcrossARestart) {
  LocalizationManager* manager = MakeManager();
  int changes = 0;
  LocalizationManager::OnLocaleChange.Add([&] { ++changes; });
  GameSettings::SetLanguage(LanguageChoice::Russian);
  // No frame is stepped after the choice: the table, the event and the stored name must all be up
  // to date when SetLanguage returns.
  EXPECT_EQ(manager->GetLocalizedString("Locale_Text_Play"), "Играть");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Prefs::GetString("UserLanguage"), "Russian");
  EXPECT_TRUE(GameSettings::SpeaksRussian());

  // A new run reads the choice (Manual) and leaves the package on its first language; choosing
  // English then must still rebuild the table although the package's selection does not move.
  StopEngine();
  // The package's selection is static, so without the reset the new run would inherit Russian from
  // the first one, and the English choice below would really move the selection.
  LocalizationSettings::Reset();
  StartEngine();
  manager = MakeManager();
  EXPECT_EQ(manager->lngChangeType, LanguageChangeType::Manual);
  EXPECT_EQ(manager->GetLocalizedString("Locale_Text_Play"), "Играть");
  GameSettings::SetLanguage(LanguageChoice::English);
  EXPECT_EQ(manager->GetLocalizedString("Locale_Text_Play"), "Play");
  EXPECT_EQ(GameSettings::Language(), LanguageChoice::English);

  // Automatic follows the device again.
  platform::DeviceLanguage::SetOverride("ru");
  // The device override is set first because the result is checked without a frame in between.
  GameSettings::SetLanguage(LanguageChoice::Auto);
  EXPECT_EQ(manager->GetLocalizedString("Locale_Text_Play"), "Играть");
  EXPECT_EQ(GameSettings::Language(), LanguageChoice::Auto);
  EXPECT_EQ(GameSettings::LanguageChangeTypeToUse(), LanguageChangeType::Auto);
}

TEST_F(ServicesGameSettings, ReducedMotionKeepsAQuarterOfTheParticles) {
  auto* ps = GameObject::Create("Sparkles")->AddComponent<platform::ParticleSystem>();
  // The cap is far above the 100 particles emitted at once, so only the share limits the count.
  ps->maxParticles = 1000;
  GameSettings::SetReducedMotion(true);
  ps->Emit(100);
  ps->Emit(2);
  ps->Emit(2);  // small emissions add up rather than vanish
  // A quarter of 100 gives 25. Each emission of 2 is worth half a particle, and the two halves
  // carry over into one more, which makes 26.
  EXPECT_EQ(ps->ParticleCount(), 26);
  GameSettings::SetReducedMotion(false);
  // Clearing drops the 26 particles already alive, so the next count shows the full emission
  // alone.
  ps->Clear();
  ps->Emit(100);
  EXPECT_EQ(ps->ParticleCount(), 100);
}

TEST_F(ServicesGameSettings, ResetProgressEmptiesTheStoreAndRemovesOnlyTheProgressFiles) {
  const auto data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  platform::DataFolder::SetRoot(data);
  struct File {
    const char* name;
    bool removed;
  };
  // Removed names are the given base followed by digits and .png, or Picture_ followed by digits.
  // The rest are near misses: letters after the base, another extension, no digits at all.
  const File files[] = {{"Design1.png", true},  {"Design12.png", true}, {"Picture_3", true},
                        {"Designer.png", false}, {"Design1.jpg", false}, {"Picture_x", false},
                        {"ads.json", false},     {"Design.png", false}};
  for (const File& f : files) std::ofstream(data / f.name) << "x";
  Prefs::SetInt("shopcurrency", 500);
  // A setting is stored next to the currency to show that the reset empties the whole store,
  // settings included.
  Prefs::SetInt(GameSettings::kCalmModeKey, 1);

  // The result is the number of files deleted, three of the eight, and does not count the two
  // stored rows.
  EXPECT_EQ(GameSettings::ResetProgress("Design"), 3);
  EXPECT_TRUE(Prefs::Keys().empty());
  EXPECT_EQ(Prefs::Store().PendingChanges(), 0u);
  for (const File& f : files) EXPECT_EQ(std::filesystem::exists(data / f.name), !f.removed) << f.name;
}

}  // namespace
}  // namespace services
