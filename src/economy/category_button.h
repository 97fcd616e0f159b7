#pragma once
// Opens and closes one upgrade category's row of level buttons as a drop-down. At most one row
// is open: opening one closes the others.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Sprite;
class TweenPosition;
class UISprite;
}  // namespace platform

namespace economy {

class CategoryButton : public platform::Component {
 public:
  static inline platform::Event<> OnSubmenuOpen;
  static inline platform::Event<> OnSubmenuClose;

  bool active = false;  // row open
  platform::Ref<platform::UISprite> icon;
  platform::Ref<platform::GameObject> subitems;
  platform::Ref<platform::TweenPosition> tween;

  void ShowSubmenu();
  void CloseSubmenu();
  void ChangeSubmenuState();
  void ResetSubmenu();
  void SetIcon(const std::shared_ptr<platform::Sprite>& image);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void Listen(bool on);
  platform::RoutineHandle closing;
};

}  // namespace economy
