#include "board/set_rotation.h"

#include "board/segmenting.h"
#include "platform/input/input.h"
#include "platform/render/material.h"

namespace board {

using platform::Quaternion;
using platform::Vector3;

void SetRotation::Awake() { I = this; }

void SetRotation::Start() { platform::Input::gyro.enabled = true; }

void SetRotation::Update() {
  gyroEuler = platform::Input::gyro.attitude.EulerAngles();
  // The Euler angles are amplified (not the quaternion), so angles past 180 wrap as Euler
  // angles do.
  rot = Quaternion::Euler(gyroEuler * static_cast<float>(speed));
  m = platform::Matrix4x4::TRS(Vector3::Zero(), rot, Vector3::One());
  Segmenting* board = Segmenting::I.Get();
  if (!board) return;
  for (const auto& material : {board->mat1, board->mat3, board->mat2, board->mat4})
    if (material) material->SetMatrix("_Rotation", m);
}

}  // namespace board
