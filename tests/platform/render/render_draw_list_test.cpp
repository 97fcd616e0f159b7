// The CPU side of drawing, without GL: which renderers a camera keeps, in what order, and how
// they merge into batches and shared geometry.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

// Builds draw lists on the CPU and checks their batches, counts and shared vertices without any
// GPU device. Each list test places objects in front of one camera, calls Build to refill the
// single shared list, then reads its batches, visible and culled counts and geometry. Scene
// changes made after a Build show only in the next one. The tests at the end check the mesh and
// material rules that batching rests on.
class RenderDrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    // A square screen gives aspect 1, so a camera of size 1 shows world x and y from -1 to 1, at
    // 50 pixels per unit.
    Screen::width = 100;
    Screen::height = 100;
    cam = MakeOrthoCamera(1.0f);
  }
  const DrawList& Build() {
    // Takes a fresh view each time, so edits to the camera count. The returned reference is the
    // shared list, and the next call overwrites it.
    builder.Build(cam->MakeView(), list);
    return list;
  }
  // Materials of the batches, in draw order.
  std::vector<const Material*> Order() {
    std::vector<const Material*> out;
    for (const DrawBatch& b : list.batches) out.push_back(b.material);
    return out;
  }

  Engine engine;
  Camera* cam = nullptr;
  DrawListBuilder builder;
  DrawList list;
};

TEST_F(RenderDrawList, KeepsOnlyWhatTheCameraSees) {
  auto mat = Material::Create("Unlit/Color");
  MakeMeshObject("Visible", MakeQuad(), mat, {0, 0, 0});
  MakeMeshObject("OtherLayer", MakeQuad(), mat, {0, 0, 0})->layer = 3;
  MakeMeshObject("Inactive", MakeQuad(), mat, {0, 0, 0})->SetActive(false);
  MakeMeshObject("Disabled", MakeQuad(), mat, {0, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
  MakeMeshObject("Outside", MakeQuad(), mat, {5, 0, 0});
  MakeMeshObject("Behind", MakeQuad(), mat, {0, 0, -20});
  GameObject* tmpl = GameObject::CreateTemplate("Template");
  tmpl->AddComponent<MeshFilter>()->sharedMesh = MakeQuad();
  tmpl->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  MakeMeshObject("NoMaterial", MakeQuad(), nullptr, {0, 0, 0});

  // Every layer but 3, which drops OtherLayer before any bounds test.
  cam->cullingMask = ~(1u << 3);
  Build();
  // Outside spans x 4.5 to 5.5 in a view that ends at 1, and Behind lies at z -20 with the camera
  // at -10. Objects dropped by layer, activation or lack of a material are not counted as culled.
  EXPECT_EQ(list.culled, 2u);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].renderers, 1u);

  // The opposite mask: now only OtherLayer passes, which proves it was missing above for its layer
  // alone.
  cam->cullingMask = 1u << 3;
  Build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].renderers, 1u);
}

// Renderers are visited from a list kept up to date as objects and renderers are switched on
// and off between frames (directly, through a parent, as copies, when destroyed).
TEST_F(RenderDrawList, FollowsActivationBetweenFrames) {
  auto mat = Material::Create("Unlit/Color");
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = MakeMeshObject("Child", MakeQuad(), mat, {0, 0, 0});
  child->transform.SetParent(&parent->transform);
  GameObject* solo = MakeMeshObject("Solo", MakeQuad(), mat, {0, 0, 0});
  // Rebuilds on every call, so each expectation sees the state at that moment.
  auto visible = [&] { return Build().visible; };
  EXPECT_EQ(visible(), 2u);

  // The child's own flag is untouched, yet it must leave the list with its parent. Solo remains.
  parent->SetActive(false);
  EXPECT_EQ(visible(), 1u);
  solo->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(visible(), 0u);
  parent->SetActive(true);
  solo->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_EQ(visible(), 2u);
  // Off and on again before the next frame: still drawn.
  solo->SetActive(false);
  solo->SetActive(true);
  EXPECT_EQ(visible(), 2u);

  GameObject* copy = Instantiate(solo);
  EXPECT_EQ(visible(), 3u);
  // Child and copy remain. The new copy of an inactive object starts inactive, so it adds nothing
  // until it is switched on below.
  solo->SetActive(false);
  GameObject* hiddenCopy = Instantiate(solo);
  EXPECT_EQ(visible(), 2u);
  hiddenCopy->SetActive(true);
  EXPECT_EQ(visible(), 3u);

  // Immediate destruction must leave the list at once, with no Step in between.
  DestroyImmediate(copy);
  EXPECT_EQ(visible(), 2u);
  Destroy(child);
  EXPECT_EQ(visible(), 2u);  // still there until the end of the frame
  engine.Step(1 / 60.f);
  EXPECT_EQ(visible(), 1u);
}

