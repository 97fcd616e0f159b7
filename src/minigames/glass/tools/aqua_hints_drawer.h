#pragma once
// The hint-line drawer of the level tools: with hint drawing on (the H key), a mouse drag
// becomes a chain of hint pieces instead of a line of the game; the main drawing is off
// meanwhile, so no ink is spent and no water starts. Save() writes what was drawn into the
// level file on screen as its hint lines, the points a finger would draw them by, and records
// them for the level generator. In normal
// play the drawer removes itself on its first frame; the level-tools mode keeps it.
#include <memory>
#include <string>
#include <vector>

#include "minigames/glass/tools/aqua_level_file.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace glass {

class Aqua_HintsDrawer : public platform::Component {
 public:
  static inline platform::Ref<Aqua_HintsDrawer> Instance;

  bool isDrawEnabled = false;
  std::vector<platform::Vector2> curPoints;
  float distance = 0.1f;  // the glass game's own minimum spacing of line points
  platform::Vector2 mouse, oldMouse;
  std::shared_ptr<platform::Sprite> pieceSprite;
  platform::Color pieceColor{1.0f, 0.55f, 0.15f, 0.9f};
  float screenWidth = 0.0f, screenHeight = 0.0f;
  platform::Ref<platform::GameObject> curCurve;
  // Kept past the first frame: the level-tools mode.
  bool keepForLevelTools = false;
  // Every line drawn since the last save or clear, in drawing order.
  HintLines lines;

  void DrawSetEnable(bool _isEnable);
  // Writes lines into the loaded level's file as its hint (replacing the old one) and reloads
  // the level. False, with a log line, when there is nothing drawn or no level file to write.
  bool Save();
  // Forgets what was drawn and removes its pieces.
  void Clear();

  // One drawing step for a pointer at a screen pixel (what each frame runs while drawing is on).
  void DrawStep(platform::Vector2 pixel, bool down, bool held, bool up);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TryAddPoint(platform::Vector2 p);
  void EndLine();
  std::vector<platform::Ref<platform::GameObject>> roots;
};

}  // namespace glass
