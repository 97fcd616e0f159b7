/*
 * Passes brush settings on as named messages to its own object, reached through one shared
 * instance.
 */
#include "painter/set_painter_settings.h"

#include "platform/core/game_object.h"

namespace painter {

void SetPainterSettings::Awake() { I = this; }

void SetPainterSettings::OnDestroy() {
  // A later Awake may have replaced I, and that newer instance must stay registered.
  if (I.Get() == this) I = nullptr;
}

void SetPainterSettings::SetColor(platform::Color color) { Send("SetBrushColor", color); }

void SetPainterSettings::Send(const std::string& message, const std::any& argument) {
  if (gameObject) gameObject->SendMessage(message, argument, true);
}

}  // namespace painter
