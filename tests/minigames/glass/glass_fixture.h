#pragma once
// The glass game in a real engine with real 2D physics at its 200 steps a second: the world the
// scene plays in, a currency store, over the economy fixture's preference file, clock and test
// ad back end. Strokes are drawn through the drawing step as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "economy/economy_fixture.h"
#include "minigames/glass/aqua_colors.h"
#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_glass.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/glass_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"

namespace glasstest {

using glass::Aqua_Controller;
using platform::GameObject;
using platform::Prefs;
using platform::Vector2;
using Strokes = std::vector<std::vector<Vector2>>;

class GlassFixture : public economytest::EconomyFixture {
 public:
  void TearDown() override {
    platform::Time::Reset();
    EconomyFixture::TearDown();
  }

  // Builds the game at the stored level and lets its first frames start it.
  void Play(int level = 1, std::uint64_t seed = 7) {
    Prefs::SetInt(Aqua_Controller::kCurrentLevelKey, level);
    platform::Random::Seed(seed);
    store = MakeStore([](economy::RewardedVideoController& s) {
      s.noLockItems = true;
      s.lockItems.clear();
    });
    world = glass::GlassWorld::Build();
    c = world.controller;
    draw = world.draw;
    water = world.water;
    Step(2);
  }

  // Draws the strokes (world units) and lets the frames pass until the last is lifted.
  void Draw(const Strokes& strokes, float step = 0.06f) {
    draw->SetStrokePlayer(std::make_shared<glass::StrokePlayer>(strokes, step));
    for (int i = 0; i < 20000 && draw->IsPlayingStrokes(); ++i) Step();
  }

  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // A static block on the level layer (blocks drawing like any level object).
  GameObject* Block(Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create("TestBlock");
    o->layer = glass::kLayerLevel;
    o->transform.SetPosition({at.x, at.y, 0.0f});
    o->AddComponent<platform::BoxCollider2D>()->SetSize(size);
    return o;
  }

  economy::RewardedVideoController* store = nullptr;
  glass::GlassWorld world;
  Aqua_Controller* c = nullptr;
  glass::Aqua_Draw* draw = nullptr;
  glass::Aqua_WaterController* water = nullptr;
};

}  // namespace glasstest
