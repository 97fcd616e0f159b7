/*
 * Lays two-sided pieces in two overlapping layers under the def and mini roots, and switches
 * between the roots by rewriting the face materials that both boards share. Update drives it: a
 * pattern that differs from patternBuf goes through Change, then a pending create builds the
 * default board. The builders check the grid and run BuildLayer twice, which copies the template
 * for each cell and gives both faces their part of the picture. They leave the controller's objs
 * alone; Change refills that list, so new pieces enter it at the next Change. Change also sets
 * cols and rows, which the fine builder takes as it finds them.
 */
#include "board/segmenting.h"

#include <cmath>
#include <limits>
#include <string>

#include "board/board_shell.h"
#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/render/camera.h"
#include "platform/render/instanced_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_root.h"

namespace board {

using platform::GameObject;
using platform::Log;
using platform::Material;
using platform::Mesh;
using platform::Texture2D;
using platform::Vector2;
using platform::Vector3;

namespace {

// A board taller than this is a configuration fault (it would take minutes to build).
constexpr int kMaxRows = 256;
// The builders test both limits before the first copy is made, so a board has at most 256 x 256
// cells, or 131072 pieces over its two layers.
constexpr int kMaxCols = 256;

// _SecondTex holds the picture and _MainTex the sequin mask, so picture offsets and mask tiling
// can change independently. A null material is skipped here and in the helpers below.
void SetSecondOffset(const std::shared_ptr<Material>& m, Vector2 offset) {
  if (m) m->SetTextureOffset("_SecondTex", offset);
}
void SetSecondScale(const std::shared_ptr<Material>& m, Vector2 scale) {
  if (m) m->SetTextureScale("_SecondTex", scale);
}
void SetMainScale(const std::shared_ptr<Material>& m, Vector2 scale) {
  if (m) m->SetTextureScale("_MainTex", scale);
}
void SetActive(const platform::Ref<GameObject>& o, bool value) {
  if (o) o->SetActive(value);
}

}  // namespace

IBoardShell* Segmenting::GameScr() { return IBoardShell::current.Get(); }

SequinsController* Segmenting::Controller() const {
  if (sc) return sc.Get();
  return SequinsController::I.Get();
}

// ---- lifecycle ----

void Segmenting::Awake() {
  if (!platform::ClaimInstance(I, this)) return;  // the live board stays
  // Works only on materials and masks assigned before Awake runs; anything assigned later needs
  // its own SetMask call.
  SetMask(mask, mask1, shadow);
}

void Segmenting::Start() {
  // A second board that lost the claim in Awake must not make its own roots outlive the scene.
  if (I.Get() != this) return;
  if (def) platform::DontDestroyOnLoad(def.Get());
  if (mini) platform::DontDestroyOnLoad(mini.Get());
  if (GameObject* root = GameObject::Find("3D")) platform::DontDestroyOnLoad(root);
}

void Segmenting::Update() {
  if (pattern != patternBuf) Change();
  // The flag is cleared even when the build returns early, so a bad configuration is logged once
  // and not on every frame.
  if (create) {
    BuildPiecesTwoSide();
    create = false;
  }
}

// ---- materials ----

void Segmenting::SetTexture(std::shared_ptr<Texture2D> tex, int side, platform::Color color) {
  std::shared_ptr<Material> a, b;
  if (side == 1) {
    a = mat1;
    b = mat2;
  } else if (side == 0) {
    a = mat3;
    b = mat4;
  } else {
    return;
  }
  for (const auto& m : {a, b}) {
    if (!m) continue;
    m->SetTexture("_SecondTex", tex);
    m->SetColor("_Color", color);
  }
}

void Segmenting::SetMask(std::shared_ptr<Texture2D> maskTex, std::shared_ptr<Texture2D> mask2,
                         std::shared_ptr<Texture2D> shadowTex) {
  if (mat3) mat3->SetTexture("_MainTex", mask2);
  if (mat4) mat4->SetTexture("_MainTex", mask2);
  if (mat1) mat1->SetTexture("_MainTex", maskTex);
  if (mat2) mat2->SetTexture("_MainTex", maskTex);
  if (mat5) mat5->SetTexture("_MainTex", shadowTex);
}

// ---- pattern switch ----

void Segmenting::ChangePattern() {
  // Without a shell the board keeps its current pattern and visibility.
  IBoardShell* shell = GameScr();
  if (!shell) return;
  switch (shell->LayoutForScreen()) {
    case BoardLayout::Default:
      pattern = Pattern::def;
      Change();
      Log::Info("ChangePattern to def");
      break;
    case BoardLayout::Hidden:
      // Hidden leaves pattern, materials and the controller's list as they were; a later Default
      // or Fine goes through Change, which switches a root on again.
      SetActive(def, false);
      SetActive(mini, false);
      break;
    case BoardLayout::Fine:
      pattern = Pattern::mini;
      Change();
      break;
  }
}

void Segmenting::HideBoards() {
  SetActive(def, false);
  SetActive(mini, false);
}

// The four face materials serve both boards, so each switch must rewrite every offset and scale
// the other board may have changed. patternBuf is set here as well, which keeps Update from
// applying the same switch again on the next frame.
void Segmenting::Change() {
  if (pattern == Pattern::mini) {
    patternBuf = Pattern::mini;
    SetActive(mini, true);
    SetActive(def, false);
    SetSecondOffset(mat1, {0.02f, 0.02f});
    SetSecondOffset(mat3, {0.02f, 0.02f});
    SetSecondOffset(mat2, {0.045f, 0.04f});
    SetSecondOffset(mat4, {0.045f, 0.04f});
    for (const auto& m : {mat1, mat2, mat3, mat4}) SetSecondScale(m, {1.0f, 1.0f});
    // Overwrites the default board's size; the def branch gets it back from defCols and aspect.
    cols = kColumns;
    rows = kColumns;
    SetMainScale(mat1, {float(kColumns), float(kColumns)});
    for (const auto& m : {mat2, mat3, mat4}) SetMainScale(m, {float(cols), float(rows)});
    RefillObjects(mini.Get());
  } else if (pattern == Pattern::def) {
    patternBuf = Pattern::def;
    SetActive(mini, false);
    SetActive(def, true);
    SetSecondOffset(mat1, {0.0f, 0.0f});
    SetSecondOffset(mat3, {0.0f, 0.0f});
    // The second layer reuses the first layer's cell uvs although its pieces sit half a pitch to
    // the right, so the picture offset makes up the difference. The default offsetX of 0.025 is
    // half of a cell 1/20 wide.
    SetSecondOffset(mat2, {offsetX, offsetY});
    SetSecondOffset(mat4, {offsetX, offsetY});
    for (const auto& m : {mat1, mat2, mat3, mat4}) SetSecondScale(m, {1.0f, 1.0f});
    cols = defCols;
    rows = RowCount(aspect, cols);
    // A cell spans 1/cols by 1/rows of uv, so tiling the mask cols x rows times fits exactly one
    // sequin shape into each cell.
    for (const auto& m : {mat1, mat2, mat3, mat4}) SetMainScale(m, {float(cols), float(rows)});
    RefillObjects(def.Get());
  } else {
    return;
  }
  // Comes after the refill, so the controller already holds the pieces of the board now shown.
  if (SequinsController* c = Controller()) c->RotateAllDown();
}

void Segmenting::RefillObjects(GameObject* root) {
  SequinsController* c = Controller();
  if (!c) return;
  // Cleared before the root is checked: with a missing root the list ends up empty instead of
  // keeping the other board's pieces.
  c->objs.clear();
  if (!root) return;
  const auto& children = root->transform.Children();
  c->objs.reserve(children.size());
  for (platform::Transform* child : children) c->objs.emplace_back(child->gameObject);
}

void Segmenting::RotateDown() {
  if (SequinsController* c = Controller()) c->RotateAllDown();
}

// ---- builders ----

int Segmenting::RowCount(float aspect, int cols) {
  // The product is taken in float and then widened, so the default 1.8 x 20 gives 36 rows. NaN or
  // infinity gives 0, which the builders treat as no board.
  double product = static_cast<double>(aspect * static_cast<float>(cols));
  if (!std::isfinite(product)) return 0;
  double lower = std::floor(product);
  double frac = product - lower;
  double rounded = lower;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  // Clamped before the cast, because converting a double outside the int range is undefined. The
  // builders' size limit then rejects the huge value.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

std::array<Vector2, 4> Segmenting::CellUV(float uvHeight, float uvWidth, int colsIteration,
                                          int rowsIteration, int uv1, int uv2, int uv3, int uv4) {
  std::array<Vector2, 4> out{};
  // The indices are used to write into out, so each must lie in 0..3. They must also differ, since
  // a repeated index overwrites the corner written before it. The fallback order passes this
  // check, so the recursion ends after one step.
  const int order[4] = {uv1, uv2, uv3, uv4};
  for (int i = 0; i < 4; ++i) {
    if (order[i] < 0 || order[i] > 3) {
      Log::Error("CreateMesh: corner index " + std::to_string(order[i]) + " is outside 0..3; using 0, 1, 3, 2");
      return CellUV(uvHeight, uvWidth, colsIteration, rowsIteration, 0, 1, 3, 2);
    }
  }
  float c = static_cast<float>(colsIteration), r = static_cast<float>(rowsIteration);
  out[uv1] = {c * uvWidth, r * uvHeight};
  out[uv2] = {c * uvWidth, (r + 1.0f) * uvHeight};
  out[uv3] = {(c + 1.0f) * uvWidth, (r + 1.0f) * uvHeight};
  out[uv4] = {(c + 1.0f) * uvWidth, r * uvHeight};
  return out;
}

std::shared_ptr<Mesh> Segmenting::CreateMesh(float height, float width, float uvHeight, float uvWidth,
                                             int colsIteration, int rowsIteration, int uv1, int uv2,
                                             int uv3, int uv4) {
  auto mesh = std::make_shared<Mesh>();
  float hw = width * 0.5f, hh = height * 0.5f;
  mesh->SetVertices({{-hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, -hh, 0.0f}, {hw, hh, 0.0f}});
  auto uv = CellUV(uvHeight, uvWidth, colsIteration, rowsIteration, uv1, uv2, uv3, uv4);
  mesh->SetUV({uv.begin(), uv.end()});
  // Both triangles run clockwise seen from -Z, the side a face is drawn toward.
  mesh->SetTriangles({0, 1, 2, 3, 2, 1});
  mesh->SetNormals(std::vector<Vector3>(4, Vector3(0.0f, 0.0f, 1.0f)));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

platform::InstancedRenderer* Segmenting::BoardRenderer(GameObject* root) {
  auto* r = root->GetComponent<platform::InstancedRenderer>();
  if (!r) {
    r = root->AddComponent<platform::InstancedRenderer>();
    r->mesh = CreateMesh(1, 1, 1, 1, 0, 0, 0, 1, 3, 2);  // uv = the corner, (0, 0) to (1, 1)
  }
  // The order fixes the slot numbers BuildLayer passes to Add: 0 and 1 are side 1 in the first and
  // second layer, 2 and 3 are side 0. Reordering the list means changing those calls too.
  r->sharedMaterials = {mat1, mat2, mat3, mat4};
  // Rims blend over what is drawn before them, so the faces lying behind go first: at rest
  // (side 1) each row lies over the one below, flipped (side 0) under it. Pieces are added
  // row by row from the bottom.
  r->SetSlotReversed(2, true);
  r->SetSlotReversed(3, true);
  return r;
}

namespace {

// The face's picture cell as the instanced shader reads it: the uv at its mesh's first vertex
// (the quad's lower left) and the step to the last one (upper right).
platform::Vector4 CellData(const Mesh& mesh) {
  // The step may be negative. On a 20-column board the side 0 quad of column 0 has u 0.05 at its
  // first vertex and 0 at its last, so the step is -0.05 and the picture runs backwards.
  const auto& uv = mesh.UV();
  if (uv.size() < 4) return {0, 0, 1, 1};
  return {uv[0].x, uv[0].y, uv[3].x - uv[0].x, uv[3].y - uv[0].y};
}

// Passing true takes in inactive objects, which matters because the template leaves Side0
// inactive. The face's shadow is a child, so its renderer goes off as well.
void SwitchOffRenderers(GameObject* face) {
  for (auto* r : face->GetComponentsInChildren<platform::MeshRenderer>(true)) r->SetEnabled(false);
}

}  // namespace

// Fills the grid from the lower-left piece, row by row upward, an order the reversed slots in
// BoardRenderer depend on. Only x and y of start are used; the depth comes from the field z.
// Pieces are only added, so a second build on the same root would stack another set on the first.
void Segmenting::BuildLayer(GameObject* parent, Vector3 start, float uvHeight, float uvWidth,
                            bool secondLayer, bool writeUV) {
  const std::shared_ptr<Material>& face1 = secondLayer ? mat2 : mat1;
  const std::shared_ptr<Material>& face0 = secondLayer ? mat4 : mat3;
  const float s = scale;
  // Read at build time only; changing instanced later does not convert pieces already built.
  platform::InstancedRenderer* board = instanced ? BoardRenderer(parent) : nullptr;
  float y = start.y;
  for (int r = 0; r < rows; ++r) {
    float x = start.x;
    for (int c = 0; c < cols; ++c) {
      GameObject* p = platform::Instantiate(piece.Get(), &parent->transform);
      if (!p) return;
      p->transform.SetPosition({x, y, z});
      p->transform.SetLocalScale({s, s, s});
      // PieceTemplate creates Side0 first and Side1 second, so the child index equals the side
      // number. A piece with fewer children is still placed but gets no picture.
      const bool faces = p->transform.ChildCount() >= 2;
      if (faces) {
        GameObject* c1 = p->transform.GetChild(1)->gameObject;
        GameObject* c0 = p->transform.GetChild(0)->gameObject;
        auto mesh1 = CreateMesh(1, 1, uvHeight, uvWidth, c, r, 0, 1, 3, 2);
        // This order gives vertex 0 the cell's upper-right corner and vertex 3 its lower-left, a
        // half turn of the picture that cancels the way the template turns face 0.
        auto mesh0 = CreateMesh(1, 1, uvHeight, uvWidth, c, r, 3, 2, 0, 1);
        if (auto* mr = c1->GetComponent<platform::MeshRenderer>()) mr->SetSharedMaterial(face1);
        if (auto* mf = c1->GetComponent<platform::MeshFilter>()) mf->SetMesh(mesh1);
        if (auto* mr = c0->GetComponent<platform::MeshRenderer>()) mr->SetSharedMaterial(face0);
        if (auto* mf = c0->GetComponent<platform::MeshFilter>()) mf->SetMesh(mesh0);
        if (board) {
          SwitchOffRenderers(c1);
          SwitchOffRenderers(c0);
          board->Add(c1, secondLayer ? 1 : 0, CellData(*mesh1));
          board->Add(c0, secondLayer ? 3 : 2, CellData(*mesh0));
        }
      }
      if (Sequin* sq = p->GetComponent<Sequin>()) {
        if (writeUV) sq->uv = CellUV(uvHeight, uvWidth, c, r, 0, 1, 3, 2);
        // Indexed by side, like the sides array of the record: 0 is face0, 1 is face1.
        sq->materials = {face0, face1};
      }
      x += s;
    }
    y += s;
  }
}

void Segmenting::BuildPiecesTwoSide() {
  // Takes cols as it stands, so it must hold the default board's column count and not the 20 that
  // a switch to the fine board leaves there.
  rows = RowCount(aspect, cols);
  if (rows <= 0 || cols <= 0) return;
  defCols = cols;
  if (rows > kMaxRows || cols > kMaxCols) {
    // Falls back to 20 so that a later switch to the default pattern does not restore the rejected
    // column count.
    defCols = kColumns;
    Log::Error("Segmenting: a board of " + std::to_string(cols) + " x " + std::to_string(rows) +
               " pieces is too large; not built");
    return;
  }
  if (!piece || !def) {
    Log::Error("Segmenting: no piece template or no def root; the default board is not built");
    return;
  }
  float uvHeight = 1.0f / static_cast<float>(rows);
  float uvWidth = 1.0f / static_cast<float>(cols);
  Vector3 sp = spawnPoint ? spawnPoint->transform.Position() : Vector3();
  const float s = scale;
  BuildLayer(def.Get(), {sp.x, sp.y, z}, uvHeight, uvWidth, false, true);
  // Half a pitch right and 0.5625 of a pitch up puts these pieces over the gaps of the first
  // layer; at scale 0.3 that is 0.15 and 0.16875 world units.
  BuildLayer(def.Get(), {sp.x + s / 2.0f, sp.y + 0.5625f * s, z}, uvHeight, uvWidth, true, true);
}

Vector3 Segmenting::FineBoardOrigin() const {
  // The interface point's screen position: interface objects are laid out in their root's
  // space, which the root maps onto the screen.
  Vector2 screen;
  if (leftBottomPoint) {
    const platform::Transform* t = &leftBottomPoint->transform;
    platform::UIRoot* root = platform::UIRoot::Find(t);
    platform::Affine2D toRoot;
    for (; t; t = t->Parent()) {
      if (t->gameObject->GetComponent<platform::UIRoot>()) break;
      // Each parent's transform is multiplied on the left, so it applies after its child's. The
      // walk stops before the UIRoot's own transform, since RootToScreen takes a point in the
      // root's space.
      toRoot = platform::Affine2D::Local(*t) * toRoot;
    }
    Vector2 p = toRoot.Apply({0.0f, 0.0f});
    screen = root ? root->RootToScreen(p) : p;
  } else {
    Log::Warning("Segmenting: no leftBottomPoint; the fine board starts at the screen's lower left");
  }

  const platform::Camera* camera = nullptr;
  // The shell's 3D camera comes first; an empty list or a null entry falls through to the
  // controller's camera.
  if (IBoardShell* shell = GameScr(); shell && !shell->Cams().empty()) camera = shell->Cams()[0];
  if (!camera) {
    if (SequinsController* c = Controller()) camera = c->cam.Get();
  }
  if (!camera) {
    Log::Warning("Segmenting: no camera for the fine board; using the screen point as world point");
    return {screen.x, screen.y, z};
  }
  // Back into the world on the board plane, so that the board lines up with the interface
  // point under a perspective camera too.
  platform::Ray ray = camera->ScreenPointToRay(screen);
  float enter = 0.0f;
  if (ray.IntersectPlane({0.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, enter)) return ray.GetPoint(enter);
  // Used when the ray does not meet the board plane. The depth is the z distance from camera to
  // plane, which suits a camera looking along +Z.
  Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, z - camera->transform->Position().z});
  return {w.x, w.y, z};
}

// Unlike the default builder it does not work out rows, so Change must have applied the mini
// pattern first to make the grid 20 x 20. With rows still at its initial 0 nothing is built,
// though the material offsets and scales are already written by then.
void Segmenting::BuildPiecesTwoSideQuiz() {
  SetSecondOffset(mat1, {0.02f, 0.02f});
  SetSecondOffset(mat3, {0.02f, 0.02f});
  SetSecondOffset(mat2, {0.045f, 0.05f});
  SetSecondOffset(mat4, {0.045f, 0.05f});
  Vector3 o = FineBoardOrigin();
  for (const auto& m : {mat1, mat2, mat3, mat4}) SetMainScale(m, {float(cols), float(rows)});
  if (rows <= 0 || cols <= 0) return;
  if (rows > kMaxRows || cols > kMaxCols) {
    Log::Error("Segmenting: a fine board of " + std::to_string(cols) + " x " + std::to_string(rows) +
               " pieces is too large; not built");
    return;
  }
  if (!piece || !mini) {
    Log::Error("Segmenting: no piece template or no mini root; the fine board is not built");
    return;
  }
  float uvHeight = 1.0f / static_cast<float>(rows);
  float uvWidth = 1.0f / static_cast<float>(cols);
  const float s = scale;
  BuildLayer(mini.Get(), {o.x, o.y, z}, uvHeight, uvWidth, false, false);
  // Passing false for writeUV leaves the uv of each Sequin record unset on the fine board; the
  // face meshes still get their cells.
  BuildLayer(mini.Get(), {o.x + s / 2.0f, o.y + 0.5625f * s, z}, uvHeight, uvWidth, true, false);
}

}  // namespace board
