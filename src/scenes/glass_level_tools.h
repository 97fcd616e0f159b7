#pragma once
// The glass scene's level-tools mode (`paillette --scene Glass --level-tools`): the hint-line
// drawer kept in play, the level forcing and fixing, the renamer, and a developer panel at the
// top of the screen with their buttons. What the tools make is written into the level files
// under the assets folder's Glass/.
#include <functional>

namespace platform {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class Widget;
}  // namespace platform

namespace glass {
class Aqua_Debug;
class Aqua_Debug2;
class Aqua_HintsDrawer;
}  // namespace glass

namespace scenes {

// Set from the command line before the first scene is built.
void EnableGlassLevelTools(bool on);
bool GlassLevelToolsEnabled();

struct GlassLevelTools {
  glass::Aqua_HintsDrawer* drawer = nullptr;
  glass::Aqua_Debug* debug = nullptr;
  glass::Aqua_Debug2* renamer = nullptr;
  platform::Widget* panel = nullptr;
  platform::UILabel* status = nullptr;
  platform::UILabel* level = nullptr;
  platform::UIButton *hintButton = nullptr, *saveButton = nullptr, *clearButton = nullptr;
  platform::UIButton *previousLevel = nullptr, *nextLevel = nullptr, *fixButton = nullptr, *renumberButton = nullptr;
};

// The tools and their panel under root. levelShown: the number of the level on screen, for
// the panel's level label.
GlassLevelTools BuildGlassLevelTools(platform::Transform* root, std::function<int()> levelShown);

}  // namespace scenes
