/*
 * Keeps one coloured quad behind the board being shown. Setup gives the object its mesh, material
 * and a renderer that starts disabled; LateUpdate then picks the active board and switches the
 * renderer. Fit runs only when the board or its child count differs from the last fit, so pieces
 * that merely move do not resize the cloth.
 */
#include "board/board_backing.h"

#include <algorithm>

#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace board {

using platform::GameObject;
using platform::Vector3;

void BoardBacking::Setup(const platform::Color& color) {
  auto* filter = GetComponent<platform::MeshFilter>();
  if (!filter) filter = gameObject->AddComponent<platform::MeshFilter>();
  filter->SetMesh(Segmenting::CreateMesh(1, 1, 1, 1, 0, 0, 0, 1, 3, 2));
  auto* renderer = GetComponent<platform::MeshRenderer>();
  if (!renderer) renderer = gameObject->AddComponent<platform::MeshRenderer>();
  auto material = platform::Material::Create("Unlit/Color");
  material->name = "Sequin Cloth";
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  renderer->SetEnabled(false);
}

void BoardBacking::LateUpdate() {
  auto* renderer = GetComponent<platform::MeshRenderer>();
  if (!renderer || !board) return;
  GameObject* shown = nullptr;
  // If both boards are active the mini one wins, being last.
  for (const auto& root : {board->def, board->mini})
    if (root && root->ActiveInHierarchy()) shown = root.Get();
  if (shown && (shown != fitted.Get() || shown->transform.ChildCount() != fittedCount)) Fit(shown);
  bool visible = shown != nullptr && fittedCount > 0;
  if (renderer->Enabled() != visible) renderer->SetEnabled(visible);
}

void BoardBacking::Fit(GameObject* root) {
  fitted = root;
  fittedCount = root->transform.ChildCount();
  // The zero count is already recorded, so an empty board stays hidden and is not fitted again
  // each frame.
  if (fittedCount == 0) return;
  Vector3 lo = root->transform.GetChild(0)->Position(), hi = lo;
  for (platform::Transform* child : root->transform.Children()) {
    lo = Vector3::Min(lo, child->Position());
    hi = Vector3::Max(hi, child->Position());
  }
  float s = board->scale;
  // Positions are piece centres, so half a pitch reaches the rim and margin adds the rest: scale
  // 0.2 and margin 1 give 0.3 per side.
  float pad = (0.5f + margin) * s;
  transform->SetPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, board->z + depth * s});
  transform->SetRotation(platform::Quaternion::Identity());
  transform->SetLocalScale({hi.x - lo.x + 2.0f * pad, hi.y - lo.y + 2.0f * pad, 1.0f});
}

}  // namespace board
