#pragma once
// The menu / back button: leads back from any screen. What it does depends on the shell's
// screen: inside the quiz lists it steps back one list, from play it returns to the mode lists,
// and from the modes that run in scenes of their own it stores which list to reopen. It hears
// the UIButton on its own object.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace shell {

class MenuButton : public platform::Component {
 public:
  // The scene this button loads after its own steps; empty = the button stays in this scene.
  std::string sceneName;
  // Asked on the design-making screen before an unsaved design would be thrown away (shown
  // instead of leaving); its answers call Leave or hide it. None: leave at once.
  platform::Ref<platform::GameObject> leaveDialog;

  void UpdateMenu();
  // Leaves as UpdateMenu does, without asking.
  void Leave();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::EventHandle clickHandle;
};

}  // namespace shell
