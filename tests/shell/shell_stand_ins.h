#pragma once
// Recording stand-ins for the shell's optional collaborators: the picture lists, the quiz
// category list, the paced interstitial, the play-time counter, the quiz stars and the rustle
// sound, and a quiz category button that knows its level count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/loop_sound_player.h"
#include "platform/core/component.h"
#include "shell/game.h"
#include "shell/interstitial_ads.h"
#include "shell/picture_lists.h"
#include "shell/quiz_category_list.h"
#include "shell/quiz_stars.h"
#include "shell/time_counter_link.h"

namespace shelltest {

using shell::Game;

// Everything the shell may call on its collaborators, in call order.
struct Calls : platform::Component,
               shell::IPictureLists,
               shell::IQuizCategoryList,
               shell::IInterstitialAds,
               shell::ITimeCounter,
               shell::IQuizStars,
               services::ILoopSoundPlayer {
  std::vector<int> pictureLists;
  std::vector<std::pair<Game::QuizMode, int>> levelLists;
  int interstitials = 0;
  std::vector<shell::TimeCounterType> counter;
  int savedStars = 0;
  std::vector<std::string> loopStops;

  void UpdateItemsAndShow(int catIndex) override { pictureLists.push_back(catIndex); }
  void UpdateItemsAndShow(Game::QuizMode category, int itemsCnt) override { levelLists.push_back({category, itemsCnt}); }
  void ShowInterstitial(bool instantShow, std::function<void()> callback) override {
    EXPECT_FALSE(instantShow);
    EXPECT_FALSE(callback);
    ++interstitials;
  }
  void ChangeType(shell::TimeCounterType type) override { counter.push_back(type); }
  void SaveStars() override { ++savedStars; }
  void PlayLoopSound(const std::shared_ptr<platform::AudioClip>&, float, const std::string&) override {}
  void StopLoopSound(const std::string& postfix) override { loopStops.push_back(postfix); }
  void StopAllOneshots() override {}

  void Register() {
    shell::IPictureLists::current.Set(this, this);
    shell::IQuizCategoryList::current.Set(this, this);
    shell::IInterstitialAds::current.Set(this, this);
    shell::ITimeCounter::current.Set(this, this);
    shell::IQuizStars::current.Set(this, this);
    services::ILoopSoundPlayer::current.Set(this, this);
  }
};

// A quiz category button that knows its level count.
struct CategoryButton : platform::Component, shell::IQuizCategoryLevels {
  int levels = 0;
  int NumberLevels() const override { return levels; }
};

}  // namespace shelltest
