#pragma once
// Runs an action when the back key (Esc, a phone's back button) is pressed: for screens of
// their own that have no shell to handle it.
#include <functional>

#include "platform/core/component.h"

namespace shell {

class BackKeyAction : public platform::Component {
 public:
  std::function<void()> onBack;

 protected:
  void Update() override;
};

}  // namespace shell