TEST_F(RenderDrawList, OpaqueBeforeTransparentBackToFrontAndSortingOrderFirst) {
  auto opaque = Material::Create("Unlit/Color");
  auto nearT = Material::Create("Unlit/Transparent");
  auto farT = Material::Create("Unlit/Transparent");
  auto top = Material::Create("Unlit/Transparent");
  MakeMeshObject("Near", MakeQuad(), nearT, {0, 0, 1});
  MakeMeshObject("Far", MakeQuad(), farT, {0, 0, 5});
  MakeMeshObject("Opaque", MakeQuad(), opaque, {0, 0, 9});
  // Farthest of all, but a higher sorting order draws it last.
  MakeMeshObject("Top", MakeQuad(), top, {0, 0, 50})->GetComponent<MeshRenderer>()->sortingOrder = 1;
  Build();
  // Opaque comes first although it lies behind Near and Far. The transparent ones then go from z 5
  // to z 1, and Top follows because of its order.
  std::vector<const Material*> want = {opaque.get(), farT.get(), nearT.get(), top.get()};
  EXPECT_EQ(Order(), want);

  // One below Geometry puts Top ahead of the opaque material, though it is transparent and still
  // has sorting order 1.
  top->renderQueue = RenderQueue::Geometry - 1;  // an explicit queue wins over everything
  Build();
  EXPECT_EQ(Order().front(), top.get());
}

TEST_F(RenderDrawList, BoardOfSequinsMergesIntoOneBatchPerMaterial) {
  std::shared_ptr<Material> mats[4];
  for (auto& m : mats) m = Material::Create("Sequin");
  const int cols = 20, rows = 40;
  for (int layer = 0; layer < 2; ++layer)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        GameObject* piece = GameObject::Create("Piece");
        // Centres run from -0.95 to 0.95 in x and from -0.95 to 1.0 in y. The top row reaches past
        // the view's edge but is still partly inside, so nothing is culled.
        piece->transform.SetPosition({-0.95f + c * 0.1f, -0.95f + r * 0.05f, 0});
        piece->transform.SetLocalScale({0.1f, 0.1f, 0.1f});
        for (int face = 0; face < 2; ++face) {
          GameObject* f = GameObject::Create("Face", &piece->transform);
          f->AddComponent<MeshFilter>()->sharedMesh = MakeQuad();
          // Layer 1, face 0 gives material 2. Faces alternate between two materials as they are
          // created, so four batches come out only if renderers are grouped by material and not by
          // creation order.
          f->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[layer * 2 + face]);
        }
      }
  Build();
  // 2 layers x 800 pieces x 2 faces.
  EXPECT_EQ(list.visible, 3200u);
  ASSERT_EQ(list.batches.size(), 4u);
  for (const DrawBatch& b : list.batches) {
    // A null mesh marks a batch whose vertices lie in the list's shared geometry.
    EXPECT_EQ(b.mesh, nullptr);
    EXPECT_EQ(b.renderers, 800u);
    EXPECT_EQ(b.indexCount, 800u * 6u);
  }
  EXPECT_EQ(list.geometry.VertexCount(), 3200u * 4u);

  // Per-mesh drawing keeps each renderer apart.
  builder.dynamicBatching = false;
  // Same scene and shared materials, but now one batch per renderer.
  Build();
  EXPECT_EQ(list.batches.size(), 3200u);
}

