#pragma once
// The ball-look screen: shows the looks to choose from and pauses the tower game meanwhile;
// choosing one shows it on the ball. The choice is not kept.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UIScrollView;
}  // namespace platform

namespace helix {

class HelixSelect : public platform::Component {
 public:
  static inline platform::Ref<HelixSelect> Instanse;

  std::vector<platform::Ref<platform::GameObject>> selectObjs;
  std::vector<platform::Ref<platform::GameObject>> gameObjs;
  platform::Ref<platform::GameObject> selectButton;
  std::vector<platform::Ref<platform::GameObject>> balls;
  platform::Ref<platform::UIScrollView> scroll;

  void ShowSelect();
  void HideSelect();
  void HideSelectButton();
  void SetBall(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace helix
