/*
 * Works out where the board's picture lies on screen and, after each frame's updates, gives the
 * widget beside this component the same place and size in the UI root's units. If the board,
 * camera, widget or root is absent, or the rectangle is empty, the widget keeps its last layout.
 */
#include "painter/board_canvas_frame.h"

#include <algorithm>

#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace painter {

bool BoardCanvasFrame::PictureScreenRect(const platform::Camera& camera, platform::Rect& out) {
  const board::Segmenting* board = board::Segmenting::I.Get();
  if (!board || board->cols <= 0 || board->rows <= 0) return false;
  // The picture spans the cells of the board's first layer: cell (c, r) is centred on the
  // spawn point plus (c, r) pitches and shows the picture's (c / cols, r / rows) cell.
  const float s = board->scale;
  platform::Vector3 sp = board->spawnPoint ? board->spawnPoint->transform.Position() : platform::Vector3();
  // The spawn point is the centre of cell (0, 0), so the picture starts half a pitch before it:
  // ten columns of pitch 1 from 0 span -0.5 to 9.5.
  const float x0 = sp.x - s / 2.0f, y0 = sp.y - s / 2.0f;
  const float x1 = x0 + board->cols * s, y1 = y0 + board->rows * s;
  platform::Vector3 a = camera.WorldToScreenPoint({x0, y0, board->z});
  platform::Vector3 b = camera.WorldToScreenPoint({x1, y1, board->z});
  out = platform::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return out.width > 0.0f && out.height > 0.0f;
}

void BoardCanvasFrame::LateUpdate() {
  auto* widget = GetComponent<platform::Widget>();
  if (!widget || !camera) return;
  platform::UIRoot* root = widget->Root();
  platform::Rect screen;
  if (!root || !PictureScreenRect(*camera, screen)) return;
  const platform::Vector2 lo = root->ScreenToRoot(screen.Min()), hi = root->ScreenToRoot(screen.Max());
  const platform::Vector2 size{hi.x - lo.x, hi.y - lo.y};
  const platform::Vector2 pivot = widget->Pivot();
  // A widget's position is that of its pivot, not of its corner: pivot (0.5, 0.5) puts it
  // mid-rectangle.
  const platform::Vector3 position{lo.x + size.x * pivot.x, lo.y + size.y * pivot.y, 0.0f};
  if (transform->LocalPosition() != position) transform->SetLocalPosition(position);
  if (widget->Size() != size) widget->SetSize(size);
}

}  // namespace painter