// Screen-space winding of the first triangle of a shared-geometry batch (> 0: clockwise on
// screen, the front-facing order).
float FirstTriangleWinding(const DrawList& l, const DrawBatch& b, const Camera& cam) {
  Vector3 p[3];
  // Goes through the index buffer, because a mirrored object may have its triangle order changed
  // there. Shared positions are already in world space.
  for (int i = 0; i < 3; ++i)
    p[i] = cam.WorldToScreenPoint(l.geometry.vertices[l.geometry.indices[b.firstIndex + i]].position);
  // Screen y goes up, so a clockwise triangle has a negative cross product and the sign is turned.
  // The plain quad's corners (25,25), (25,75), (75,25) give 0 * 0 - 50 * 50 = -2500, returned as
  // 2500.
  return -((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
}

TEST_F(RenderDrawList, BatchedMirroredAndTurnedMeshesKeepFacesAndNormals) {
  // Three separate materials keep the objects in separate batches, so each batch's first triangle
  // belongs to a known object.
  auto plain = Material::Create("Unlit/Color");
  auto mirrored = Material::Create("Unlit/Color");
  auto turned = Material::Create("Unlit/Color");
  MakeMeshObject("Plain", MakeQuad(), plain, {0, 0, 0});
  // A negative x scale swaps left and right and so reverses the winding. The merged indices must
  // make up for it, or the face would be seen from its back.
  MakeMeshObject("Mirrored", MakeQuad(), mirrored, {0, 0, 0})->transform.SetLocalScale({-1, 1, 1});
  MakeMeshObject("Turned", MakeQuad(), turned, {0, 0, 0})->transform.SetEulerAngles({0, 30, 0});
  Build();
  ASSERT_EQ(list.batches.size(), 3u);
  for (const DrawBatch& b : list.batches) {
    SCOPED_TRACE(b.material == plain.get() ? "plain" : b.material == mirrored.get() ? "mirrored" : "turned");
    EXPECT_GT(FirstTriangleWinding(list, b, *cam), 0.0f);
    Vector3 n = list.geometry.vertices[list.geometry.indices[b.firstIndex]].normal;
    // Mirroring in x leaves a normal along -Z as it was; only the turned quad's normal rotates.
    Vector3 want = b.material == turned.get() ? Quaternion::Euler(0, 30, 0) * Vector3(0, 0, -1) : Vector3(0, 0, -1);
    EXPECT_NEAR(Vector3::Distance(n, want), 0.0f, 1e-4f);
  }
}

TEST_F(RenderDrawList, SlicedSpriteKeepsItsBorders) {
  auto tex = SolidTexture(Color32(255, 255, 255), 32);
  GameObject* go = GameObject::Create("Panel");
  auto* sr = go->AddComponent<SpriteRenderer>();
  // 32 px at 32 px per unit with an 8 px border all round: borders are 0.25 units.
  sr->sprite = Sprite::Create(tex, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f, Vector4(8, 8, 8, 8));
  sr->drawMode = SpriteDrawMode::Sliced;
  sr->size = {1.5f, 1.0f};
  Build();
  ASSERT_EQ(list.batches.size(), 1u);
  // The batch takes its texture from the sprite.
  EXPECT_EQ(list.batches[0].texture, tex.get());
  // Nine patches of two triangles, sharing a 4 x 4 grid of vertices.
  EXPECT_EQ(list.batches[0].indexCount, 9u * 6u);
  ASSERT_EQ(list.geometry.VertexCount(), 16u);
  const auto& v = list.geometry.vertices;
  // The outer columns stay 0.25 wide and the middle one takes the rest: -0.75 + 0.25 = -0.5. In
  // the texture the borders fall at 8/32 and 24/32.
  const float xs[4] = {-0.75f, -0.5f, 0.5f, 0.75f}, us[4] = {0, 0.25f, 0.75f, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].position.x, xs[i], 1e-5f);
    EXPECT_NEAR(v[i].uv.x, us[i], 1e-5f);
  }
  // Vertices go row by row from the bottom, so index 4 starts the second row at -0.5 + 0.25.
  EXPECT_NEAR(v[4].position.y, -0.25f, 1e-5f);

  sr->flipX = true;
  Build();
  // Flipping mirrors the positions: the first vertex moves from -0.75 to 0.75.
  EXPECT_NEAR(list.geometry.vertices[0].position.x, 0.75f, 1e-5f);
  sr->sprite = nullptr;
  Build();
  EXPECT_TRUE(list.batches.empty());
}

