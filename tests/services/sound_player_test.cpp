/*
 * Runs the sound player and the mute button inside a live engine with the silent audio driver.
 * Time moves only when a test steps frames, and the effect of a call is read back from named scene
 * objects, their audio sources, captured log messages and stored preferences. The sound tests
 * write their clips before a player is created, because the player collects its clips during
 * creation. The mute tests pass state through the preference file and the global listener volume,
 * which the fixture sets back to full afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/sequins_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "services/mute_sound.h"
#include "services/services_fixture.h"
#include "services/sound_player.h"

namespace services {
namespace {

using platform::AudioSource;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using testing::ServicesFixture;

class ServicesSoundPlayer : public ServicesFixture {
 protected:
  // The base set-up has to run first: it chooses the assets folder that Tone writes into. The two
  // clips differ in length so that a wait can end before or after either of them.
  void SetUp() override {
    ServicesFixture::SetUp();
    Tone("Tick", 0.5f, 880.0f);
    Tone("Rustle", 1.0f, 300.0f);
  }
  SoundPlayer* MakePlayer(bool manualClear = false) {
    SoundPlayer* p = SoundPlayer::Create();
    // The flag is set after creation but before any sound is played. With false, one-shot players
    // disappear when their clip has run out; with true, they stay until a stop call.
    p->manualOneShotsClear = manualClear;
    return p;
  }
  // Gives null when no object has the name. Several one-shot players of one clip share a name, and
  // then only one of their sources is returned.
  static AudioSource* SourceOf(const std::string& objectName) {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<AudioSource>() : nullptr;
  }
};

TEST_F(ServicesSoundPlayer, PreloadsTheSoundFolderAndRefusesOtherClips) {
  SoundPlayer* player = MakePlayer();
  EXPECT_EQ(player->sounds.size(), 2u);
  ASSERT_TRUE(player->FindClip("Tick"));
  EXPECT_EQ(SoundPlayer::Instance.Get(), player);

  // Capturing starts after the player exists, so only messages from the refused calls are counted.
  LogCapture log;
  player->PlaySound(nullptr, 1.0f);
  // 441 samples at 44100 per second make a clip of 10 ms. It is valid audio, refused only because
  // it did not come from the sound folder.
  auto stranger = std::make_shared<platform::AudioClip>("Stranger", std::vector<std::int16_t>(441, 0), 1, 44100);
  player->PlaySound(stranger, 1.0f);
  player->PlayLoopSound(stranger, 0.0f, "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audioclip not attached to script"));
  // One message comes from PlaySound and one from PlayLoopSound; the null clip is reported with
  // the other text.
  EXPECT_EQ(log.Count("Can't find audioclip with name : Stranger"), 2);
  EXPECT_EQ(CountObjects("OneShotObject_Stranger"), 0);
  EXPECT_FALSE(player->isLoop);
  EXPECT_TRUE(player->oneshotObjectsList.empty());
}

TEST_F(ServicesSoundPlayer, AnEmptySoundFolderIsReported) {
  std::filesystem::remove_all(assets / "Sounds");
  // The capture must be open before the player is created, since the missing sounds are reported
  // during creation.
  LogCapture log;
  SoundPlayer* player = MakePlayer();
  EXPECT_TRUE(player->sounds.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find sounds in dir _assets/Resources/Sounds_!"));
}

TEST_F(ServicesSoundPlayer, OneShotPlayersVanishAfterTheirClipsLength) {
  SoundPlayer* player = MakePlayer();
  auto tick = player->FindClip("Tick");
  // The two volumes tell the players apart. Their objects share one name, while the list keys add
  // a number counted from 1: Tick1 and Tick2.
  player->PlaySound(tick, 0.4f);
  player->PlaySound(tick, 0.8f);
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 2);
  EXPECT_EQ(player->oneshotObjectsList.count("Tick1"), 1u);
  EXPECT_EQ(player->oneshotObjectsList.count("Tick2"), 1u);
  AudioSource* source = SourceOf("OneShotObject_Tick");
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->IsPlaying());
  // The lookup by name finds the player started first, hence 0.4 and not 0.8.
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_EQ(source->transform->Parent(), player->transform);

  // 0.45 s is 27 frames, just short of the 0.5 s clip. The next 0.1 s adds 6 frames, which makes
  // 0.55 s and puts both players past their end.
  StepSeconds(0.45f);
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 2);
  StepSeconds(0.1f);
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 0);
  // Their entries go with them, so numbering starts again and the list does not grow.
  player->PlaySound(tick, 1.0f);
  EXPECT_EQ(player->oneshotObjectsList.size(), 1u);
  EXPECT_EQ(player->oneshotObjectsList.count("Tick1"), 1u);
}

TEST_F(ServicesSoundPlayer, ManualClearingKeepsPlayersUntilStopped) {
  SoundPlayer* player = MakePlayer(true);
  auto tick = player->FindClip("Tick");
  player->PlaySound(tick, 1.0f);
  player->PlaySound(tick, 1.0f);
  player->PlaySound(player->FindClip("Rustle"), 1.0f);
  // 1.5 s outlasts both clips, so players that cleared themselves would be gone by now.
  StepSeconds(1.5f);
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 2);

  // Stopping goes by clip name and takes both Tick players at once. A name that matches nothing
  // must leave the others alone.
  player->StopOneShotSound("Tick");
  player->StopOneShotSound("Nothing");
  Step();
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 0);
  EXPECT_EQ(CountObjects("OneShotObject_Rustle"), 1);

  player->StopAllOneshots();
  Step();
  EXPECT_TRUE(player->oneshotObjectsList.empty());
  EXPECT_EQ(CountObjects("OneShotObject_Rustle"), 0);
}

TEST_F(ServicesSoundPlayer, TheRustleLoopsOnceForAnyNumberOfFingersAndStopsWithTheLast) {
  SoundPlayer* player = MakePlayer();
  auto* controller = GameObject::Create("Stroke")->AddComponent<board::SequinsController>();
  // The controller is given only the clip, never the player, so the test also covers how the two
  // find each other.
  controller->loopSound = player->FindClip("Rustle");
  Step();

  platform::PointerEventData first, second;
  first.pointerId = 0;
  second.pointerId = 1;
  controller->OnPointerDown(first);
  AudioSource* loop = player->loopSoundSource.Get();
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_TRUE(loop->loop);
  EXPECT_TRUE(player->isLoop);

  // Half a second is the middle of the one-second clip, far enough from 0 for a restart to show.
  StepSeconds(0.5f);
  const float before = loop->PlaybackTime();
  controller->OnPointerDown(second);
  EXPECT_GE(loop->PlaybackTime(), before);  // a restart would have put it back to 0
  // Without this check the comparison above would also pass if playback had never moved from 0.
  EXPECT_GT(before, 0.4f);

  controller->OnPointerUp(first);
  EXPECT_TRUE(loop->IsPlaying());
  // Together with the earlier 0.5 s this makes 1.2 s of a 1 s clip.
  StepSeconds(0.7f);
  EXPECT_TRUE(loop->IsPlaying());  // past the clip's length: it loops
  controller->OnPointerUp(second);
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(player->isLoop);
  EXPECT_FALSE(loop->clip);
}

TEST_F(ServicesSoundPlayer, DeferredAndNamedLoops) {
  SoundPlayer* player = MakePlayer();
  auto rustle = player->FindClip("Rustle");
  AudioSource* main = player->loopSoundSource.Get();

  player->PlayLoopSound(rustle, 0.3f, "");
  EXPECT_TRUE(player->canStop);
  // 0.25 s is still inside the 0.3 s delay; another 0.1 s brings the total to 0.35 s. canStop is
  // true while the start is pending and false once the loop plays.
  StepSeconds(0.25f);
  EXPECT_FALSE(main->IsPlaying());
  StepSeconds(0.1f);
  EXPECT_TRUE(main->IsPlaying());
  EXPECT_FALSE(player->canStop);

  // A stop cancels a loop that has not started yet.
  player->StopLoopSound("");
  player->PlayLoopSound(rustle, 0.3f, "");
  player->StopLoopSound("");
  // The wait is longer than the 0.3 s delay, so a start that was not cancelled would be heard
  // here.
  StepSeconds(0.5f);
  EXPECT_FALSE(main->IsPlaying());

  player->PlayLoopSound(rustle, 0.0f, "wind");
  player->PlayLoopSound(rustle, 0.0f, "wind");  // replaces the first: both could never be stopped
  Step();
  EXPECT_EQ(CountObjects("LoopSoundObject_wind"), 1);
  AudioSource* wind = SourceOf("LoopSoundObject_wind");
  ASSERT_TRUE(wind);
  EXPECT_TRUE(wind->IsPlaying());
  EXPECT_TRUE(wind->loop);
  // A named loop plays on an object of its own and leaves the main loop source silent.
  EXPECT_FALSE(main->IsPlaying());
  player->StopLoopSound("wind");
  Step();
  EXPECT_EQ(CountObjects("LoopSoundObject_wind"), 0);
  EXPECT_TRUE(player->loopObjectsList.empty());
}

TEST_F(ServicesSoundPlayer, MuteReachesEveryPlayerAndLoopSettingsTheMainLoop) {
  SoundPlayer* player = MakePlayer();
  auto tick = player->FindClip("Tick");
  auto* configured = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  // Muting has to reach four kinds of source: those in this list, one-shots, named loops and the
  // main loop.
  player->sources.push_back(configured);
  player->PlaySound(tick, 1.0f);
  player->PlayLoopSound(tick, 0.0f, "hum");
  player->MuteSounds(true);
  EXPECT_TRUE(SourceOf("OneShotObject_Tick")->mute);
  EXPECT_TRUE(SourceOf("LoopSoundObject_hum")->mute);
  EXPECT_TRUE(player->loopSoundSource->mute);
  EXPECT_TRUE(configured->mute);
  // A loop started while sounds are muted must not bring the sound back.
  player->PlayLoopSound(tick, 0.0f, "");
  EXPECT_TRUE(player->loopSoundSource->mute);
  player->MuteSounds(false);
  EXPECT_FALSE(SourceOf("OneShotObject_Tick")->mute);

  player->SetLoopPitch(1.5f);
  player->SetLoopVolume(0.25f);
  EXPECT_FLOAT_EQ(player->loopSoundSource->pitch, 1.5f);
  EXPECT_FLOAT_EQ(player->loopSoundSource->volume, 0.25f);
}

TEST_F(ServicesSoundPlayer, ASecondSurvivingPlayerDestroysItself) {
  platform::SceneManager::RegisterScene("One", [] { SoundPlayer::Create(nullptr, true); });
  platform::SceneManager::RegisterScene("Two", [] { SoundPlayer::Create(nullptr, true); });
  ASSERT_TRUE(platform::SceneManager::LoadNow("One"));
  SoundPlayer* first = SoundPlayer::Instance.Get();
  ASSERT_TRUE(first);
  platform::SceneManager::LoadScene("Two");
  // LoadScene does not switch at once as LoadNow does, so frames are run for the change and for
  // the second player's removal.
  Step(2);
  EXPECT_EQ(SoundPlayer::Instance.Get(), first);
  EXPECT_EQ(CountObjects("SoundPlayer"), 1);
  // The duplicate must neither take over this shared pointer nor clear it on its way out.
  EXPECT_EQ(services::ILoopSoundPlayer::current.Get(), first);
  first->PlaySound(first->FindClip("Tick"), 1.0f);
  EXPECT_EQ(CountObjects("OneShotObject_Tick"), 1);
}

// ---- the mute button ----

class ServicesMute : public ServicesFixture {
 protected:
  // Each call makes a new sprite, so comparing pointers is enough to tell the on picture from the
  // off picture.
  static std::shared_ptr<platform::Sprite> Picture() {
    return platform::Sprite::Create(std::make_shared<platform::Texture2D>(2, 2));
  }
};

TEST_F(ServicesMute, TheChoiceSurvivesARestart) {
  auto on = Picture(), off = Picture();
  MuteSound* button = MuteSound::Create(nullptr, {100, 100}, on, off);
  EXPECT_FALSE(button->isMuted);
  EXPECT_EQ(button->image->GetSprite(), on);
  button->OnClick();
  EXPECT_TRUE(button->isMuted);
  EXPECT_EQ(platform::AudioListener::volume, 0.0f);
  EXPECT_EQ(button->image->GetSprite(), off);
  Step();

  // A new launch: the process starts at full volume and reads the stored choice.
  StopEngine();
  platform::Prefs::Close();
  // The volume is static and outlives the engine. Left at 0, it would let the check below pass
  // even if the new button ignored the stored choice.
  platform::AudioListener::volume = 1.0f;
  ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
  StartEngine();
  EXPECT_EQ(platform::Prefs::GetInt("MusicIsMuted"), 1);
  button = MuteSound::Create(nullptr, {100, 100}, on, off);
  EXPECT_TRUE(button->isMuted);
  EXPECT_EQ(platform::AudioListener::volume, 0.0f);
  EXPECT_EQ(button->image->GetSprite(), off);

  button->OnClick();
  EXPECT_EQ(platform::Prefs::GetInt("MusicIsMuted"), 0);
  EXPECT_EQ(platform::AudioListener::volume, 1.0f);
  EXPECT_EQ(button->image->GetSprite(), on);
}

TEST_F(ServicesMute, ATapOnTheButtonToggles) {
  platform::Screen::width = 540;
  platform::Screen::height = 960;
  GameObject* ui = GameObject::Create("UI");
  ui->AddComponent<platform::UIRoot>();
  MuteSound* button = MuteSound::Create(&ui->transform, {200, 200}, Picture(), Picture());
  Step();
  const platform::Vector2 centre{270, 480};  // the root's centre on a 540 x 960 screen
  // Two full taps: the first mutes and the second unmutes. Press and release go into separate
  // frames so that each is handled on its own.
  for (bool muted : {true, false}) {
    platform::InputSystem::InjectPointer(0, platform::PointerPhase::Down, centre);
    Step();
    platform::InputSystem::InjectPointer(0, platform::PointerPhase::Up, centre);
    Step();
    EXPECT_EQ(button->isMuted, muted);
    EXPECT_EQ(platform::Prefs::GetInt("MusicIsMuted"), muted ? 1 : 0);
  }
}

TEST_F(ServicesMute, AConfiguredPlayerIsMutedInsteadOfTheWholeGame) {
  platform::Prefs::SetInt("MusicIsMuted", 1);
  auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
  GameObject* go = GameObject::Create("Mute");
  // The object is inactive while the button is added, so aSource is set before the button wakes
  // and applies the stored choice.
  go->SetActive(false);
  auto* button = go->AddComponent<MuteSound>();
  button->aSource = music;
  go->SetActive(true);
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(platform::AudioListener::volume, 1.0f);
  button->OnClick();
  EXPECT_FALSE(music->mute);
  // The default of -1 separates a stored 0 from a key that is missing.
  EXPECT_EQ(platform::Prefs::GetInt("MusicIsMuted", -1), 0);
}

}  // namespace
}  // namespace services
