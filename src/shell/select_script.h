#pragma once
// A small carousel screen: one item of `items` shows at a time and SwitchLeft / SwitchRight
// step through them with wrap-around; three containers (selection, game, optional help) are
// switched as a whole. Derived screens (the shop) override the setup, the first-frame help and
// the two switches.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace shell {

class SelectScript : public platform::Component {
 public:
  bool openHelpOnStart = false;
  platform::Ref<platform::GameObject> selectContainer, gameContainer, helpContainer;
  std::vector<platform::Ref<platform::GameObject>> items;
  int levelIndex = 0;
  int maxIndex = 0;
  int prevIndex = 0;

  virtual void SwitchLeft();
  virtual void SwitchRight();
  void ShowSelect();
  void Close() { ShowSelect(); }
  void ShowGame();
  void Load() { ShowGame(); }
  // Only with a help container: help on, the other two off.
  void OpenHelp();

 protected:
  void Awake() override { Setup(); }
  void Start() override { FirstFrame(); }
  // At creation: maxIndex = items - 1 and items[0] shown.
  virtual void Setup();
  // On the first frame: the help when openHelpOnStart.
  virtual void FirstFrame();
  void ShowItem(int index, bool shown) const;
};

}  // namespace shell
