/*
 * Turns pointer samples, live or replayed, into lines of box segments that use up ink and become
 * physical bodies. Update picks the source, and DrawStep opens, extends or ends the current line.
 * A point is accepted only if the way to it is clear; EndCurve then welds the line to an older one
 * or activates it by itself. curves, lineInk, lineWelded and attemptStrokes hold one entry per
 * finished line in the same order, so code that adds or removes a line has to keep all four in
 * step.
 */
#include "minigames/glass/aqua_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/glass/aqua_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/random.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace glass {

using platform::GameObject;
using platform::Physics2D;
using platform::Vector2;
using platform::Vector3;

namespace {

platform::Quaternion AboutNormal(float degrees) { return platform::Quaternion::Euler(0.0f, 0.0f, degrees); }

}  // namespace

// The arc cosine of the x part gives the angle, and the higher end decides its sign. From (0, 0)
// to (1, 1) the result is -135, for a symmetric box the same tilt as 45. The clamp keeps rounding
// from leaving the range of acos; coinciding points give 0.
float SegmentAngle(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  float angle = 0.0f;
  if (d.Magnitude() >= 1e-15f) {
    const float c = std::clamp(d.x / d.Magnitude(), -1.0f, 1.0f);
    angle = std::acos(c) * 57.29577951308232f;
  }
  return a.y > b.y ? angle : -angle;
}

// ---- Aqua_Mel ----

void Aqua_Mel::Init(platform::Color color) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (platform::Random::Range(0, 3) == 0) {
      if (parts[i]) platform::Destroy(parts[i]->gameObject);
      parts[i] = nullptr;
      ++i;  // two neighbouring crumbs are never both removed
    }
  }
  for (auto& part : parts)
    if (part) part->color = color;
  if (stroke) stroke->color = color;
}

// Points the copy at its own parts; otherwise Init on a new segment would colour and destroy the
// crumbs of the template.
void Aqua_Mel::OnCloned(const platform::CloneMap& map) {
  stroke = map.Remap(stroke);
  for (auto& part : parts) part = map.Remap(part);
}

// ---- StrokePlayer ----

StrokePlayer::StrokePlayer(std::vector<std::vector<Vector2>> strokes, float step) {
  for (const auto& points : strokes) {
    // Next indexes the current stroke without a check, so an empty one must not get in.
    if (points.empty()) continue;
    std::vector<PointerSample> out;
    out.push_back({points.front(), true, true, false});
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vector2 a = points[i - 1], b = points[i];
      // A positive step splits long spans: distance 1 with step 0.3 gives ceil(3.33) = 4 samples,
      // 0.25 apart.
      const int n = step > 0.0f ? std::max(1, static_cast<int>(std::ceil(Vector2::Distance(a, b) / step))) : 1;
      for (int k = 1; k <= n; ++k) out.push_back({a + (b - a) * (static_cast<float>(k) / n), false, true, false});
    }
    out.push_back({points.back(), false, false, true});
    // A frame with the finger lifted before the next stroke.
    out.push_back({points.back(), false, false, false});
    samples.push_back(std::move(out));
  }
}

PointerSample StrokePlayer::Next() {
  if (Done()) return {};
  PointerSample s = samples[stroke][sample];
  if (++sample >= samples[stroke].size()) {
    sample = 0;
    ++stroke;
  }
  return s;
}

// ---- Aqua_Draw ----

void Aqua_Draw::Awake() { platform::ClaimInstance(Instance, this); }

void Aqua_Draw::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_Draw::Start() {
  ResetDraw();
  platform::Input::simulateMouseWithTouches = true;
}

// While a player is set the real pointer is ignored. The player is dropped as soon as its last
// sample is taken, and that sample is still drawn.
void Aqua_Draw::Update() {
  if (!isDrawEnabled) {
    if (soundMel && soundMel->IsPlaying()) soundMel->Stop();
    return;
  }
  PointerSample s;
  if (player) {
    s = player->Next();
    if (player->Done()) player.reset();
  } else {
    const platform::Vector3 m = platform::Input::mousePosition;
    screenWidth = static_cast<float>(platform::Screen::width);
    screenHeight = static_cast<float>(platform::Screen::height);
    s.position = ScreenToWorld({m.x, m.y});
    s.down = platform::Input::GetMouseButtonDown(0);
    s.held = platform::Input::GetMouseButton(0);
    s.up = platform::Input::GetMouseButtonUp(0);
  }
  DrawStep(s);
}

