#pragma once
// The object that carries the painting surface. Everything the game tells the surface goes
// through it as one of the surface's messages ("SetBaseTex", "SetBrushSize", "SetBrushColor").
#include <any>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace painter {

class SetPainterSettings : public platform::Component {
 public:
  static inline platform::Ref<SetPainterSettings> I;

  // Sends "SetBrushColor" with color.
  void SetColor(platform::Color color);
  // Sends a message to every component of this object.
  void Send(const std::string& message, const std::any& argument);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace painter
