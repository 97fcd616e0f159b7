/*
 * Keeps a level container lined up with the fine board although the two are placed in different
 * spaces. Fit measures the board in world units through FineBoardSquare, projects two points
 * through the board camera into the UI root's space, and derives position and scale from them. The
 * measurement is cached, but the projection is repeated on every call, so camera changes are
 * followed.
 */
#include "puzzles/symmetry/board_frame.h"

#include <algorithm>
#include <limits>

#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "puzzles/symmetry/symmetry_level.h"

namespace puzzles {

using platform::Vector2;
using platform::Vector3;

bool BoardFrame::FineBoardSquare(Vector3& centre, float& side) {
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!board || !board->mini) return false;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  bool any = false;
  for (platform::Transform* piece : board->mini->transform.Children()) {
    Vector3 p = piece->Position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    any = true;
  }
  if (!any) return false;
  centre = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, board->z};
  // The side comes from the column count, because the box above spans the pieces' positions and
  // not their outer edges.
  side = static_cast<float>(board::Segmenting::kColumns) * board->scale;
  return true;
}

void BoardFrame::Fit() {
  platform::Camera* camera = boardCamera.Get();
  platform::UIRoot* root = platform::UIRoot::Find(transform);
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!camera || !root || !board || !board->mini) return;
  const int pieces = board->mini->transform.ChildCount();
  // The piece count is compared too, so a board whose pieces are added or removed is measured
  // again. It starts at -1, which no real count matches.
  if (board != measuredBoard || pieces != measuredPieces) {
    if (!FineBoardSquare(centre, side)) return;
    measuredBoard = board;
    measuredPieces = pieces;
  }
  Vector3 c = camera->WorldToScreenPoint(centre);
  Vector3 e = camera->WorldToScreenPoint(centre + Vector3{side * 0.5f, 0.0f, 0.0f});
  Vector2 rc = root->ScreenToRoot({c.x, c.y});
  Vector2 re = root->ScreenToRoot({e.x, e.y});
  float half = re.x - rc.x;
  if (!(half > 0.0f)) return;
  // The level square reaches kSide / 2 from its centre, 540 of 1080 units, so a projected half
  // side of 270 gives a scale of 0.5.
  float scale = half / (SymmetryLevel::kSide * 0.5f);
  // The container is a child of the root: its local space is the root's.
  Vector3 position{rc.x, rc.y, 0.0f};
  if ((transform->LocalPosition() - position).SqrMagnitude() > 1e-4f) transform->SetLocalPosition(position);
  Vector3 s{scale, scale, 1.0f};
  if ((transform->LocalScale() - s).SqrMagnitude() > 1e-8f) transform->SetLocalScale(s);
}

}  // namespace puzzles