// The screen centre is world (0, 0). At 1080 x 1920 with worldSize 10 the right edge is 0.5 *
// 0.5625 * 10 = 2.81. WorldToScreen is the inverse and has to change together with this.
Vector2 Aqua_Draw::ScreenToWorld(Vector2 pixel) const {
  const float w = static_cast<float>(std::max(1, platform::Screen::width));
  const float h = static_cast<float>(std::max(1, platform::Screen::height));
  return {(pixel.x - w / 2.0f) / w * (w / h * worldSize.x), (pixel.y - h / 2.0f) / h * worldSize.y};
}

Vector2 Aqua_Draw::WorldToScreen(Vector2 world) const {
  const float w = static_cast<float>(std::max(1, platform::Screen::width));
  const float h = static_cast<float>(std::max(1, platform::Screen::height));
  return {w / 2.0f + world.x * h / std::max(worldSize.x, 1e-6f), h / 2.0f + world.y * h / std::max(worldSize.y, 1e-6f)};
}

void Aqua_Draw::SetStrokePlayer(std::shared_ptr<StrokePlayer> p) { player = std::move(p); }

void Aqua_Draw::DrawStep(const PointerSample& s) {
  screenWidth = static_cast<float>(platform::Screen::width);
  screenHeight = static_cast<float>(platform::Screen::height);
  mouse = s.position;

  if (platform::Time::frameCount % 20 == 0 && soundMel) {
    const bool still = mouse == oldMouse || !s.held || !curCurve;
    if (still) {
      soundMel->Pause();
    } else if (!soundMel->IsPlaying()) {
      soundMel->Play();
    }
  }

  // Above the limit the line ends and a press starts none. Coming back down with the finger held
  // does not resume it, because only a press opens a line.
  if (mouse.y > kTopLimit) {
    EndCurve();
    oldMouse = mouse;
    return;
  }
  if (s.down || s.up) {
    if (s.down) NewCurve();
    if (s.up) EndCurve();
  } else if (s.held && curCurve) {
    UpdatePen(mouse, Vector2::Distance(mouse, oldMouse));
    // An oldMouse of (0, 0) stands for no earlier position, as DrawSetEnable leaves it. Recording
    // comes first because TryAddNewPoint may end the line and clear stroke; refused points are
    // recorded too.
    if (oldMouse == Vector2{} || !(mouse == oldMouse)) {
      if (stroke) Record(mouse);
      TryAddNewPoint(mouse);
    }
  }
  oldMouse = mouse;
}

// Past the limit every second sample goes, but the newest stays: six points leave 0, 2, 4 and 5.
// Assigning through stroke replaces the contents of the entry in attemptStrokes, so the pointer
// stays valid.
void Aqua_Draw::Record(Vector2 p) {
  stroke->push_back(p);
  if (stroke->size() <= kMaxStrokeSamples) return;
  // A finger kept moving for minutes: the record is simplified rather than grown without end.
  std::vector<Vector2> thinned;
  thinned.reserve(stroke->size() / 2 + 1);
  for (std::size_t i = 0; i < stroke->size(); i += 2) thinned.push_back((*stroke)[i]);
  if (thinned.back() != stroke->back()) thinned.push_back(stroke->back());
  *stroke = std::move(thinned);
  platform::Log::Info("Aqua_Draw: a long stroke was simplified to " + std::to_string(stroke->size()) + " points for the replay");
}

