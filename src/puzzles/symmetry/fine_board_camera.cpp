/*
 * Places the board camera so that the fine board fits between the interface's bars. Fit first
 * works out how many screen pixels a world unit should take, then turns that into an orthographic
 * size or a perspective distance. LateUpdate compares the cached pixel size and board with the
 * current ones and calls Fit again when either differs, which also retries a fit that found no
 * board to measure.
 */
#include "puzzles/symmetry/fine_board_camera.h"

#include <algorithm>
#include <cmath>

#include "board/board_camera_fit.h"
#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "puzzles/symmetry/board_frame.h"

namespace puzzles {

void FineBoardCamera::Start() {
  if (auto* fit = GetComponent<board::BoardCameraFit>()) fit->SetEnabled(false);
  Fit();
}

void FineBoardCamera::LateUpdate() {
  auto* camera = GetComponent<platform::Camera>();
  if (!camera) return;
  if (camera->PixelWidth() != fittedWidth || camera->PixelHeight() != fittedHeight ||
      board::Segmenting::I.Get() != measuredBoard)
    Fit();
}

void FineBoardCamera::Fit() {
  auto* camera = GetComponent<platform::Camera>();
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!camera || !board) return;
  if (board != measuredBoard) {
    if (!BoardFrame::FineBoardSquare(centre, side)) return;
    measuredBoard = board;
  }
  const float W = static_cast<float>(camera->PixelWidth()), H = static_cast<float>(camera->PixelHeight());
  if (W <= 0.0f || H <= 0.0f) return;
  fittedWidth = camera->PixelWidth();
  fittedHeight = camera->PixelHeight();
  float scale = 1.0f;
  if (auto roots = platform::UIRoot::All(); !roots.empty()) scale = roots.front()->Scale();
  const float top = topMargin * scale, bottom = bottomMargin * scale;
  // At least 40% of the height is kept for the board, however large the scaled bars are.
  const float usable = std::max(H * 0.4f, H - top - bottom);
  const float extent = side + 2.0f * rim;
  // For 1080 x 1920 at scale 1, usable is 1430; a side of 20 makes extent 20.4, so the width
  // decides and a unit takes about 52.9 pixels. The offset is (160 + 715 - 960) / 52.9, about
  // -1.6, so the camera sits 1.6 units above the board's centre and the board appears lower.
  const float pixelsPerUnit = std::min(W, usable) / extent;
  // The board's centre at the middle of the space between the bars.
  const float centreOffset = (std::min(bottom, H - usable) + usable * 0.5f - H * 0.5f) / pixelsPerUnit;
  camera->transform->SetRotation(platform::Quaternion::Identity());
  if (camera->orthographic) {
    camera->orthographicSize = H * 0.5f / pixelsPerUnit;
    camera->transform->SetPosition({centre.x, centre.y - centreOffset, centre.z - 10.0f});
    return;
  }
  // At distance d a perspective camera sees d * tanHalf units above its axis, so this solves for
  // the d at which half the screen height spans H / 2 / pixelsPerUnit.
  const float tanHalf = std::tan(camera->fieldOfView * 0.5f * platform::math::Deg2Rad);
  const float distance = H * 0.5f / (pixelsPerUnit * tanHalf);
  camera->transform->SetPosition({centre.x, centre.y - centreOffset, centre.z - distance});
}

}  // namespace puzzles
