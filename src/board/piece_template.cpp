#include "board/piece_template.h"

#include "board/sequin.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace board {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

// The shadow quad spans the whole shadow texture. It sits a little behind its face and lower
// in the face's picture, so light from above leaves a soft crescent on the sequin beneath.
std::shared_ptr<platform::Mesh> ShadowMesh() {
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->name = "SequinShadow";
  float h = PieceTemplate::kShadowSize * 0.5f;
  mesh->SetVertices({{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}});
  mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  mesh->SetTriangles({0, 1, 2, 3, 2, 1});
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

GameObject* MakeFace(GameObject* root, const char* name, Quaternion rotation,
                     const std::shared_ptr<platform::Mesh>& shadowMesh,
                     const std::shared_ptr<platform::Material>& shadowMaterial, GameObject*& shadow) {
  GameObject* face = GameObject::Create(name, &root->transform);
  face->transform.SetLocalRotation(rotation);
  face->AddComponent<platform::MeshFilter>();
  face->AddComponent<platform::MeshRenderer>();

  shadow = GameObject::Create("Shadow", &face->transform);
  shadow->transform.SetLocalPosition({0.0f, -0.08f, 0.03f});
  shadow->AddComponent<platform::MeshFilter>()->SetMesh(shadowMesh);
  auto* renderer = shadow->AddComponent<platform::MeshRenderer>();
  if (shadowMaterial) renderer->SetSharedMaterial(shadowMaterial);
  return face;
}

}  // namespace

GameObject* PieceTemplate::Create(std::shared_ptr<platform::Material> shadowMaterial, const PieceShape& shape) {
  GameObject* root = GameObject::CreateTemplate("Sequin");
  root->tag = "Sequin";

  // The disc lies in the piece's XZ plane. A face quad is drawn toward its mesh's -Z, picture
  // up along +Y. Face 1 is turned so that its picture stands upright on screen in the rest pose;
  // face 0 is turned the other way up, and its corner order turns the picture back.
  auto shadowMesh = ShadowMesh();
  GameObject* shadow0 = nullptr;
  GameObject* shadow1 = nullptr;
  GameObject* face0 = MakeFace(root, "Side0", Quaternion::Euler(-90.0f, 0.0f, 0.0f), shadowMesh,
                               shadowMaterial, shadow0);
  GameObject* face1 = MakeFace(root, "Side1", Quaternion::Euler(90.0f, 180.0f, 0.0f), shadowMesh,
                               shadowMaterial, shadow1);

  // The record first: every stroke looks it up on each piece it hits.
  auto* sequin = root->AddComponent<Sequin>();
  sequin->sides = {face0, face1};
  sequin->shadows = {shadow0, shadow1};

  auto* box = root->AddComponent<platform::BoxCollider>();
  box->SetSize({1.0f, shape.colliderThickness, 1.0f});
  auto* sphere = root->AddComponent<platform::SphereCollider>();
  sphere->SetRadius(shape.sphereRadius);
  const Vector3 faceScale(shape.faceScale, shape.faceScale, shape.faceScale);
  face0->transform.SetLocalScale(faceScale);
  face1->transform.SetLocalScale(faceScale);
  // Side 1 shows at rest.
  face0->SetActive(false);
  return root;
}

}  // namespace board