// Without ink no line begins. stroke is taken only after push_back, which may move the entries of
// attemptStrokes, and inkAtLineStart lets EndCurve work out what the line cost.
void Aqua_Draw::NewCurve() {
  if (curDistance <= 0.0f) return;
  if (!curveTemplate) {
    platform::Log::Error("Aqua_Draw: no line template; nothing is drawn");
    return;
  }
  if (curCurve) EndCurve();
  curPoints.clear();
  GameObject* root = platform::Instantiate(curveTemplate.Get(), curvesParent ? &curvesParent->transform : nullptr);
  root->transform.SetPosition({0.0f, 0.0f, 0.0f});
  root->transform.SetRotation(platform::Quaternion::Identity());
  curves.emplace_back(root);
  curCurve = root;
  curColl = root->GetComponent<platform::CompositeCollider2D>();
  boxColliders.clear();
  inkAtLineStart = curDistance;
  attemptStrokes.push_back({mouse});
  stroke = &attemptStrokes.back();
}

void Aqua_Draw::TryAddNewPoint(Vector2 p) {
  if (!curCurve) return;
  if (curPoints.empty()) {
    // Refuses a start inside a collider found on the 10 units above the point; one that merely
    // lies above it does not matter. Later samples try again.
    hits = Physics2D::RaycastAll(p + Vector2{0.0f, 10.0f}, {0.0f, -1.0f}, 10.0f, raycastMask);
    for (const auto& hit : hits)
      if (hit.collider && hit.collider->OverlapPoint(p)) return;
    curPoints.push_back(p);
    ShowPen(true);
    return;
  }
  const Vector2 q = curPoints.back();
  if (Vector2::Distance(p, q) < kMinSpacing) return;
  // A refusal leaves curPoints as it is, so the next sample is tested from the same last point and
  // the line goes on once that way is clear.
  if (CheckGrayLine(q, p)) return;
  if (static_cast<int>(curPoints.size()) >= kMaxPointsPerLine) {
    // Simplified rather than refused: the line goes on from its last point.
    platform::Log::Warning("Aqua_Draw: a line of more than " + std::to_string(kMaxPointsPerLine) +
                           " points is ended there");
    EndCurve();
    return;
  }
  Add2DCollider(q, p);
  curPoints.push_back(p);
  // Has to come last: at zero ink it ends the line, and EndCurve needs the new segment and point
  // in their lists.
  ReduceDistance(Vector2::Distance(curPoints[curPoints.size() - 2], curPoints.back()));
}

// Casts three parallel rays, along the middle and 0.07 to each side, so a line does not slip past
// a corner that the middle ray misses. One hit refuses the stretch, and grayLine marks it until a
// later test is clear or the line ends.
bool Aqua_Draw::CheckGrayLine(Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  Vector2 n{d.y, -d.x};
  n = n.Magnitude() < 1e-5f ? Vector2{} : n.Normalized() * 0.07f;
  const Vector2 starts[3] = {a, a + n, a - n};
  bool hit = false;
  for (const Vector2& from : starts) {
    const Vector2 to = from + d;
    raycastHit2D = Physics2D::Raycast(from, to - from, Vector2::Distance(from, to) + 0.05f, raycastMask);
    if (raycastHit2D) {
      hit = true;
      break;
    }
  }
  if (grayLine) {
    grayLine->SetActive(hit);
    if (hit) {
      const Vector2 mid = (a + b) * 0.5f;
      grayLine->transform.SetPosition({mid.x, mid.y, -0.05f});
      grayLine->transform.SetLocalScale({Vector2::Distance(a, b), 0.08f, 1.0f});
      grayLine->transform.SetRotation(AboutNormal(SegmentAngle(a, b)));
    }
  }
  return hit;
}

// The box is scaled 0.03 longer than the stretch, 0.23 for 0.20, so neighbours overlap at bends.
// Without a template or composite nothing is added, and EndCurve treats the line like a tap.
void Aqua_Draw::Add2DCollider(Vector2 a, Vector2 b) {
  if (!curColl || !segmentTemplate) return;
  GameObject* seg = platform::Instantiate(segmentTemplate.Get(), &curColl->gameObject->transform);
  const Vector2 mid = (a + b) * 0.5f;
  seg->transform.SetPosition({mid.x, mid.y, 0.0f});
  seg->transform.SetLocalScale({Vector2::Distance(a, b) + 0.03f, 0.08f, 1.0f});
  seg->transform.SetRotation(AboutNormal(SegmentAngle(a, b)));
  if (auto* mel = seg->GetComponent<Aqua_Mel>()) mel->Init(GetNextColor());
  if (auto* box = seg->GetComponent<platform::BoxCollider2D>()) box->SetUsedByComposite(true);
  boxColliders.emplace_back(seg);
}

