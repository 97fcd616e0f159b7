#pragma once
// The drawable part of a level object read from a level file: on waking it gives its object a
// picture widget (or a plain frame when no picture is named) of the stored size, colour and
// anchors. The level files name their pictures by resource path, so a level saved by the
// editor writes back exactly what it loaded.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

namespace platform {
class Widget;
}

namespace puzzles {

class LevelSprite : public platform::Component {
 public:
  std::string sprite;  // resource path of the picture; empty = a plain frame
  platform::Vector2 size{100.0f, 100.0f};
  platform::Color color = platform::Color::White();
  int depth = 0;
  // Relative anchors to the parent's rectangle (left, bottom, right, top), used when anchored.
  bool anchored = false;
  platform::Vector4 anchors;

  // The widget on this object (made on first use).
  platform::Widget* GetWidget();
  // Points the widget at another picture.
  void SetSprite(const std::string& path);
  // Copies the widget's anchors into the stored ones (after an editor anchored it).
  void StoreAnchors();

  static void Register();

 protected:
  void Awake() override;
};

}  // namespace puzzles
