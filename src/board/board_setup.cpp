/*
 * Assembles the playable board from its configuration and frames the camera on it. Build loads the
 * configuration and makes a controller for the scene; a board kept from an earlier scene is then
 * only connected to it, otherwise the objects, materials, masks and both sets of pieces are
 * created. The board is reached through Segmenting::I, which decides between the two paths.
 * FitCamera works from the board's numbers alone, so it can run before any piece exists, and
 * BoardCameraFit calls it again when the aspect changes.
 */
#include "board/board_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_backing.h"
#include "board/board_camera_fit.h"
#include "board/piece_template.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace board {

using platform::GameObject;
using platform::Log;
using platform::Material;
using platform::Texture2D;

namespace {

std::shared_ptr<Material> MakeMaterial(const char* shader, const char* name) {
  auto m = Material::Create(shader);
  m->name = name;
  return m;
}

// A missing mask is only logged, and the null result is handed on to the board.
std::shared_ptr<Texture2D> LoadMask(const std::string& path) {
  auto tex = platform::Resources::Load<Texture2D>(path);
  if (!tex) Log::Warning("Board: mask texture \"" + path + "\" is missing; faces draw unmasked");
  return tex;
}

// A controller is returned even when the rectangle or camera is missing: without a rectangle it
// gets an object of its own. The rectangle is made a raycast target so that touches can hit it.
SequinsController* MakeController(platform::Camera* camera, platform::Widget* rectangle,
                                  const BoardConfig& config) {
  SequinsController* c = nullptr;
  if (rectangle) {
    rectangle->raycastTarget = true;
    c = rectangle->gameObject->AddComponent<SequinsController>();
  } else {
    Log::Error("Board: no interface rectangle; strokes will not reach the board");
    c = GameObject::Create("SequinsController")->AddComponent<SequinsController>();
  }
  if (!camera) Log::Error("Board: no main camera; finger positions map to screen pixels");
  c->main = rectangle;
  c->cam = camera;
  config.ApplyTo(*c);
  if (!config.loopSound.empty()) {
    c->loopSound = platform::Resources::Load<platform::AudioClip>(config.loopSound);
    if (!c->loopSound) Log::Warning("Board: loop sound \"" + config.loopSound + "\" is missing");
  }
  return c;
}

void FrameCamera(platform::Camera* camera, Segmenting& board, const BoardConfig& config) {
  if (!camera || !config.fitCamera) return;
  BoardSetup::FitCamera(*camera, board, config.fieldOfView);
  GameObject* owner = camera->gameObject;
  // An existing fit component is reused, so framing the same camera again does not add a second
  // one.
  auto* fit = owner->GetComponent<BoardCameraFit>();
  if (!fit) fit = owner->AddComponent<BoardCameraFit>();
  fit->board = &board;
  fit->fieldOfView = config.fieldOfView;
}

}  // namespace

void BoardSetup::FitCamera(platform::Camera& camera, const Segmenting& board, float fieldOfView) {
  const float s = board.scale;
  const int cols = std::max(1, board.defCols);
  int rows = std::max(1, Segmenting::RowCount(board.aspect, cols));
  platform::Vector3 sp = board.spawnPoint ? board.spawnPoint->transform.Position() : platform::Vector3();
  // The two layers together cover x from sp.x - s/2 to sp.x + cols s and y from about sp.y - s/2
  // to sp.y + (rows - 1 + 0.5625 + 1/2) s; round discs leave small gaps at the very rim, so
  // keep a quarter cell inside it.
  float left = sp.x + 0.25f * s, right = sp.x + (static_cast<float>(cols) - 0.75f) * s;
  float bottom = sp.y + 0.25f * s, top = sp.y + (rows - 1 + 0.5625f - 0.25f) * s;
  float halfW = (right - left) * 0.5f, halfH = (top - bottom) * 0.5f;
  float cx = (left + right) * 0.5f, cy = (bottom + top) * 0.5f;
  // The portrait fallback avoids dividing by zero when the camera has no usable aspect.
  float aspect = camera.Aspect() > 0.0f ? camera.Aspect() : 9.0f / 16.0f;

  camera.transform->SetRotation(platform::Quaternion::Identity());
  if (camera.orthographic) {
    // Orthographic size is half the view's height, so distance does not affect the framing and a
    // fixed 10 units will do.
    camera.orthographicSize = std::min(halfH, halfW / aspect);
    camera.transform->SetPosition({cx, cy, board.z - 10.0f});
    return;
  }
  camera.fieldOfView = fieldOfView;
  float tanHalf = std::tan(fieldOfView * 0.5f * platform::math::Deg2Rad);
  // The nearer distance shows less, which keeps both edges covered. In the example above, at 30
  // degrees, it is 3.38 / 0.268, about 12.6.
  float distance = std::min(halfH / tanHalf, halfW / (tanHalf * aspect));
  camera.transform->SetPosition({cx, cy, board.z - distance});
}

