#pragma once
// A tile that plays one picture pair: on click it puts the first picture on board side 1 and
// the second on side 0 (tinted with the shell's grey), opens the play screen and starts timing
// play. Pictures are resources folder + "/" + name; a missing one leaves that side plain.
// It hears the UIButton on its own object.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace shell {

class PicturePairButton : public platform::Component {
 public:
  std::string folder;
  std::string firstSide;
  std::string secondSide;

  void SetTextures();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::EventHandle clickHandle;
};

}  // namespace shell
