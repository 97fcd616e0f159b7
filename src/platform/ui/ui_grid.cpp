/*
 * Places child objects in rows and columns around a pivot. Update calls Reposition when
 * repositionNow is set; it takes the children from LayoutChildren, works out the grid size and
 * moves each child, then raises onReposition even with no children.
 */
#include "platform/ui/ui_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace platform {

std::vector<Transform*> LayoutChildren(const Transform& parent, bool hideInactive, ChildSorting sorting) {
  std::vector<Transform*> list;
  for (Transform* child : parent.Children()) {
    if (child->gameObject->IsDestroying()) continue;
    if (hideInactive && !child->gameObject->ActiveSelf()) continue;
    list.push_back(child);
  }
  // Stable, so children with equal names keep their sibling order.
  if (sorting == ChildSorting::Alphabetic)
    std::stable_sort(list.begin(), list.end(),
                     [](Transform* a, Transform* b) { return a->gameObject->name < b->gameObject->name; });
  return list;
}

std::vector<Transform*> UIGrid::GetChildList() const { return LayoutChildren(*transform, hideInactive, sorting); }

void UIGrid::Update() {
  if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
  // Cleared first, so an onReposition listener can request another pass for a later Update.
  repositionNow = false;
  std::vector<Transform*> list = GetChildList();
  const int n = static_cast<int>(list.size());
  if (n > 0) {
    int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounds up: 7 children at 3 per line give 9 / 3 = 3 lines.
    int lines = (n + perLine - 1) / perLine;
    int cols = arrangement == GridArrangement::Horizontal ? perLine : lines;
    int rows = arrangement == GridArrangement::Horizontal ? lines : perLine;
    // With pivot.x 0.5 and 3 columns of width 100, this is -100, putting columns at -100, 0 and
    // 100.
    float offsetX = -pivot.x * static_cast<float>(cols - 1) * cellWidth;
    float offsetY = (1.0f - pivot.y) * static_cast<float>(rows - 1) * cellHeight;
    for (int i = 0; i < n; ++i) {
      int along = i % perLine, line = i / perLine;
      int col = arrangement == GridArrangement::Horizontal ? along : line;
      int row = arrangement == GridArrangement::Horizontal ? line : along;
      Vector3 p = list[i]->LocalPosition();
      Vector3 target(offsetX + static_cast<float>(col) * cellWidth, offsetY - static_cast<float>(row) * cellHeight, p.z);
      if (!(target == p)) list[i]->SetLocalPosition(target);
    }
  }
  onReposition.Invoke();
}

}  // namespace platform
