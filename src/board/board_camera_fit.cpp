/*
 * Reframes the camera through BoardSetup::FitCamera only when its aspect changes; fittedAspect
 * starts at 0, so the first non-zero aspect triggers a fit.
 */
#include "board/board_camera_fit.h"

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace board {

void BoardCameraFit::LateUpdate() {
  auto* camera = GetComponent<platform::Camera>();
  if (!camera || !board) return;
  float aspect = camera->Aspect();
  if (aspect == fittedAspect) return;
  BoardSetup::FitCamera(*camera, *board, fieldOfView);
  fittedAspect = aspect;
}

}  // namespace board
