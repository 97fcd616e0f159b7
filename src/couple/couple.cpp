/*
 * Watches the sequins around each marker and turns the board back when enough of them are
 * uncovered. CollectSequins builds the list for each marker, and Check counts the turned ones.
 * More than one uncovered marker sets rotate, and from then on Update runs TurnBackStep instead of
 * Check until the sweep is done. The rotate flag is thus the switch between the two phases, while
 * canRotate on the shared controller is what stops and resumes the pay.
 */
#include "couple/couple.h"

#include <cmath>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/store/random.h"
#include "platform/ui/widget.h"

namespace couple {

using board::Segmenting;
using board::SequinsController;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

void Couple::Start() {
  Prepare();
  CollectSequins();
  Check();
}

void Couple::Prepare() {
  // A second call must do nothing: the level flow prepares the board early and then puts its
  // pictures on it, and the plain colours set below would wipe them out.
  if (prepared) return;
  prepared = true;
  if (Segmenting* board = Segmenting::I.Get()) {
    board->pattern = Segmenting::Pattern::mini;
    board->Change();
    board->SetTexture(nullptr, 1, side1Color);
    board->SetTexture(nullptr, 0, side2Color);
  } else {
    platform::Log::Warning("Couple: no board; nothing to watch");
  }
}

void Couple::CollectSequins() {
  // One list per marker, even where nothing is found, so that list i still belongs to marker i.
  sequinsUnderPoint.assign(points.size(), {});
  allSequinsUnderPoints.clear();
  SequinsController* sc = SequinsController::I.Get();
  platform::Camera* cam = mainCam.Get();
  if (!sc || !cam) {
    platform::Log::Warning("Couple: no finger controller or camera; the markers watch nothing");
    return;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    // Through the interface onto the screen, then back into the world on the board's plane.
    Vector2 screen = points[i]->LocalToScreen({0.0f, 0.0f});
    Vector3 p = sc->BoardPoint(screen);
    for (const auto& o : sc->objs) {
      if (!o) continue;
      Vector3 w = o->transform.Position();
      if (w.x > p.x - kReach && w.x < p.x + kReach && w.y > p.y - kReach && w.y < p.y + kReach) {
        sequinsUnderPoint[i].push_back(o);
        allSequinsUnderPoints.push_back(o);
      }
    }
  }
}

void Couple::Update() {
  if (rotate)
    TurnBackStep();
  else
    Check();
}

int Couple::TurnedUnder(size_t i) const {
  int k = 0;
  if (i >= sequinsUnderPoint.size()) return 0;
  for (const auto& o : sequinsUnderPoint[i])
    if (o && o->transform.Rotation().z > kTurned) ++k;
  return k;
}

void Couple::Check() {
  indexes.clear();
  if (rotate) return;
  int touched = 0;
  for (size_t i = 0; i < sequinsUnderPoint.size(); ++i) {
    if (i < ignored.size() && ignored[i]) continue;
    int n = static_cast<int>(sequinsUnderPoint[i].size());
    int k = TurnedUnder(i);
    // Threshold rounds down: of 12 sequins, 480 / 100 gives 4 that must be turned.
    if (k >= Threshold(n)) indexes.push_back(static_cast<int>(i));
    if (k > 0) ++touched;
  }
  SequinsController* sc = SequinsController::I.Get();
  if (indexes.size() > 1) {
    lerpAngle = sc ? static_cast<float>(sc->ScreenHeight()) : 0.0f;
    rotate = true;
    // Listeners get a reference to indexes, which the next Check clears, so they must copy what
    // they want to keep.
    onTurnBack.Invoke(indexes);
  }
  if (touched > 1 && sc) sc->canRotate = false;
}

void Couple::TurnBackStep() {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) {
    rotate = false;
    return;
  }
  // Each frame takes 4 % off the height. From 1400 the sweep passes the end mark of 200 in its
  // 48th step; it would never reach 0 itself, hence the mark at a seventh of the screen.
  lerpAngle += (0.0f - lerpAngle) * 0.04f;
  Vector3 target = sc->BoardPoint({static_cast<float>(sc->ScreenWidth()) / 2.0f, lerpAngle});
  for (const auto& o : sc->objs) {
    if (!o || o->transform.Rotation().z <= -0.5f) continue;
    board::TiltRule::Pose(o->transform, target, 0.2f, platform::Random::Range(-0.2f, 0.2f));
  }
  sc->CheckActive();
  if (lerpAngle <= static_cast<float>(sc->ScreenHeight() / 7)) {
    sc->canRotate = true;
    rotate = false;
  }
}

}  // namespace couple