// The geometry is built before the centre of mass is read, because that depends on the shape, and
// again at the end, because the segments have moved relative to the root. They are gathered in a
// list first, as detaching them alters the children being walked.
void Aqua_Draw::ActivateCollider() {
  if (!curColl) return;
  GameObject* root = curColl->gameObject;
  curColl->SetIsTrigger(false);
  auto* rb = root->GetComponent<platform::Rigidbody2D>();
  if (rb) rb->SetBodyType(platform::RigidbodyType2D::Dynamic);
  curColl->GenerateGeometry();
  // Every segment of the line leaves while the root moves to the centre of mass, the older
  // segments of a welded line too, or they would jump with the root.
  std::vector<platform::Transform*> segments;
  for (platform::Transform* child : root->transform.Children())
    if (child->gameObject->GetComponent<platform::BoxCollider2D>()) segments.push_back(child);
  for (platform::Transform* t : segments) t->SetParent(nullptr, true);
  if (rb) {
    const Vector2 com = rb->WorldCenterOfMass();
    root->transform.SetPosition({com.x, com.y, 0.0f});
  }
  for (platform::Transform* t : segments) t->SetParent(&root->transform, true);
  curColl->GenerateGeometry();
}

// The sway follows the distance travelled, not time, so a resting pen keeps its angle, between -45
// and -15 degrees.
void Aqua_Draw::UpdatePen(Vector2 position, float travel) {
  if (!pen) return;
  pen->transform.SetPosition({position.x, position.y, -0.2f});
  tempRotation += travel;
  pen->transform.SetRotation(AboutNormal(std::sin(tempRotation) * 15.0f - 30.0f));
}

void Aqua_Draw::ShowPen(bool show) {
  if (pen) pen->SetActive(show);
}

// Returns at once when no line is open, so callers need not check. The controller hears of the
// first line before it is welded or made dynamic. Ink and weld flag are stored once per kept line,
// which CanUndo relies on.
void Aqua_Draw::EndCurve() {
  if (!curCurve) return;
  if (!boxColliders.empty()) {
    if (curves.size() == 1)
      if (Aqua_Controller* c = Aqua_Controller::Instance.Get()) c->FirstCurveWasCreated();
    const bool welded = CheckEndCurve();
    if (!welded) ActivateCollider();
    lineInk.push_back(inkAtLineStart - curDistance);
    lineWelded.push_back(welded);
  } else {
    // A tap, or every point refused: no line, and the controller is not told.
    GameObject* root = curCurve.Get();
    curves.erase(std::remove_if(curves.begin(), curves.end(), [root](const auto& r) { return r.Get() == root; }),
                 curves.end());
    platform::Destroy(root);
    if (!attemptStrokes.empty()) attemptStrokes.pop_back();
  }
  curCurve = nullptr;
  stroke = nullptr;
  boxColliders.clear();
  ShowPen(false);
  if (grayLine) grayLine->SetActive(false);
}

// Joins the line to the first older one it meets, and to no further one. The segments keep their
// place in the world while they change root, and ActivateCollider re-centres the older body. The
// emptied root stays in curves, so the lists still match in length.
bool Aqua_Draw::CheckEndCurve() {
  for (std::size_t i = 0; i + 1 < curPoints.size(); ++i) {
    const Vector2 a = curPoints[i], b = curPoints[i + 1];
    platform::RaycastHit2D hit = Physics2D::Raycast(a, b - a, Vector2::Distance(a, b) + 0.05f, weldMask);
    if (!hit || !hit.collider || !hit.collider->gameObject->CompareTag(kCurveTag)) continue;
    platform::Transform* older = hit.GetTransform();
    if (!older || older->gameObject == curCurve.Get()) continue;
    for (auto& seg : boxColliders)
      if (seg) seg->transform.SetParent(older, true);
    if (curColl) platform::Destroy(curColl.Get());
    curColl = older->gameObject->GetComponent<platform::CompositeCollider2D>();
    ActivateCollider();
    return true;
  }
  return false;
}

