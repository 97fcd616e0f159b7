#pragma once
// An on/off look for a button: one object shown while on, another while off.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace helix {

class Tab : public platform::Component {
 public:
  platform::Ref<platform::GameObject> onLook, offLook;

  void Set(bool on);
  bool IsOn() const { return on; }

 protected:
  void OnCloned(const platform::CloneMap& map) override;

 private:
  bool on = true;
};

}  // namespace helix
