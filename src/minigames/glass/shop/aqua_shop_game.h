#pragma once
// The glass game as its shop sees it: what a pick changes (the glasses' skin, the water's and
// the lines' colour presets), the attempt and the drawing that the open shop holds still, the
// level that level-locked items compare with, and the two rewards of the video buttons. The
// glass scene implements it over the game's objects and registers it in IAquaShopGame::current.
#include "platform/core/service.h"

namespace glass {

class IAquaShopGame {
 public:
  virtual ~IAquaShopGame() = default;

  // Both glasses take the skin (which also stores "Aqua_Glass_Skin").
  virtual void SetGlassSkin(int index) = 0;
  // The water and the spout take the colour preset, the drops already poured included.
  virtual void SetDropColors(int preset) = 0;
  virtual void SetLineColors(int preset) = 0;
  virtual int GlassSkinCount() const = 0;
  virtual int DropPresetCount() const = 0;
  virtual int LinePresetCount() const = 0;

  // Aqua_Controller.isStart: an attempt is running.
  virtual bool IsAttemptRunning() const = 0;
  virtual void SetAttemptRunning(bool running) = 0;
  // Aqua_Draw.isDrawEnabled; switching it off also forgets the last pointer position.
  virtual bool IsDrawEnabled() const = 0;
  virtual void SetDrawEnabled(bool enabled) = 0;

  // The level the player has reached, for items that open at a level.
  virtual int CurrentLevel() const = 0;

  // The hint video: the level's hint shows and the hint count ends where it was.
  virtual void ShowHintForVideo() = 0;
  // The reward video: true while the won level's reward can still be tripled.
  virtual bool CanIncreaseReward() const = 0;
  virtual void IncreaseReward_x3() = 0;

  static inline platform::ServiceLink<IAquaShopGame> current;
};

}  // namespace glass
