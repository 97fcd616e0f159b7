#pragma once
// The board's configured values, kept in assets/Data/board.json ({"version": 1, "board": {...},
// "piece": {...}, "controller": {...}, "camera": {...}}). The components' member initialisers are the defaults
// and the file carries the same values; a missing file or key keeps the default, a bad value
// is logged with the file and key and keeps the default too.
#include <memory>
#include <string>
#include <string_view>

#include "board/piece_template.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class JsonData;
}

namespace board {

class Segmenting;
class SequinsController;

class BoardConfig {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kPath = "Data/board";

  // Values that belong to the scene around the board rather than to its components.
  platform::Vector3 spawnPoint{-2.925f, -5.33f, 0.0f};  // lower-left piece, world units
  platform::Vector2 leftBottomPoint{-555.0f, -555.0f};   // fine board corner, interface pixels
  int mask = 0;                                          // "Masks/Mask0" + mask
  std::string loopSound;                                 // clip path, "" = none
  float fieldOfView = 30.0f;                             // of the main camera
  bool fitCamera = true;                                 // frame the board with the main camera
  platform::Color backingColor{0.075f, 0.065f, 0.085f};   // the cloth behind the sequins
  PieceShape piece;                                      // the "piece" section

  // False when the file is missing or unusable (everything then keeps its default).
  bool Load(std::string_view path = kPath);
  void ApplyTo(Segmenting& board) const;
  void ApplyTo(SequinsController& controller) const;

 private:
  std::shared_ptr<platform::JsonData> data;
};

}  // namespace board
