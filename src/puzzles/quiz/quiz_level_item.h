#pragma once
// One button of a quiz category's level grid: its number, whether the level is open, and its
// best stars, read from the store each time it shows. A tap on an open level plays it in the
// scene "Quiz"; a closed level only shakes its lock.
#include <array>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

namespace quiz {

class QuizLevelItem : public platform::Component {
 public:
  enum class LvlType { Opened = 0, Closed = 1 };
  enum class Stars { Zero = 0, One = 1, Two = 2, Three = 3 };

  static constexpr const char* kQuizScene = "Quiz";

  LvlType lvlType = LvlType::Closed;
  Stars stars = Stars::Zero;
  std::array<platform::Ref<platform::GameObject>, 2> lvlTypeObjs;  // opened look, closed look
  std::array<platform::Ref<platform::GameObject>, 3> starsObjs;    // one, two, three stars
  platform::Ref<platform::UILabel> number;
  int index = 0;

  void StartLevel();
  void UpdateLvl();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  platform::EventHandle clickHandle;
};

}  // namespace quiz