// The last stretch may overdraw: 0.05 left minus 0.20 gives -0.15. The value is left negative so
// that an undo returns exactly what the line cost.
void Aqua_Draw::ReduceDistance(float value) {
  curDistance -= value;
  UpdateDistance();
  if (curDistance <= 0.0f) EndCurve();
}

void Aqua_Draw::UpdateDistance() {
  const float fill = maxDistance > 0.0f ? curDistance / maxDistance : 0.0f;
  if (distanceBar) distanceBar->SetFillAmount(fill);
  if (percentLabel) percentLabel->SetText(std::to_string(GetPercent()) + "%");
}

// Clamped because curDistance can fall below 0, and cut off rather than rounded: 79.9 percent
// reads 79, which earns one crystal, not two.
int Aqua_Draw::GetPercent() const {
  const float fill = maxDistance > 0.0f ? std::clamp(curDistance / maxDistance, 0.0f, 1.0f) : 0.0f;
  return static_cast<int>(fill * 100.0f);
}

// Moves on before reading and wraps to the first colour; an index left over from a longer preset
// also lands on 0.
platform::Color Aqua_Draw::GetNextColor() {
  if (curColors.empty()) return platform::Color::White();
  currentColorNum += 1;
  if (currentColorNum >= static_cast<int>(curColors.size())) currentColorNum = 0;
  return curColors[static_cast<std::size_t>(currentColorNum)];
}

void Aqua_Draw::SetColor(int index) {
  if (index < 0 || index >= static_cast<int>(colorsPresets.size()) || colorsPresets[index].colors.empty()) {
    platform::Log::Error("Aqua_Draw: line colour preset " + std::to_string(index) + " does not exist");
    return;
  }
  curColors = colorsPresets[static_cast<std::size_t>(index)].colors;
}

void Aqua_Draw::DrawSetEnable(bool enable) {
  isDrawEnabled = enable;
  if (!enable) oldMouse = Vector2{};
}

// Drops an open line without EndCurve, so the controller is not told of it, and ends a running
// replay. Whoever wants the strokes copies them beforehand, as ResetLevel does.
void Aqua_Draw::ResetDraw() {
  isDrawEnabled = true;
  ShowPen(false);
  curDistance = maxDistance;
  UpdateDistance();
  for (auto& root : curves)
    if (root) platform::Destroy(root.Get());
  curves.clear();
  curCurve = nullptr;
  curColl = nullptr;
  boxColliders.clear();
  curPoints.clear();
  attemptStrokes.clear();
  lineInk.clear();
  stroke = nullptr;
  player.reset();
  lineWelded.clear();
  if (grayLine) grayLine->SetActive(false);
}

// A welded line has given its segments to an older body and cannot be removed alone, so it blocks
// undo until a newer separate line is drawn, and then only that one can go.
bool Aqua_Draw::CanUndo() const {
  return !curCurve && !curves.empty() && lineInk.size() == curves.size() && lineWelded.size() == curves.size() &&
         !lineWelded.back() && curves.back();
}

// Gives back the stored cost, capped at maxDistance: 6 left plus 2.5 makes 8.5. The stroke goes
// too, so a later replay does not include the undone line.
bool Aqua_Draw::UndoLastLine() {
  if (!CanUndo()) return false;
  platform::Destroy(curves.back().Get());
  curves.pop_back();
  curDistance = std::min(maxDistance, curDistance + lineInk.back());
  lineInk.pop_back();
  lineWelded.pop_back();
  if (!attemptStrokes.empty()) attemptStrokes.pop_back();
  UpdateDistance();
  return true;
}

}  // namespace glass
