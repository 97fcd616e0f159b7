#pragma once
// The developers' level editor. Its switches (hop, setAnchor, disabledChild, createLvl, reset,
// deleteLast) are acted on at the next frame and then cleared; CreateSymmetryLevel and
// CreateQuizLevel build one level after another, named so that they can be stored as the
// level resources the game loads. Here the editor also does what a development environment
// did for it: it places marker points where the developer taps (AddMarker) and saves the
// built levels as level files (SaveLevels).
// One class (with its .cpp, about 400 lines): the six switches, the two commands and saving
// all work on the same counters, the last level and the list of built levels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "puzzles/editor/colour_preview.h"

namespace platform {
class GameObject;
class Material;
class Texture2D;
class Widget;
}  // namespace platform

namespace puzzles {

class Symmetry;

class EditorController : public platform::Component {
 public:
  // Switches.
  bool hop = false;            // build the colours-by-numbers preview
  bool setAnchor = false;      // anchor the widgets of objects to their parents
  bool disabledChild = false;  // hide the leaf sprites of objects
  bool createLvl = false;      // give the markers of every built level the marker look
  bool reset = false;          // delete every built level
  bool deleteLast = false;     // delete the last built level

  std::vector<platform::Ref<platform::GameObject>> objects;
  // The preview.
  std::shared_ptr<platform::Texture2D> tex;
  platform::Ref<platform::GameObject> obj;  // the board pattern whose children are the sequins
  platform::Color color = platform::Color::White();
  std::vector<std::shared_ptr<platform::Material>> materials;
  // The colours-by-numbers mode's numbering (its Clear and AddColor): by default the mode's
  // when one is running; otherwise the editor numbers by the mode's rule itself.
  std::function<void()> clearNumbering;
  std::function<void(platform::Color, platform::GameObject& sequin)> addColor;

  // The level to build (a symmetry level or a quiz level button), and where.
  platform::Ref<platform::GameObject> levelTemplate;
  platform::Ref<platform::GameObject> parent;
  int createdCounter = 1;
  int spriteCounter = 1;
  std::vector<std::string> lvlSprites;  // in pairs: shown half, then mirror image (resource paths)
  int number = 1;
  int category = 0;
  platform::Ref<Symmetry> symmetry, symScr;
  std::string dot = "UI/Circle";  // the marker look
  platform::Ref<platform::GameObject> lastLevel;

  // Where SaveLevels writes; the scene sets it to the assets' "SymmetryPrefabs" folder.
  std::string outputFolder;
  // The marker points the developer places while building a level.
  platform::Color markerColour{1.0f, 0.8f, 0.3f, 1.0f};
  float markerSize = 44.0f;

  void CreateSymmetryLevel();
  // A quiz level button from levelTemplate (one with a quiz::QuizLevelItem) under parent: it
  // shows number, takes the index QuizLevelIndex(number, category), starts closed with no
  // stars, and parent's grid lays the buttons out again.
  void CreateQuizLevel();
  // A marker point on the level being built, at a screen point; false when it lies off it.
  bool AddMarker(platform::Vector2 screen);
  // Takes back the last marker point of the level being built.
  void RemoveLastMarker();
  // Finishes the level being built and writes every built level; the number written.
  int SaveLevels();

  // Anchors a widget to its parent's rectangle where it lies now, so it keeps its place and
  // proportion when the parent is resized.
  static void SetAnchors(platform::Widget& widget);
  // The integer of the digits of number followed by those of category (3 and 120 give 3120).
  static long long QuizLevelIndex(int number, int category);

  const cbn::Numbering& PreviewNumbering() const { return numbering; }
  // The preview draws each face of obj by its own renderer (the board's instanced drawing
  // has one look per layer); EndPreview gives the faces back their materials and the board
  // its instanced drawing.
  void EndPreview();
  bool Previewing() const { return previewing; }

 protected:
  void Update() override;

 private:
  void Preview();
  void FinishLevel(platform::GameObject& level);
  std::vector<platform::Ref<platform::GameObject>>* Built(const platform::Ref<Symmetry>& holder);

  void DrawFacesAlone(bool alone);

  cbn::Numbering numbering;
  bool previewing = false;
};

}  // namespace puzzles
