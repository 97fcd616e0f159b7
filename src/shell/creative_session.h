#pragma once
// The painter and photo screens of the shell.
//
// Painter: the player paints two pictures one after the other over the board; the first goes
// onto side 1 (a wave turns the board to show it), the second onto side 0, and then the board
// plays with the two drawings. The painting surface is told everything by messages through
// SetPainterSettings; PictureManager clears the canvases.
//
// Photo: the live camera picture fills the screen; the shutter reads the whole screen back at
// the end of the frame (the buttons hidden), and the photo then goes onto side 0 of the board.
#include <cstddef>
#include <memory>

#include "platform/core/routine.h"
#include "platform/math/color.h"

namespace platform {
class Texture2D;
}

namespace shell {

class Game;

class CreativeSession {
 public:
  // The brush sizes the slider spans.
  static constexpr int kMinBrush = 5;
  static constexpr int kBrushSpan = 40;
  // Board colours: 7 both sides while painting and under the pictures, 8 the first brush,
  // 4 the plain side under a photo.
  static constexpr std::size_t kPaintBoardColor = 7;
  static constexpr std::size_t kFirstBrushColor = 8;
  static constexpr std::size_t kPhotoPlainColor = 4;

  explicit CreativeSession(Game& game) : game(game) {}

  // ---- painter ----
  void OpenPainterMenu();
  void ShowPainter(bool show);
  void SetPaintTexture();
  void SetBrushSize();
  void PainterOn();
  void PainterOff();
  void SetBrushColor(platform::Color color);
  // Brush size for a slider value 0..1.
  static int BrushSizeFor(float sliderValue);

  // ---- photo ----
  void OpenPhotoMenu();
  void ShowPhoto(bool show);
  void CapturePhoto();
  void SwitchButton();
  void SetPhoto();

  // The menu button left the painter or photo screen for the mode lists.
  void Leave(int previousState);

 private:
  platform::Routine CaptureRoutine();
  void SetCanvas(const std::shared_ptr<platform::Texture2D>& canvas);
  platform::Color PaletteColor(std::size_t index) const;
  void SetBoardSide(const std::shared_ptr<platform::Texture2D>& texture, int side, std::size_t colorIndex) const;

  Game& game;
};

}  // namespace shell
