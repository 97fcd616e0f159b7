#pragma once
// What the economy reports to the achievements: progress by achievement type. The achievements
// window implements this and registers itself in IAchievementProgress::current at creation;
// while the slot is empty every report is skipped.
#include "platform/core/service.h"

namespace economy {

// Achievement types; the value names are part of the achievements' preference keys.
enum class TypeAchive {
  MakeItem = 0,
  DrawOnItem = 1,
  PhotoOnItem = 2,
  HelixLevelReached = 3,
  CollectMoney = 4,
  TimeInGame = 5,
  OpenChest = 6,
  SpinWheel = 7,
  Quiz2StarComplete = 8,
  Quiz3StarComplete = 9,
  QuizAllLevelsComplete = 10,
  BuyAllSequinsEasy = 11,
  BuyAllSequinsHard = 12,
  SlimeHit_LevelReached = 13,
  CollectCrystal = 14,
  Make_AddItems = 15,
  BuySequince_ColorByNumber = 16,
  GameAqua_LevelReached = 17,
};

class IAchievementProgress {
 public:
  virtual ~IAchievementProgress() = default;
  virtual void AddLevel(TypeAchive type, int value) = 0;
  virtual void AddLevel(TypeAchive type, float value) = 0;
  virtual void SetLevel(TypeAchive type, int value) = 0;

  static inline platform::ServiceLink<IAchievementProgress> current;
};

}  // namespace economy
