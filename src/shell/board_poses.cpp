/*
 * Turns screen heights into board points through the finger controller and tilts every sequin
 * toward them, then has the controller refresh the faces. The poses return early without a
 * controller, and empty sequin slots are skipped. Sizes come from the shell's first camera or the
 * controller, and colours go to the board's segmenting object instead.
 */
#include "shell/board_poses.h"

#include <string>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/render/camera.h"
#include "platform/store/random.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "shell/game.h"

namespace shell {

using board::Segmenting;
using board::SequinsController;

// The first shell camera wins over the controller's size; with neither the result is 0, so callers
// must accept an empty screen.
int BoardPoses::ScreenWidth() const {
  if (!game.cams.empty() && game.cams[0]) return game.cams[0]->PixelWidth();
  if (SequinsController* sc = SequinsController::I.Get()) return sc->ScreenWidth();
  return 0;
}

int BoardPoses::ScreenHeight() const {
  if (!game.cams.empty() && game.cams[0]) return game.cams[0]->PixelHeight();
  if (SequinsController* sc = SequinsController::I.Get()) return sc->ScreenHeight();
  return 0;
}

void BoardPoses::PoseBoard(float screenY, float depth, float jitter) const {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) return;
  platform::Vector3 target = sc->BoardPoint({static_cast<float>(ScreenWidth() / 2), screenY});
  for (const auto& sequin : sc->objs) {
    if (!sequin) continue;
    // Zero jitter draws no random number, so such a pose comes out the same each time.
    float j = jitter > 0.0f ? platform::Random::Range(-jitter, jitter) : 0.0f;
    board::TiltRule::Pose(sequin->transform, target, depth, j);
  }
  // Runs after the loop because the faces are chosen from the finished tilts.
  sc->CheckActive();
}

// Unlike PoseBoard, takes the size from the controller too, so the point matches the camera that
// BoardPoint uses even when the shell's first camera differs in size.
void BoardPoses::PoseBoardToCentre(float depth, float jitter) const {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) return;
  platform::Vector3 target = sc->BoardPoint(
      {static_cast<float>(sc->ScreenWidth() / 2), static_cast<float>(sc->ScreenHeight() / 2)});
  for (const auto& sequin : sc->objs) {
    if (!sequin) continue;
    board::TiltRule::Pose(sequin->transform, target, depth, platform::Random::Range(-jitter, jitter));
  }
  sc->CheckActive();
}

void BoardPoses::PoseBoardSplit(float splitY, float depth, float jitter) const {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) return;
  const float x = static_cast<float>(sc->ScreenWidth() / 2);
  const float height = static_cast<float>(sc->ScreenHeight());
  // Both targets lie 300 pixels off screen: at height 1000 they are -300 and 1300, so even sequins
  // at the screen's edges have a distant target.
  const platform::Vector3 below = sc->BoardPoint({x, -300.0f}), above = sc->BoardPoint({x, height + 300.0f});
  const platform::Vector3 seam = sc->BoardPoint({x, splitY});
  for (const auto& sequin : sc->objs) {
    if (!sequin) continue;
    // The seam is converted to a board point first, so the two heights compare in the same units;
    // a sequin exactly on it counts as lower.
    const bool upper = sequin->transform.Position().y > seam.y;
    board::TiltRule::Pose(sequin->transform, upper ? below : above, depth, platform::Random::Range(-jitter, jitter));
  }
  sc->CheckActive();
}

float BoardPoses::MakeSplitY() const {
  const SequinsController* sc = SequinsController::I.Get();
  const float middle = sc ? static_cast<float>(sc->ScreenHeight() / 2) : 0.0f;
  platform::Widget* window = game.makeBoardWindow.Get();
  if (!window || !window->gameObject->ActiveInHierarchy()) return middle;
  // The layout may not have run yet on the screen's first frame.
  if (platform::UIRoot* root = platform::UIRoot::Find(window->transform))
    root->Traverse([](const platform::UIRoot::Visit&) {});
  // Read only after the traversal above, since a rectangle without a layout may have no height. A
  // window at y 200 with height 400 gives 400; zero height falls back to the middle.
  platform::Rect r = window->ScreenRect();
  return r.height > 0.0f ? r.y + r.height * 0.5f : middle;
}

void BoardPoses::SetBoardColour(int side, std::size_t index) const {
  // Every scene with a shell has a board.
  Segmenting* board = platform::Require(Segmenting::I, "Game: the board (Segmenting) to colour");
  if (!board) return;
  const auto& colors = game.colors;
  // The bounds check comes before the access: with three colours, index 3 gives white and the side
  // is still set.
  platform::Color c = index < colors.size() ? colors[index] : platform::Color::White();
  if (index >= colors.size())
    platform::Log::Warning("Game: no board colour " + std::to_string(index) + " configured; using white");
  board->SetTexture(nullptr, side, c);
}

void BoardPoses::ChangePattern() {
  if (Segmenting* board = platform::Require(Segmenting::I, "Game: the board (Segmenting) to switch"))
    board->ChangePattern();
}

void BoardPoses::CheckActive() {
  if (SequinsController* sc = SequinsController::I.Get()) sc->CheckActive();
}

}  // namespace shell
