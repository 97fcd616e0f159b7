#pragma once
// Turns strokes into flips. Sits on the full-screen interface rectangle over the board and
// hears its pointer events; every drag sweeps spheres from the camera through the finger into
// the board and tilts each sequin hit toward a target, only ever in the stroke's direction, so
// stroking up shows one picture and stroking down the other. While fingers stroke it pays coins
// at a fixed rate, loops a rustle and lets each sequin click as it passes its flip zone.
// One class (with its .cpp, about 400 lines): the fingers, the sweep and the pay timer all step
// on the same drag event; the stroke geometry is in stroke_plan, the tilt in tilt_rule.
#include <memory>
#include <vector>

#include "board/finger.h"
#include "board/stroke_plan.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {
class AudioClip;
class Transform;
class Camera;
class GameObject;
class Widget;
}  // namespace platform

namespace board {

class Sequin;

class SequinsController : public platform::Component, public platform::UIPointerHandler {
 public:
  static inline platform::Ref<SequinsController> I;

  platform::Ref<platform::Widget> main;  // the rectangle whose plane takes finger positions
  platform::Ref<platform::Camera> cam;   // mappings, sweep origins, screen size
  std::vector<platform::Ref<platform::GameObject>> objs;  // every sequin of the active board
  std::vector<std::shared_ptr<Finger>> fingers;
  bool up = false;
  platform::Vector3 mainPos;  // board point of the finger being handled (also scratch)
  std::shared_ptr<Finger> currFinger;
  int maxFingers = 5;
  float distance = 0.12f;  // base sweep radius
  float z = 0.05f;         // depth of strong tilts (toward a screen edge, under the finger)
  float z1 = 0.3f;         // depth of the gentler tilts around the finger
  float time = 0.5f;       // stroking seconds per coin payment
  float timer = 0.0f;
  platform::Quaternion q;
  bool canRotate = true;
  bool canDown = true;
  platform::Vector3 origin, direction;  // the current sweep
  platform::Vector3 buf;                // the current screen-edge target
  platform::Vector3 point;              // the current interpolated stroke point
  platform::Vector3 pos;                // the sequin being posed
  bool mini = false;  // fine-board stroke rule
  int coinAmount = 1;
  bool useLoopSound = true;
  std::shared_ptr<platform::AudioClip> loopSound;
  platform::Event<> onFingerDrag, onFingerDown, onFingerUp;

  // Pointer events of the rectangle.
  void OnPointerDown(const platform::PointerEventData& e) override;
  void OnDrag(const platform::PointerEventData& e) override;
  void OnPointerUp(const platform::PointerEventData& e) override;
  bool HandlesDrag() const override { return true; }

  // Shows the face the sequin's tilt selects and clicks it through its flip zone.
  void ChechActiveSides(platform::GameObject* t);
  void CheckActive();
  // Rest pose of the whole board (every sequin shows side 1), then the shimmer.
  void RotateAllDown();
  void Randomize();
  void StopSounds();
  void ClearFingers() { fingers.clear(); }

  // The world point where the ray from `cam` through a screen point meets the rectangle's
  // plane. Without a rectangle the board plane z = 0 facing the camera is used.
  platform::Vector3 BoardPoint(platform::Vector2 screen) const;
  // Board points beyond the top and bottom screen edges at the horizontal centre.
  platform::Vector3 TopEdgeTarget() const;
  platform::Vector3 BottomEdgeTarget() const;
  int ScreenWidth() const;
  int ScreenHeight() const;
  StrokeSettings Settings() const { return {distance, z, z1}; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PayCoins();
  void RunSweep(const Sweep& sweep, platform::Vector2 fingerScreen);
  void Pose(platform::GameObject* sequin, platform::Vector3 target, float depth, SweepAction action);
  void Nudge(platform::GameObject* sequin);
  void StopLoop();
  void SideCheck(platform::Transform& t, Sequin& s);

  struct Hit {
    platform::GameObject* object;
    Sequin* sequin;
  };
  std::vector<Hit> hitScratch;  // reused so a drag allocates nothing
};

}  // namespace board
