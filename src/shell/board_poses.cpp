#include "shell/board_poses.h"

#include <string>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/render/camera.h"
#include "platform/store/random.h"
#include "shell/game.h"

namespace shell {

using board::Segmenting;
using board::SequinsController;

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
    float j = jitter > 0.0f ? platform::Random::Range(-jitter, jitter) : 0.0f;
    board::TiltRule::Pose(sequin->transform, target, depth, j);
  }
  sc->CheckActive();
}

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

void BoardPoses::SetBoardColour(int side, std::size_t index) const {
  // Every scene with a shell has a board.
  Segmenting* board = platform::Require(Segmenting::I, "Game: the board (Segmenting) to colour");
  if (!board) return;
  const auto& colors = game.colors;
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
