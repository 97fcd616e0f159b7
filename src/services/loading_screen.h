#pragma once
// The full-screen panel shown while a scene loads: a label with the text table's loading text,
// in the language the game speaks, that grows dots, one per labelUpdateTime seconds of real
// time, back to none after maxPoints. It shows by itself the first time it sees a load in progress, and hides
// when no load is left.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {
class GameObject;
class UILabel;
}  // namespace platform

namespace services {

class LoadingScreen : public platform::Component {
 public:
  static inline platform::Ref<LoadingScreen> Instance;

  bool dontDestroy = false;  // survive scene loads; a later copy destroys itself
  platform::Ref<platform::GameObject> loadingScreen;  // the panel
  platform::Ref<platform::UILabel> loadingLabel;
  std::string labelPerfix = "Loading";
  float labelUpdateTime = 1.0f;   // real seconds between dot steps
  bool isShown = false;
  bool showOnLoading = true;      // show by itself the first time a load is seen
  float labelUpdateTimer = 0.0f;  // real seconds since the last dot step
  int currentPoints = 0;
  int maxPoints = 3;

  void Show();
  // Hides the panel, resets the label and stops the dots.
  void Hide();
  // Starts the dot routine (a running one goes on instead of a second starting).
  platform::RoutineHandle LabelUpdate();

  // A loading screen on an interface root of its own, drawn above everything else.
  static LoadingScreen* Create(bool dontDestroyOnLoad = true, int sortingOrder = 1000);

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine DotSteps();
  void SetLabel(const std::string& text);

  platform::RoutineHandle dots;
  bool duplicate = false;
};

}  // namespace services