BoardObjects BoardSetup::Build(platform::Camera* mainCamera, platform::Widget* rectangle,
                               std::string_view dataPath) {
  BoardConfig config;
  config.Load(dataPath);
  BoardObjects out;
  out.controller = MakeController(mainCamera, rectangle, config);

  if (Segmenting* kept = Segmenting::I.Get()) {
    // The board came along from the previous scene: hand it to this scene's controller.
    kept->sc = out.controller;
    // No pieces are built on this path and the board section is not applied again, so a kept board
    // retains its own values; only the controller and camera take the new configuration.
    out.segmenting = kept;
    out.def = kept->def.Get();
    out.mini = kept->mini.Get();
    out.root = out.def ? out.def->transform.Root()->gameObject : nullptr;
    FrameCamera(mainCamera, *kept, config);
    kept->Change();
    return out;
  }

  out.root = GameObject::Create("3D");
  out.def = GameObject::Create("def", &out.root->transform);
  out.mini = GameObject::Create("mini", &out.root->transform);
  GameObject* spawn = GameObject::Create("SpawnPoint", &out.root->transform);
  spawn->transform.SetPosition(config.spawnPoint);

  // The board's fields must be in place before it wakes (it applies the masks then).
  GameObject* holder = GameObject::Create("Board", &out.root->transform);
  holder->SetActive(false);
  Segmenting* seg = holder->AddComponent<Segmenting>();
  config.ApplyTo(*seg);
  // Four separate instances of one shader, so each can carry its own textures and settings.
  seg->mat1 = MakeMaterial("Sequin", "Sequin");
  seg->mat2 = MakeMaterial("Sequin", "Sequin 1");
  seg->mat3 = MakeMaterial("Sequin", "Sequin 2");
  seg->mat4 = MakeMaterial("Sequin", "Sequin 3");
  seg->mat5 = MakeMaterial("Unlit/Transparent", "Sequin Shadow");
  // The number is appended as it stands: mask 0 loads "Masks/Mask00", "Masks/Mask00_1" and
  // "Masks/Mask00_shadow".
  std::string maskPath = "Masks/Mask0" + std::to_string(config.mask);
  seg->mask = LoadMask(maskPath);
  seg->mask1 = LoadMask(maskPath + "_1");
  seg->shadow = LoadMask(maskPath + "_shadow");
  seg->def = out.def;
  seg->mini = out.mini;
  seg->sc = out.controller;
  seg->spawnPoint = spawn;
  // The template takes the shadow material, so mat5 has to be made before this.
  seg->piece = PieceTemplate::Create(seg->mat5, config.piece);

  // The fine board's corner is a point of the interface, in its root's reference pixels.
  if (rectangle) {
    platform::UIRoot* ui = platform::UIRoot::Find(rectangle->transform);
    // Without a UI root above it, the rectangle itself becomes the parent and the corner is
    // measured from there.
    platform::Transform* parent = ui ? ui->transform : rectangle->transform;
    GameObject* corner = GameObject::Create("LeftBottomPoint", parent);
    corner->transform.SetLocalPosition({config.leftBottomPoint.x, config.leftBottomPoint.y, 0.0f});
    seg->leftBottomPoint = corner;
  }

  holder->SetActive(true);
  out.segmenting = seg;

  GameObject* cloth = GameObject::Create("Backing", &out.root->transform);
  cloth->layer = 2;  // never in the way of the stroke sweeps
  auto* backing = cloth->AddComponent<BoardBacking>();
  backing->board = seg;
  backing->Setup(config.backingColor);
  FrameCamera(mainCamera, *seg, config);

  // The fine board is built while cols still holds the configured count. Only then do cols and
  // rows become kColumns for the quiz board, so these steps cannot be swapped.
  seg->BuildPiecesTwoSide();
  seg->cols = Segmenting::kColumns;
  seg->rows = Segmenting::kColumns;
  seg->BuildPiecesTwoSideQuiz();
  seg->Change();
  return out;
}

}  // namespace board
