/*
 * Stores a panel's alpha, depth and clipping, and raises version only when a setting really
 * changes, so comparing versions is enough to notice a change.
 */
#include "platform/ui/ui_panel.h"

#include "platform/math/mathf.h"

namespace platform {

void UIPanel::SetAlpha(float value) {
  value = math::Clamp01(value);
  if (value == alpha) return;
  alpha = value;
  ++version;
}

void UIPanel::SetDepth(int value) {
  if (value == depth) return;
  depth = value;
  ++version;
}

void UIPanel::SetClipRect(const Rect& local) {
  if (clipping && clipRect == local) return;
  clipping = true;
  clipRect = local;
  ++version;
}

void UIPanel::ClearClipping() {
  if (!clipping) return;
  clipping = false;
  ++version;
}

}  // namespace platform
