/*
 * Places a set of children in rows and columns sized by what they hold. A layout pass measures
 * each child through its widgets, takes the largest width per column and height per row, turns
 * those into running offsets and then moves the children. Passes run at Start, on a direct call,
 * or at the next Update after repositionNow is set, which enabling does.
 */
#include "platform/ui/ui_table.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/widget.h"

namespace platform {

std::vector<Transform*> UITable::GetChildList() const { return LayoutChildren(*transform, hideInactive, sorting); }

namespace {

// Grows [x0, x1] x [y0, y1] by the widgets of t and everything active below it.
void AddBounds(Transform* t, const Affine2D& toChild, bool& any, float& x0, float& y0, float& x1, float& y1) {
  for (const auto& c : t->gameObject->Components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w || !w->IsAlive() || !w->Enabled()) continue;
    Rect r = toChild.MapBounds(w->LocalRect());
    if (!any) {
      x0 = r.XMin(), y0 = r.YMin(), x1 = r.XMax(), y1 = r.YMax();
      any = true;
    } else {
      x0 = std::min(x0, r.XMin()), y0 = std::min(y0, r.YMin());
      x1 = std::max(x1, r.XMax()), y1 = std::max(y1, r.YMax());
    }
  }
  // Composing each level's transform keeps the rectangles in the first child's space; that child's
  // own position and scale are left out.
  for (Transform* c : t->Children())
    if (c->gameObject->ActiveSelf()) AddBounds(c, toChild * Affine2D::Local(*c), any, x0, y0, x1, y1);
}

}  // namespace

Rect UITable::ContentBounds(Transform* child) {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  AddBounds(child, Affine2D{}, any, x0, y0, x1, y1);
  return any ? Rect::MinMaxRect(x0, y0, x1, y1) : Rect();
}

void UITable::Update() {
  if (repositionNow) Reposition();
}

void UITable::Reposition() {
  // Cleared before the work, so a request made by an onReposition handler lasts until the next
  // Update.
  repositionNow = false;
  std::vector<Transform*> list = GetChildList();
  const int n = static_cast<int>(list.size());
  if (n > 0) {
    const int cols = columns > 0 ? std::min(columns, n) : n;
    // Rounds up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    std::vector<Rect> bounds(n);
    std::vector<float> colWidth(cols, 0.0f), rowHeight(rows, 0.0f);
    for (int i = 0; i < n; ++i) {
      // Content bounds scaled by the child's own scale (its position is what we set).
      Vector3 s = list[i]->LocalScale();
      Rect b = ContentBounds(list[i]);
      bounds[i] = Rect(b.x * s.x, b.y * s.y, b.width * s.x, b.height * s.y);
      colWidth[i % cols] = std::max(colWidth[i % cols], bounds[i].width);
      rowHeight[i / cols] = std::max(rowHeight[i / cols], bounds[i].height);
    }
    std::vector<float> colX(cols), rowY(rows);
    float x = 0.0f;
    for (int c = 0; c < cols; ++c) {
      // Widths 40 and 60 with padding 5 give offsets 5 and 55.
      colX[c] = x + padding.x;
      x += colWidth[c] + 2.0f * padding.x;
    }
    float y = 0.0f;
    for (int r = 0; r < rows; ++r) {
      rowY[r] = y + padding.y;
      y += rowHeight[r] + 2.0f * padding.y;
    }
    for (int i = 0; i < n; ++i) {
      int c = i % cols, r = i / cols;
      Vector3 p = list[i]->LocalPosition();
      Vector3 target = p;
      // Subtracting the bounds' edge puts the content, not the child's origin, at the cell's
      // corner. Going up, the spare row height is added below, so content still meets the row's
      // top.
      target.x = colX[c] - bounds[i].XMin();
      if (direction == TableDirection::Down) target.y = -rowY[r] - bounds[i].YMax();
      else target.y = rowY[r] + (rowHeight[r] - bounds[i].height) - bounds[i].YMin();
      if (!(target == p)) list[i]->SetLocalPosition(target);
    }
  }
  onReposition.Invoke();
}

}  // namespace platform
