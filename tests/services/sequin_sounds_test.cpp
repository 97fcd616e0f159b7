/*
 * Plays board sounds and turns the sheen, then reads the results from the objects and materials
 * they touch. Sequin clicks travel from the stroke controller to SequinsSoundController, which
 * holds a turn bank and a same-side bank with separate cooldowns and plays through the
 * SoundPlayer. The counts come from the player's list of one-shot objects, so that list must be
 * emptied between cases. The sheen tests feed a device tilt or an arrow key through the input
 * system and read the rotation matrix that SetRotation writes to the face materials of Segmenting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/segmenting.h"
#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "board/sequins_sound_controller.h"
#include "board/set_rotation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "services/services_fixture.h"
#include "services/sound_player.h"

namespace services {
namespace {

using board::SequinsSoundController;
using platform::GameObject;
using testing::ServicesFixture;

// Counts the one-shot players the sound player made for each bank.
class BoardSound : public ServicesFixture {
 public:
  // The tones must exist before the player and the controller are created, because both gather
  // their clips from the sound folder. The name prefix decides the bank, and Other belongs to
  // neither.
  void SetUp() override {
    ServicesFixture::SetUp();
    Tone("SequinTurn01", 0.3f, 4000.0f);
    Tone("SequinTurn02", 0.3f, 4500.0f);
    Tone("SequinSame01", 0.3f, 3000.0f);
    Tone("Other", 0.3f, 500.0f);
    player = SoundPlayer::Create();
    sounds = SequinsSoundController::Create();
    Step();  // first frame: the controller takes the sound player
  }
  // Counts list entries whose key starts with the prefix and skips those whose object is already
  // gone.
  int Played(const std::string& prefix) const {
    int n = 0;
    for (auto& [key, go] : player->oneshotObjectsList)
      if (go && key.starts_with(prefix)) ++n;
    return n;
  }
  int Turns() const { return Played("SequinTurn"); }
  int SameSides() const { return Played("SequinSame"); }

  // Plain pointers to components owned by their game objects. Tests that replace the player or the
  // controller must assign these again before counting.
  SoundPlayer* player = nullptr;
  SequinsSoundController* sounds = nullptr;
};

TEST_F(BoardSound, BanksComeFromTheSoundFolderByName) {
  ASSERT_EQ(sounds->sequinsSounds.size(), 2u);
  EXPECT_EQ(sounds->sequinsSounds[0]->name, "SequinTurn01");
  EXPECT_EQ(sounds->sequinsSounds[1]->name, "SequinTurn02");
  // Three of the four tones are now accounted for; Other was loaded from the same folder but left
  // out of both banks.
  ASSERT_EQ(sounds->sequins2Sounds.size(), 1u);
  EXPECT_EQ(SequinsSoundController::Instance.Get(), sounds);
  EXPECT_EQ(board::ISequinSounds::current.Get(), sounds);
}

TEST_F(BoardSound, CooldownsHoldEachBankOnItsOwn) {
  // A case runs against the fixture itself, so it can change the controller's settings and step
  // time; the two numbers are the one-shots expected from each bank afterwards.
  struct Case {
    const char* name;
    std::function<void(BoardSound&)> run;
    int turns, sameSides;
  };
  const std::vector<Case> cases = {
      {"two turn clicks within 0.1 s: only the first",
       [](BoardSound& t) {
         t.sounds->PlaySequinSound(-1, 0.5f);
         // 0.08 s is still inside the 0.1 s cooldown, so the second request is dropped, not
         // queued.
         t.StepSeconds(0.08f);
         t.sounds->PlaySequinSound(-1, 0.5f);
       },
       1, 0},
      {"a turn click after the cooldown sounds again",
       [](BoardSound& t) {
         t.sounds->PlaySequinSound(-1, 0.5f);
         t.StepSeconds(0.1f);
         t.sounds->PlaySequinSound(-1, 0.5f);
       },
       2, 0},
      {"a turn click and a same-side click in one frame both sound",
       [](BoardSound& t) {
         t.sounds->PlaySequinSound(-1, 0.5f);
         t.sounds->PlaySequin2Sound(-1, 1.0f);
       },
       1, 1},
      {"a same-side click holds only its own bank",
       [](BoardSound& t) {
         t.sounds->PlaySequin2Sound(-1, 1.0f);
         // The repeat is dropped by its own bank while the turn click after it still sounds,
         // giving one of each.
         t.sounds->PlaySequin2Sound(-1, 1.0f);
         t.sounds->PlaySequinSound(-1, 0.5f);
       },
       1, 1},
      {"the same-side bank reopens after its shorter cooldown",
       [](BoardSound& t) {
         t.sounds->PlaySequinSound(-1, 0.5f);
         t.sounds->PlaySequin2Sound(-1, 1.0f);
         // 0.05 s is long enough for the same-side bank but only half the turn bank's 0.1 s. The
         // second turn click is lost and the second same-side click sounds, so the counts are 1
         // and 2.
         t.StepSeconds(0.05f);
         t.sounds->PlaySequinSound(-1, 0.5f);
         t.sounds->PlaySequin2Sound(-1, 1.0f);
       },
       1, 2},
      {"a bank is silent for the rest of the frame even with no cooldown",
       [](BoardSound& t) {
         // With no cooldown the bank still reopens only on the next frame: clip 0 sounds, clip 1
         // in the same frame is refused, and clip 1 after the step sounds, which makes two.
         t.sounds->delayTime = 0.0f;
         t.sounds->PlaySequinSound(0, 0.5f);
         t.sounds->PlaySequinSound(1, 0.5f);
         t.Step();
         t.sounds->PlaySequinSound(1, 0.5f);
       },
       2, 0},
      {"a disabled bank never sounds and stays open",
       [](BoardSound& t) {
         t.sounds->use1Side = false;
         for (int i = 0; i < 5; ++i) {
           t.sounds->PlaySequinSound(-1, 0.5f);
           t.Step();
         }
         // A refused request must not close the bank, or switching it on again would begin with a
         // needless wait.
         EXPECT_TRUE(t.sounds->canPlaySound);
         t.sounds->PlaySequin2Sound(-1, 1.0f);
       },
       0, 1},
      {"an index outside the bank plays nothing and keeps the bank open",
       [](BoardSound& t) {
         // Index 7 lies beyond the two clips of the bank. Unlike -1, which plays a clip, it plays
         // nothing and starts no cooldown, so the valid request in the same frame still sounds.
         t.sounds->PlaySequinSound(7, 0.5f);
         EXPECT_TRUE(t.sounds->canPlaySound);
         t.sounds->PlaySequinSound(1, 0.5f);
       },
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts start from zero for each case, and 0.2 s outlasts both cooldowns. The switches
    // and the delay are put back because earlier cases change them.
    player->StopAllOneshots();
    StepSeconds(0.2f);  // both banks open again
    sounds->use1Side = sounds->use2Side = true;
    sounds->delayTime = 0.1f;
    c.run(*this);
    EXPECT_EQ(Turns(), c.turns);
    EXPECT_EQ(SameSides(), c.sameSides);
  }
}

TEST_F(BoardSound, TheSideCheckClicksThroughTheFlipZones) {
  auto* controller = GameObject::Create("Stroke")->AddComponent<board::SequinsController>();
  // Builds a piece with a chosen pitch and a remembered side. The check compares the zone the
  // pitch falls in with isUp: 300 degrees is in the up zone and 60 in the down zone.
  auto makeSequin = [](float pitch, bool isUp) {
    GameObject* go = GameObject::Create("Piece");
    go->AddComponent<board::Sequin>()->isUp = isUp;
    go->transform.SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    return go;
  };
  Step();
  GameObject* turning = makeSequin(300.0f, false);  // enters the up zone: turns over
  controller->ChechActiveSides(turning);
  EXPECT_TRUE(turning->GetComponent<board::Sequin>()->isUp);
  EXPECT_EQ(Turns(), 1);
  GameObject* staying = makeSequin(60.0f, false);  // down zone, already down: same side
  controller->ChechActiveSides(staying);
  EXPECT_EQ(SameSides(), 1);
  // No time has passed since the first piece turned over, so this turn stays silent and the count
  // remains at one.
  controller->ChechActiveSides(makeSequin(300.0f, false));  // the turn bank is cooling down
  EXPECT_EQ(Turns(), 1);
  auto* clip = GameObject::Find("OneShotObject_SequinSame01")->GetComponent<platform::AudioSource>();
  // The same-side click is played at full volume.
  EXPECT_FLOAT_EQ(clip->volume, 1.0f);
}

TEST_F(BoardSound, ASurvivingControllerKeepsItsPlaceAcrossScenes) {
  sounds->gameObject->name = "Stale";
  platform::Destroy(sounds->gameObject);
  Step();
  // The scene makes a controller whenever it is entered, so the second load brings a rival for the
  // survivor.
  platform::SceneManager::RegisterScene("A", [] { SequinsSoundController::Create(nullptr, true); });
  ASSERT_TRUE(platform::SceneManager::LoadNow("A"));
  SequinsSoundController* first = SequinsSoundController::Instance.Get();
  ASSERT_TRUE(first);
  platform::SceneManager::LoadScene("A");
  // LoadScene does not finish at once, and the steps let the old scene go and the new one be
  // built.
  Step(2);
  EXPECT_EQ(SequinsSoundController::Instance.Get(), first);
  EXPECT_EQ(CountObjects("SequinsSounds"), 1);
  EXPECT_EQ(board::ISequinSounds::current.Get(), first);
  // The player went with the first scene; a new one is picked up when it appears.
  player = SoundPlayer::Create();
  // No frame is stepped after the new player is made, so the controller has to look for it at the
  // moment it plays.
  first->PlaySequinSound(-1, 0.5f);
  EXPECT_EQ(Turns(), 1);
}

TEST_F(BoardSound, TheShippedSoundsLoadAndLoopCleanly) {
  // The objects holding the test tones are removed at once, before the root moves, so the new
  // player and controller are built from the shipped folder alone.
  platform::DestroyImmediate(sounds->gameObject);
  platform::DestroyImmediate(player->gameObject);
  platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  player = SoundPlayer::Create();
  sounds = SequinsSoundController::Create();
  EXPECT_GE(sounds->sequinsSounds.size(), 6u);
  EXPECT_GE(sounds->sequins2Sounds.size(), 4u);
  for (const char* name : {"SequinRustle", "ButtonClick", "ButtonBack", "Coin", "Success", "Deny", "Fanfare"})
    EXPECT_TRUE(player->FindClip(name)) << name;
  for (auto& [name, clip] : player->sounds) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(clip->Empty());
    const auto& pcm = clip->Data()->data;
    int peak = 0;
    // Samples are widened to int before abs, which keeps the lowest 16-bit value, -32768, from
    // having no positive counterpart.
    for (std::int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32000);  // normalised below full scale
    EXPECT_GT(peak, 3000);
    // The rustle is a loop and need not fade at its ends; its seam is measured separately below.
    // For the others, 64 out of 32768 is about 0.2% of full scale, too small a jump to click.
    if (name != "SequinRustle") {  // one-shots start and end in silence
      EXPECT_LT(std::abs(pcm.front()), 64);
      EXPECT_LT(std::abs(pcm.back()), 64);
    }
  }
  // The rustle's seam is no bigger a step than the sound takes anywhere inside it.
  const auto& rustle = *player->FindClip("SequinRustle")->Data();
  const int ch = rustle.channels;
  const std::size_t frames = rustle.Frames();
  // More than 44100 frames are required, which also keeps frames - 1 from wrapping round on an
  // empty clip.
  ASSERT_GT(frames, 44100u);
  // Samples are interleaved, so frame i of the first channel sits at i * ch. The seam is the jump
  // from the last frame back to the first, the step heard when the loop restarts.
  int seam = std::abs(rustle.data[0] - rustle.data[(frames - 1) * ch]);
  int largest = 0;
  for (std::size_t i = 1; i < frames; ++i)
    largest = std::max(largest, std::abs(rustle.data[i * ch] - rustle.data[(i - 1) * ch]));
  // The seam must stay below a quarter of the largest step inside the clip: with a largest step of
  // 400, a seam of 99 passes and 100 fails.
  EXPECT_LT(seam, largest / 4);
}

// ---- the sheen ----

class BoardSheen : public ServicesFixture {};

// Same rotation within a small tolerance (rows of the upper 3 x 3 part).
void ExpectSameRotation(const platform::Matrix4x4& a, const platform::Matrix4x4& b) {
  // Matrices are compared instead of angles because different Euler angles can describe the same
  // rotation.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.Get(r, c), b.Get(r, c), 1e-4f) << "row " << r << " col " << c;
}

TEST_F(BoardSheen, DeviceTiltTurnsTheLightOfTheFourFaceMaterials) {
  GameObject* holder = GameObject::Create("Board");
  // The board is switched off while its materials are assigned, so Segmenting does not wake up
  // without them.
  holder->SetActive(false);
  auto* seg = holder->AddComponent<board::Segmenting>();
  seg->mat1 = platform::Material::Create("Sequin");
  seg->mat2 = platform::Material::Create("Sequin");
  seg->mat3 = platform::Material::Create("Sequin");
  seg->mat4 = platform::Material::Create("Sequin");
  seg->mat5 = platform::Material::Create("Sequin");
  holder->SetActive(true);
  GameObject::Create("Sheen")->AddComponent<board::SetRotation>();
  Step();
  // The gyro has to be switched on by the component itself, since the test does not do it.
  EXPECT_TRUE(platform::Input::gyro.enabled);

  // The sheen is the device's rotation with its Euler angles doubled, so a tilt of 10 about x
  // gives 20.
  struct Case {
    platform::Vector3 device, sheen;  // Euler degrees
  };
  const Case cases[] = {
      {{10, 0, 0}, {20, 0, 0}},
      {{-10, 0, 0}, {-20, 0, 0}},  // 350 doubles to 700, the same as -20
      {{0, 0, 30}, {0, 0, 60}},
      {{0, 100, 0}, {0, 200, 0}},  // past 180 the sheen wraps with the angle
      {{12, -8, 5}, {24, -16, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.device.x << " " << c.device.y << " " << c.device.z);
    platform::InputSystem::SetGyroAttitude(c.device);
    Step();
    // Recomputed from the attitude as the device reports it (Euler angles read back).
    platform::Vector3 e = platform::Quaternion::Euler(c.device).EulerAngles() * 2.0f;
    auto expected = platform::Matrix4x4::Rotate(platform::Quaternion::Euler(e));
    ExpectSameRotation(seg->mat1->GetMatrix("_Rotation"), expected);
    // Checked a second time against plain numbers. A device angle of -10 may be read back as 350,
    // but doubling gives 700, which differs from -20 by two full turns, so both routes lead to one
    // rotation.
    ExpectSameRotation(seg->mat1->GetMatrix("_Rotation"),
                       platform::Matrix4x4::Rotate(platform::Quaternion::Euler(c.sheen)));
    // The other three are separate materials, so equality shows that the matrix was written to
    // each of them.
    for (const auto& m : {seg->mat2, seg->mat3, seg->mat4})
      EXPECT_EQ(m->GetMatrix("_Rotation"), seg->mat1->GetMatrix("_Rotation"));
  }
  EXPECT_FALSE(seg->mat5->HasProperty("_Rotation"));  // the shadow has no sheen
}

TEST_F(BoardSheen, TheDesktopTiltKeysMoveTheSheen) {
  GameObject* holder = GameObject::Create("Board");
  holder->SetActive(false);
  auto* seg = holder->AddComponent<board::Segmenting>();
  // One material serves all four faces here, so reading mat1 is enough.
  seg->mat1 = seg->mat2 = seg->mat3 = seg->mat4 = platform::Material::Create("Sequin");
  holder->SetActive(true);
  GameObject::Create("Sheen")->AddComponent<board::SetRotation>();
  Step();
  // Where the rotated light points; the shader lights the faces from this direction.
  auto light = [&] {
    return seg->mat1->GetMatrix("_Rotation").MultiplyVector(platform::Vector3(-0.33f, 0.52f, -0.79f).Normalized());
  };
  platform::Vector3 rest = light();
  ASSERT_TRUE(platform::InputSystem::InjectKey("Up", true));
  // The key is held for 60 frames, because the simulated tilt needs time to build up.
  Step(60);
  platform::Vector3 tilted = light();
  // The angle between two unit vectors is the arc cosine of their dot product, times 57.29578
  // degrees per radian. Rounding can push the product slightly past 1, where acos gives no number,
  // hence the clamp.
  float degrees = std::acos(std::clamp(platform::Vector3::Dot(rest, tilted), -1.0f, 1.0f)) * 57.29578f;
  // The turn is at most 50 degrees and the light swings less than that if it is not at right
  // angles to the axis, so 30 leaves a margin while ruling out an undoubled 25.
  EXPECT_GT(degrees, 30.0f);  // the full arrow-key tilt is 25 degrees, doubled
  platform::InputSystem::InjectKey("Up", false);
  // Twice as many frames are given for the way back, and the light must return to within one
  // degree of rest.
  Step(120);
  float back = std::acos(std::clamp(platform::Vector3::Dot(rest, light()), -1.0f, 1.0f)) * 57.29578f;
  EXPECT_LT(back, 1.0f);
}

}  // namespace
}  // namespace services
