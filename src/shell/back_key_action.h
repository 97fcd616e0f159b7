#pragma once
// Runs an action when the back key (Esc, a phone's back button) is pressed: for screens of
// their own that have no shell to handle it, and for windows over the shell's screens (modal):
// while one of those is shown the key is theirs, and the shell leaves it alone. With windows
// over windows, one press closes one: the one shown last.
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace shell {

class BackKeyAction : public platform::Component {
 public:
  std::function<void()> onBack;
  bool modal = false;

  // A modal action is shown, or one took the key in this frame (and closed its window): the
  // shell's own back handling stands aside.
  static bool HoldsBackKey();

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<BackKeyAction*> shownModals;  // in the order they were shown
  static inline int takenInFrame = -1;
  bool counted = false;
};

}  // namespace shell
