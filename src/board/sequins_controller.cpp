/*
 * Carries a pointer event through to turned sequins. OnPointerDown records a finger and
 * OnPointerUp drops it; OnDrag maps the finger to a board point, lets StrokePlan decide the sweeps
 * and hands them to RunSweep one by one. RunSweep collects the sequins hit, and Pose or Nudge
 * turns them; after Pose, SideCheck swaps the face and clicks. The steps share members instead of
 * passing everything along: mainPos and up must be set before the first sweep, because Pose and
 * Nudge read them. CheckActive and RotateAllDown work on the whole of objs without a stroke.
 */
#include "board/sequins_controller.h"

#include <algorithm>

#include "board/sequin.h"
#include "board/sequin_sounds.h"
#include "board/tilt_rule.h"
#include "economy/coin_sink.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/ray.h"
#include "platform/physics3d/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/random.h"
#include "platform/ui/widget.h"
#include "services/loop_sound_player.h"

namespace board {

using economy::ICoinSink;
using platform::GameObject;
using platform::PointerEventData;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using services::ILoopSoundPlayer;

namespace {

// Hit lists reused by every sweep of every controller (main thread only).
std::vector<platform::RaycastHit>& HitBuffer() {
  static std::vector<platform::RaycastHit> hits;
  return hits;
}

}  // namespace

// ---- lifecycle ----

void SequinsController::Awake() { I = this; }

void SequinsController::Start() {
  timer = time;
  onFingerDrag.Add([] {});
  onFingerDown.Add([] {});
  onFingerUp.Add([] {});
}

// ---- mapping ----

int SequinsController::ScreenWidth() const { return cam ? cam->PixelWidth() : platform::Screen::width; }
int SequinsController::ScreenHeight() const { return cam ? cam->PixelHeight() : platform::Screen::height; }

// With neither rectangle nor camera, screen coordinates pass through as board coordinates at z 0.
// When a ray misses, the result is mainPos, the last point handled, so the event adds no travel of
// its own.
Vector3 SequinsController::BoardPoint(Vector2 screen) const {
  const platform::Camera* camera = cam.Get();
  Vector3 world;
  if (main) {
    if (platform::ScreenPointToWorldPointInRectangle(main->transform, screen, camera, world)) return world;
    return mainPos;  // the ray misses the rectangle's plane: stay where the finger was
  }
  if (!camera) return {screen.x, screen.y, 0.0f};
  platform::Ray ray = camera->ScreenPointToRay(screen);
  float enter = 0.0f;
  if (ray.IntersectPlane(Vector3::Zero(), Vector3::Back(), enter)) return ray.GetPoint(enter);
  return mainPos;
}

// Aims 10 pixels past the screen: on a 1080 by 1920 screen this maps (540, 1930), and
// BottomEdgeTarget maps (540, -10).
Vector3 SequinsController::TopEdgeTarget() const {
  return BoardPoint({static_cast<float>(ScreenWidth() / 2), static_cast<float>(ScreenHeight() + 10)});
}

Vector3 SequinsController::BottomEdgeTarget() const {
  return BoardPoint({static_cast<float>(ScreenWidth() / 2), -10.0f});
}

// ---- pointer events ----

void SequinsController::OnPointerDown(const PointerEventData& e) {
  if (static_cast<int>(fingers.size()) < maxFingers) {
    mainPos = BoardPoint(e.position);
    fingers.push_back(std::make_shared<Finger>(e, mainPos));
    if (useLoopSound && canRotate) {
      if (ILoopSoundPlayer* player = ILoopSoundPlayer::current.Get()) player->PlayLoopSound(loopSound, 0.0f, "");
    }
  }
  onFingerDown.Invoke();
}

// The timer moves only on drag events, so a resting finger earns nothing. With time 0.5 and a
// deltaTime of 0.25, two events bring the timer to 0 and the third pays and rearms it. It rearms
// even when canRotate is off, so that interval's payment is not saved for later.
void SequinsController::PayCoins() {
  // Counted per drag event: two moving fingers run the timer twice as fast.
  if (timer > 0.0f) {
    timer -= platform::Time::deltaTime;
    return;
  }
  if (canRotate) {
    if (ICoinSink* store = ICoinSink::current.Get()) store->AddCurrency(coinAmount, ICoinSink::kCoins, -1);
  }
  timer = time;
}

void SequinsController::OnDrag(const PointerEventData& e) {
  PayCoins();

  for (const auto& f : fingers) {
    if (f->data.pointerId == e.pointerId) {
      currFinger = f;
      currFinger->data = e;
      break;
    }
  }
  // An untracked pointer (beyond maxFingers) moves the finger handled last.
  if (!currFinger) return;

  mainPos = BoardPoint(currFinger->data.position);
  // lastPos still holds the previous event's point here. A purely sideways move gives dy 0 and
  // keeps the earlier direction, so up always has a value for the plan.
  float dy = mainPos.y - currFinger->lastPos.y;
  if (dy > 0.0f)
    up = true;
  else if (dy < 0.0f)
    up = false;

  StrokeInput in;
  in.mini = mini;
  in.canRotate = canRotate;
  in.canDown = canDown;
  in.up = up;
  in.lastPos = currFinger->lastPos;
  in.mainPos = mainPos;
  StrokePlan plan = StrokePlan::Make(in, Settings());
  if (plan.Count() > 0) {
    Vector2 screen = currFinger->data.position;
    for (const Sweep& sweep : plan) {
      if (plan.Fast()) point = sweep.toward;
      RunSweep(sweep, screen);
    }
  }
  // A fast downward stroke with canDown off has no sweeps, so the loop above never sets point;
  // this line still does.
  if (plan.Fast()) point = plan.LastPoint();

  onFingerDrag.Invoke();
  // Must come last: the plan measures the travelled distance from the old lastPos.
  currFinger->lastPos = mainPos;
}

void SequinsController::OnPointerUp(const PointerEventData& e) {
  // Listeners run before the erase, so they still find the lifted finger in fingers.
  onFingerUp.Invoke();
  auto it = std::find_if(fingers.begin(), fingers.end(),
                         [&](const std::shared_ptr<Finger>& f) { return f->data.pointerId == e.pointerId; });
  if (it != fingers.end()) fingers.erase(it);
  if (fingers.empty()) StopLoop();
}

void SequinsController::StopLoop() {
  ILoopSoundPlayer* player = ILoopSoundPlayer::current.Get();
  if (!player) return;
  if (useLoopSound)
    player->StopLoopSound("");
  else
    player->StopAllOneshots();
}

void SequinsController::StopSounds() { StopLoop(); }

// ---- sweeps ----

void SequinsController::RunSweep(const Sweep& sweep, Vector2 fingerScreen) {
  const platform::Camera* camera = cam.Get();
  origin = camera ? camera->ScreenToWorldPoint({fingerScreen.x, fingerScreen.y, 0.0f})
                  : Vector3(fingerScreen.x, fingerScreen.y, -1.0f);
  direction = sweep.toward - origin;

  // Where the sphere goes and what the sequins tilt toward are separate: in a fast stroke each
  // sweep passes through its own interpolated point, yet a Finger target is still the new finger
  // point.
  Vector3 target = mainPos;
  if (sweep.target == SweepTarget::TopEdge)
    target = buf = TopEdgeTarget();
  else if (sweep.target == SweepTarget::BottomEdge)
    target = buf = BottomEdgeTarget();

  auto& hits = HitBuffer();
  platform::Physics::SphereCastNonAlloc(origin, sweep.radius, direction, hits);

  // A piece carries a box and a sphere: take each piece once per sweep.
  hitScratch.clear();
  // Hits are gathered in full before anything turns. Dropping repeats matters most for Nudge,
  // whose turns add up: a piece taken twice would turn twice as far.
  for (const platform::RaycastHit& hit : hits) {
    GameObject* g = hit.gameObject;
    if (!g) continue;
    bool seen = false;
    for (const Hit& h : hitScratch) seen = seen || h.object == g;
    if (seen) continue;
    if (Sequin* s = g->GetComponent<Sequin>()) hitScratch.push_back({g, s});
  }
  for (const Hit& h : hitScratch) {
    if (sweep.action == SweepAction::Nudge) {
      Nudge(h.object);
    } else {
      Pose(h.object, target, sweep.depth, sweep.action);
      SideCheck(h.object->transform, *h.sequin);
    }
  }
}

void SequinsController::Pose(GameObject* sequin, Vector3 target, float depth, SweepAction action) {
  platform::Transform& t = sequin->transform;
  pos = t.Position();
  // A target above the sequin gives a positive tilt, one below a negative tilt, and more depth
  // flattens it. A height difference of 0.4 at depth 0.3 gives length 0.5 and a raw value of 0.4 /
  // sqrt(0.8), about 0.447, or about 0.408 once normalised. At depth 3 the raw value is only about
  // 0.066.
  q = TiltRule::Orientation(TiltRule::Value(target.y - pos.y, depth));
  // Compare with the z the sequin would really get: q is normalised on assignment, so its z is
  // below the raw tilt value, and comparing with the raw value would let an upward stroke pull
  // a sequin that is already tilted a little further up back down to the target.
  float tilt = q.Normalized().z;
  float zc = t.Rotation().z;
  switch (action) {
    case SweepAction::Raise:
      if (zc <= tilt) t.SetRotation(q);
      break;
    case SweepAction::Lower:
      if (zc >= tilt) t.SetRotation(q);
      break;
    case SweepAction::Follow:
      if (up && zc <= tilt) t.SetRotation(q);
      zc = t.Rotation().z;
      if (!up && canDown && zc >= tilt) t.SetRotation(q);
      break;
    case SweepAction::Nudge:
      break;
  }
}

// Unlike Pose, this adds a small turn to the current rotation, so repeated drag events accumulate.
// Only sequins more than 0.4 behind the stroke, measured in rotation z against this object's own,
// are touched: with g at 0, an upward stroke turns one at -0.5 and leaves one at -0.3. The
// sideways turn depends on which side of the finger the piece lies and is skipped when the x
// values are equal.
void SequinsController::Nudge(GameObject* sequin) {
  platform::Transform& t = sequin->transform;
  float g = transform->Rotation().z;
  float zc = t.Rotation().z;
  float x = t.Position().x;
  if (up && zc < g - 0.4f) {
    if (mainPos.x > x)
      t.Rotate({0.0f, 0.0f, -5.0f});
    else if (x > mainPos.x)
      t.Rotate({0.0f, 0.0f, 5.0f});
    t.Rotate({-3.0f, 0.0f, 0.0f});
  } else if (!up && zc > g + 0.4f && canDown) {
    if (x < mainPos.x)
      t.Rotate({0.0f, 0.0f, 5.0f});
    else if (x > mainPos.x)
      t.Rotate({0.0f, 0.0f, -5.0f});
    t.Rotate({3.0f, 0.0f, 0.0f});
  }
}

// ---- side check and poses ----

void SequinsController::ChechActiveSides(GameObject* t) {
  if (!t) return;
  if (Sequin* s = t->GetComponent<Sequin>()) SideCheck(t->transform, *s);
}

// The face follows the sign of z, with exactly 0 showing side 1. The sound depends on isUp, which
// changes only inside the two angle zones; between them it keeps its value, so wobbling there is
// silent. Entering the opposite zone plays the turning sound, while each check inside the zone
// already recorded asks for the same-side sound.
void SequinsController::SideCheck(platform::Transform& t, Sequin& s) {
  s.ShowSide(t.Rotation().z > 0.0f ? 0 : 1);

  float a = t.LocalEulerAngles().x;
  ISequinSounds* sounds = ISequinSounds::current.Get();
  if (a > 285.0f && a < 320.0f) {
    if (s.isUp) {
      if (sounds) sounds->PlaySequin2Sound(-1, 1.0f);
    } else {
      s.isUp = true;
      if (sounds) sounds->PlaySequinSound(-1, 0.5f);
    }
  }
  if (a > 42.0f && a < 77.0f) {
    if (!s.isUp) {
      if (sounds) sounds->PlaySequin2Sound(-1, 1.0f);
    } else {
      s.isUp = false;
      if (sounds) sounds->PlaySequinSound(-1, 0.5f);
    }
  }
}

void SequinsController::CheckActive() {
  for (const auto& o : objs)
    if (o) ChechActiveSides(o.Get());
}

// Poses directly through TiltRule, without Pose's direction tests, so raised sequins come down
// too. It overwrites mainPos. CheckActive runs before Randomize, so faces and zones are judged on
// the even pose.
void SequinsController::RotateAllDown() {
  mainPos = BoardPoint({static_cast<float>(ScreenWidth() / 2), -300.0f});
  for (const auto& o : objs)
    if (o) TiltRule::Pose(o->transform, mainPos, 0.2f, 0.0f);
  CheckActive();
  Randomize();
}

// Only y is disturbed. Normalising may change the size of z but not its sign, so the face already
// shown stays right. Each call starts from the current rotation, so repeated calls drift further.
void SequinsController::Randomize() {
  for (const auto& o : objs) {
    if (!o) continue;
    Quaternion r = o->transform.Rotation();
    r.y += platform::Random::Range(-0.1f, 0.1f);
    o->transform.SetRotation(r);
  }
}

}  // namespace board
