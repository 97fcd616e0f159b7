#pragma once
// A group of widgets: its alpha fades everything below it, its depth orders it among its
// siblings, and with clipping on, everything below it is cut to its clip rectangle (drawing
// and touches alike). Scroll views sit on one.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/rect.h"

namespace platform {

class UIPanel : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  int Depth() const { return depth; }
  void SetDepth(int value);

  // The clip rectangle in the panel's own space.
  bool IsClipping() const { return clipping; }
  const Rect& ClipRect() const { return clipRect; }
  void SetClipRect(const Rect& local);
  void ClearClipping();

  std::uint32_t Version() const { return version; }

 protected:
  void OnEnable() override { ++version; }
  void OnDisable() override { ++version; }

 private:
  float alpha = 1.0f;
  int depth = 0;
  bool clipping = false;
  Rect clipRect;
  std::uint32_t version = 1;
};

}  // namespace platform
