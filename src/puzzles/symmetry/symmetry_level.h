#pragma once
// One symmetry level, as loaded from "SymmetryPrefabs/Lvl (2х2) #" + k. Child 0 of the level
// holds the figure (the shown half and its mirror image); children 1 and up are the marker
// points on the half the player has to stroke, drawn fully transparent until a hint shows
// them. Level space is the fine board's square: 1080 x 1080 units around the board's centre
// (see BoardFrame).
//
// On the training level a guide point walks from marker to marker, showing the strokes.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace puzzles {

class LevelSprite;

class SymmetryLevel : public platform::Component {
 public:
  // Level space per world unit of the board (1080 units over 20 cells of 0.3).
  static constexpr float kUnitsPerWorld = 180.0f;
  static constexpr float kSide = 1080.0f;
  // The guide's speed: 0.01 world units a frame.
  static constexpr float kGuideStep = 0.01f * kUnitsPerWorld;

  std::vector<platform::Ref<platform::GameObject>> points;  // the markers, children 1 and up
  platform::Ref<LevelSprite> mainSprite, flipSprite;        // the shown half, its mirror image
  platform::Ref<platform::GameObject> mainWidget, flipWidget;  // their frames
  bool isTrainingLevel = false;
  platform::Ref<platform::GameObject> trainingPoint;
  int counter = 0;  // the marker the guide is heading for

  // The two figure pictures, by resource path.
  void SetSprites(const std::string& main, const std::string& flip);
  // Hides the mirror image and the level itself (the editor, once a level is finished).
  void DisableLevel();
  // Every marker sprite (children 1 and up) at full opacity.
  void RevealMarkers();
  // One step of the guide (each frame on the training level).
  void MoveGuide();

  static void Register();

 protected:
  void Update() override;
};

}  // namespace puzzles
