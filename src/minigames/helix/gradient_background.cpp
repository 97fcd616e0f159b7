/*
 * Builds a camera-fixed quad and colours it through its four vertices. Create makes the mesh
 * before it calls SetColors, which writes to that mesh; later calls replace the colours and leave
 * the shape alone.
 */
#include "minigames/helix/gradient_background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"

namespace helix {

using platform::Color;

GradientBackground* GradientBackground::Create(platform::Transform* camera, float distance, float fieldOfView,
                                               float aspect) {
  auto* go = platform::GameObject::Create("Background", camera);
  go->transform.SetLocalPosition({0.0f, 0.0f, distance});
  auto* self = go->AddComponent<GradientBackground>();
  // Twice the view's size, so a wider screen or a turned camera still sees no edge.
  const float halfH = 2.0f * distance * std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
  // At distance 10 and a 90 degree view, halfH is 20 against a visible half height of 10. An
  // aspect below 1 counts as 1, so a portrait view of 0.5 still gets a halfW of 40.
  const float halfW = halfH * std::max(aspect, 1.0f) * 2.0f;
  self->mesh = std::make_shared<platform::Mesh>();
  self->mesh->SetVertices({{-halfW, -halfH, 0.0f}, {-halfW, halfH, 0.0f}, {halfW, halfH, 0.0f}, {halfW, -halfH, 0.0f}});
  self->mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  self->mesh->RecalculateBounds();
  go->AddComponent<platform::MeshFilter>()->SetMesh(self->mesh);
  auto material = platform::Material::Create("Unlit/Color");
  material->cull = platform::CullMode::Off;
  // Without depth writes the quad cannot hide what is drawn after it.
  material->zWrite = false;
  material->renderQueue = platform::RenderQueue::Background;  // before the tower: it is the sky
  go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
  self->SetColors(Color(0.5f, 0.7f, 1.0f), Color(0.9f, 0.9f, 1.0f));
  return self;
}

void GradientBackground::SetColors(Color topColor, Color bottomColor) {
  top = topColor;
  bottom = bottomColor;
  // Without a mesh the colours are just stored for Top and Bottom.
  if (!mesh) return;
  // Follows the vertex order set in Create: bottom left, top left, top right, bottom right.
  // Changing one order means changing the other.
  const std::array<Color, 4> c{bottom, top, top, bottom};
  mesh->SetColors(std::span<const Color>(c.data(), c.size()));
}

}  // namespace helix
