#pragma once
// The helix tower world in a real engine with real physics: the world the scene plays in, a
// currency store, the second-chance item, the end windows and the offer as plain objects, over
// the economy fixture's preference file, clock and test ad back end.
#include <gtest/gtest.h>

#include <string>

#include "economy/economy_fixture.h"
#include "minigames/helix/block_generator.h"
#include "minigames/helix/helix_ball.h"
#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_part.h"
#include "minigames/helix/helix_second_chance_tbi.h"
#include "minigames/helix/helix_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/store/random.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace helixtest {

using helix::HelixBlock;
using helix::HelixGame;
using platform::GameObject;

class HelixFixture : public economytest::EconomyFixture {
 public:
  void TearDown() override {
    platform::Time::Reset();
    EconomyFixture::TearDown();
  }

  // Builds the game at the stored level and lets the first frame start it.
  void Play(int level = 1, std::uint64_t seed = 7) {
    platform::Prefs::SetInt(HelixGame::kCurrentLevelKey, level);
    platform::Random::Seed(seed);
    store = MakeStore([](economy::RewardedVideoController& s) {
      s.noLockItems = true;
      s.lockItems.clear();
    });
    world = helix::HelixWorld::Build();
    game = world.game;
    game->gameOverWindowLose = Hidden("LoseWindow");
    game->gameOverWindowWin = Hidden("WinWindow");
    game->secondChanceWindow = Hidden("SecondChanceWindow");
    game->percentLabel = Label("Percent");
    game->winLabel = Label("WinText");
    game->labelCurLevel = Label("Current");
    game->labelNextLevel = Label("Next");
    // As on a first run: the video item is free to use.
    platform::Prefs::SetString(economy::TimeBasedItem::PrefKey(helix::HelixSecondChanceTBI::kItemIndex),
                               platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-3600.0)));
    GameObject* holder = GameObject::Create("SecondChanceItem");
    holder->SetActive(false);
    item = holder->AddComponent<helix::HelixSecondChanceTBI>();
    item->timeIndicator = holder->AddComponent<platform::UISprite>();
    holder->SetActive(true);
    game->helixSecondChanceTBI = item;
    Step();
  }

  GameObject* Hidden(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    return o;
  }

  HelixBlock* Block(std::size_t i) const { return i < game->blocks.size() ? game->blocks[i].Get() : nullptr; }

  void MakeDeadly(HelixBlock* block) {
    for (auto& part : block->partsInBlock) part->isDeath = true;
  }

  // Turns the first platform's gap (at world angles 210..240 and up) under the ball (270).
  void TurnGapUnderBall() {
    game->rotateObject->transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, -45.0f, 0.0f));
  }

  bool Shown(const platform::Ref<GameObject>& o) const { return o && o->ActiveSelf(); }

  economy::RewardedVideoController* store = nullptr;
  helix::HelixWorld world;
  HelixGame* game = nullptr;
  helix::HelixSecondChanceTBI* item = nullptr;
};

}  // namespace helixtest
