#pragma once
// The couple board mode on the fine board: marker points lie over the board and the mode
// watches the sequins under each. Once sequins are turned at more than one marker, stroking
// stops paying (the controller's canRotate); once two markers are uncovered to 40 %, a sweep
// from the top of the screen down turns the board back, and then stroking pays again.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class Camera;
class GameObject;
class Widget;
}  // namespace platform

namespace couple {

class Couple : public platform::Component {
 public:
  using ObjectList = std::vector<platform::Ref<platform::GameObject>>;

  // A sequin counts as turned when its world orientation's z is above this.
  static constexpr float kTurned = 0.1f;
  // Half the side of the square around a marker whose sequins it watches, world units.
  static constexpr float kReach = 0.7f;

  platform::Color side1Color = platform::Color::White();
  platform::Color side2Color = platform::Color::White();
  std::vector<platform::Ref<platform::Widget>> points;  // the markers, interface objects
  std::vector<ObjectList> sequinsUnderPoint;              // per marker (runtime)
  ObjectList allSequinsUnderPoints;                       // discovery order, repeats kept (runtime)
  std::vector<int> indexes;                               // markers uncovered in the latest check
  platform::Ref<platform::Camera> mainCam;
  platform::Ref<platform::GameObject> UICam;
  bool rotate = false;
  float lerpAngle = 0.0f;
  // Markers no longer watched (a found pair): they neither uncover nor stop the pay.
  std::vector<bool> ignored;
  // Raised when a turn-back starts, with the markers uncovered at that moment.
  platform::Event<const std::vector<int>&> onTurnBack;

  // Shows the fine board in the two plain colours; once (the start does it if nobody did).
  void Prepare();
  // Looks up the sequins under every marker again (after the markers moved or the board was
  // rebuilt); the start does this once.
  void CollectSequins();
  void Check();
  // One frame of the turn-back animation.
  void TurnBackStep();
  // Sequins under marker i that count as turned now.
  int TurnedUnder(size_t i) const;
  static int Threshold(int sequins) { return sequins * 40 / 100; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool prepared = false;
};

}  // namespace couple
