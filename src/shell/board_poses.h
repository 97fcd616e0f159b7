#pragma once
// Every pose the shell gives the whole board, in one place: each sequin of the finger
// controller's board tilted toward one screen point with the tilt rule, then the faces the
// poses select shown. Also the board colours the shell's screens put on the two sides.
#include <cstddef>

namespace shell {

class Game;

class BoardPoses {
 public:
  explicit BoardPoses(const Game& game) : game(game) {}

  // Toward the board point of (width / 2, screenY), jitter uniform in [-jitter, jitter].
  void PoseBoard(float screenY, float depth, float jitter) const;
  // The same toward the screen centre as the finger controller's camera sees it.
  void PoseBoardToCentre(float depth, float jitter) const;

  // The poses of the screens.
  void PoseForMenu() const { PoseBoard(-100.0f, 0.2f, 0.0f); }
  void PoseForGame() const { PoseBoard(-10.0f, 0.2f, 0.2f); }
  // Both faces of a design at once: sequins above screen height splitY lean fully toward a
  // point far below (side 1), the others toward a point far above (side 0), so none stands
  // edge-on at the seam; jitter as above.
  void PoseBoardSplit(float splitY, float depth, float jitter) const;
  // Where the faces meet while designing: the middle of the shell's makeBoardWindow on
  // screen (the screen's middle without one).
  float MakeSplitY() const;

  // The upper part of the board left visible shows one side of the design, the lower part the
  // other; a pose toward one centre point would leave the rows at the seam edge-on.
  void PoseForMake() const { PoseBoardSplit(MakeSplitY(), 0.2f, 0.2f); }
  // The picture of a saved design: both sides split at the centre.
  void PoseForDesignPicture() const { PoseBoardSplit(static_cast<float>(ScreenHeight() / 2), 0.2f, 0.3f); }
  // One step of a board animation toward the moving target at screen height lerpAngle.
  void PoseForAnimation(float lerpAngle) const { PoseBoard(lerpAngle, 0.2f, 0.2f); }

  // The 3D camera's pixel size (the finger controller's camera without one).
  int ScreenWidth() const;
  int ScreenHeight() const;

  // Side `side` of the board: no picture, the colour colors[index] of the shell (white, with a
  // warning, when there is no such entry).
  void SetBoardColour(int side, std::size_t index) const;
  // Lets the board pick its layout for the screen now showing.
  static void ChangePattern();
  // = SequinsController.I.CheckActive().
  static void CheckActive();

 private:
  const Game& game;
};

}  // namespace shell
