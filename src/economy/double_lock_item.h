#pragma once
// Mirrors a lock item's state onto a second overlay: lockObj is hidden once lockItem unlocks.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace economy {

class LockItem;

class DoubleLockItem : public platform::Component {
 public:
  platform::Ref<LockItem> lockItem;
  platform::Ref<platform::GameObject> lockObj;

  void CheckUnlock(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace economy