TEST(RenderMesh, NormalsBoundsAndBadTriangles) {
  auto quad = MakeQuad(2, 4);
  for (const Vector3& n : quad->Normals()) EXPECT_EQ(n, Vector3(0, 0, -1));  // faces the camera
  EXPECT_EQ(quad->GetBounds().Size(), Vector3(2, 4, 0));

  LogCapture log;
  std::uint64_t version = quad->Version();
  // Index 7 is past the four vertices, and the next list is not a multiple of three. Both are
  // refused whole: old triangles and version stay, and each logs once.
  EXPECT_FALSE(quad->SetTriangles({0, 1, 7}));
  EXPECT_FALSE(quad->SetTriangles({0, 1}));
  EXPECT_EQ(quad->Version(), version);
  EXPECT_EQ(quad->Triangles().size(), 6u);
  EXPECT_EQ(log.Count("Mesh"), 2);

  // Fewer vertices than the triangles need: the triangles go, with a warning.
  quad->SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(quad->Triangles().empty());
  // Normals for four vertices no longer fit two, so they are dropped too.
  EXPECT_FALSE(quad->HasNormals());
}

TEST(RenderMaterial, PropertiesDefaultsAndCopies) {
  Material m("Sequin");
  EXPECT_EQ(m.GetColor("_Color"), Color::White());
  EXPECT_EQ(m.GetTextureScale("_SecondTex"), Vector2(1, 1));
  EXPECT_TRUE(m.GetMatrix("_Rotation") == Matrix4x4::Identity());
  EXPECT_EQ(m.RenderQueue(), RenderQueue::AlphaTest);

  auto pic = SolidTexture(Color32(1, 2, 3));
  m.SetTextureOffset("_SecondTex", {0.025f, 0.02f});
  m.SetTexture("_SecondTex", pic);
  // Read after the offset and picture are set, so the rise below comes from clearing the picture
  // alone.
  std::uint64_t v = m.Version();
  m.SetTexture("_SecondTex", nullptr);  // no picture: the offset stays for the next one
  EXPECT_GT(m.Version(), v);
  EXPECT_EQ(m.GetTexture("_SecondTex"), nullptr);
  EXPECT_FALSE(m.HasProperty("_SecondTex"));
  EXPECT_EQ(m.GetTextureOffset("_SecondTex"), Vector2(0.025f, 0.02f));

  // A copy gets its own id and its own values, so colouring it leaves the source white.
  Material copy(m);
  copy.SetColor("_Color", Color::Red());
  EXPECT_NE(copy.Id(), m.Id());
  EXPECT_EQ(m.GetColor("_Color"), Color::White());

  LogCapture log;
  // An unknown shader name is logged and falls back to a working shader.
  Material bad("No/Such");
  EXPECT_EQ(bad.GetShader().name, "Unlit/Texture");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No/Such"));
}

TEST(RenderMaterial, UniqueMaterialLeavesTheSharedOneAlone) {
  Engine engine;
  auto shared = Material::Create("Unlit/Color");
  GameObject* a = MakeMeshObject("A", MakeQuad(), shared, {});
  GameObject* b = MakeMeshObject("B", MakeQuad(), shared, {});
  // The first call gives this renderer its own copy; later calls return the same one. B keeps the
  // shared material.
  Material* own = a->GetComponent<MeshRenderer>()->UniqueMaterial();
  own->SetColor(Color::Red());
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->UniqueMaterial(), own);  // made once
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), shared);
}

}  // namespace
}  // namespace rendertest
