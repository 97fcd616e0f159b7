// Frames that change nothing are skipped, and every kind of change still gets drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// Draws its own content through the content version alone, as instanced renderers do.
class VersionedQuad : public MeshRenderer {
 public:
  std::uint64_t version = 1;
  std::uint64_t ContentVersion() const override { return version; }
};

class RenderStillFrame : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeOrthoCamera(1.0f);
    mat = Material::Create("Unlit/Color");
    mat->SetColor(Color::Red());
    quad = MakeMeshObject("Quad", MakeQuad(1.0f, 1.0f), mat, {0, 0, 0});
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
  }
  // Steps one frame and says whether it was drawn.
  bool StepDrew() {
    std::uint64_t before = renderer->FramesDrawn();
    engine.Step(1 / 60.f);
    return renderer->FramesDrawn() == before + 1;
  }

  std::shared_ptr<Material> mat;
  GameObject* quad = nullptr;
};

TEST_F(RenderStillFrame, StillFramesAreSkippedAndTheTargetKeepsThePicture) {
  EXPECT_FALSE(StepDrew());
  EXPECT_FALSE(StepDrew());
  EXPECT_FALSE(renderer->DrewLastFrame());
  // Setting what is already there is no change.
  mat->SetColor(Color::Red());
  quad->transform.SetPosition({0, 0, 0});
  quad->transform.SetRotation(Quaternion::Identity());
  EXPECT_FALSE(StepDrew());
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 64, 64), kRed)) << "a skipped frame leaves the last one in place";

  // A screenshot or a capture always gets a frame of its own.
  std::unique_ptr<Texture2D> captured;
  RenderSystem::RequestCapture([&](std::unique_ptr<Texture2D> t) { captured = std::move(t); });
  EXPECT_TRUE(StepDrew());
  ASSERT_NE(captured, nullptr);
  EXPECT_TRUE(Near(captured->GetPixel32(64, 64), kRed));
  RenderSystem::Redraw();
  EXPECT_TRUE(StepDrew());
  EXPECT_FALSE(StepDrew());

  renderer->skipStillFrames = false;
  EXPECT_TRUE(StepDrew());
}

TEST_F(RenderStillFrame, EveryKindOfChangeIsDrawn) {
  auto tex = SolidTexture(kBlue);
  auto textured = Material::Create("Unlit/Texture");
  textured->SetMainTexture(tex);
  GameObject* other = MakeMeshObject("Other", MakeQuad(0.2f, 0.2f), textured, {0.7f, 0.7f, 0});
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  CanvasDrawList ui;
  bool submit = false;
  float uiX = 2;
  engine.AddHook(EnginePhase::Render, [&] {
    if (!submit) return;
    ui.Clear();
    ui.AddRect(nullptr, Rect(uiX, 2, 10, 10), Rect(0, 0, 1, 1), Color32(255, 255, 255, 255));
    RenderSystem::SubmitCanvas(&ui, 0);
  }, RenderSystem::kRenderHookOrder - 1);
  engine.Step(1 / 60.f);
  ASSERT_FALSE(StepDrew());

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  std::vector<Case> cases = {
      {"a transform", [&] { quad->transform.SetPosition({0.01f, 0, 0}); }},
      {"another object's scale", [&] { other->transform.SetLocalScale({1.1f, 1, 1}); }},
      {"a material property", [&] { mat->SetColor(Color::Green()); }},
      {"a material's texture pixels", [&] { tex->Fill(kGreen); tex->Apply(); }},
      {"the mesh", [&] {
         auto mesh = quad->GetComponent<MeshFilter>()->sharedMesh;
         std::vector<Vector3> v = mesh->Vertices();
         v[0].x -= 0.1f;
         mesh->SetVertices(v);
       }},
      {"a renderer switched off", [&] { other->GetComponent<MeshRenderer>()->SetEnabled(false); }},
      {"and on again", [&] { other->GetComponent<MeshRenderer>()->SetEnabled(true); }},
      {"the camera", [&] { cam->orthographicSize = 1.2f; }},
      {"the camera's background", [&] { cam->backgroundColor = Color(0, 0, 0.2f, 1); }},
      {"the lighting", [&] { renderer->lighting.ambient = Color(0.5f, 0.5f, 0.5f, 1); }},
      {"an interface that appears", [&] { submit = true; }},
      {"an interface widget that moves", [&] { uiX = 3; }},
      {"an interface that goes", [&] { submit = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(StepDrew());
    EXPECT_FALSE(StepDrew()) << "and then it stands still again";
  }
}

TEST_F(RenderStillFrame, ContentVersionsTellChangesTheBuilderCannotSee) {
  GameObject* go = GameObject::Create("Instanced");
  go->AddComponent<MeshFilter>()->sharedMesh = MakeQuad(0.3f, 0.3f);
  auto* r = go->AddComponent<VersionedQuad>();
  r->SetSharedMaterial(mat);
  engine.Step(1 / 60.f);
  ASSERT_FALSE(StepDrew());
  r->version = 2;
  EXPECT_TRUE(StepDrew());
  EXPECT_FALSE(StepDrew());
}

// A frame where only the interface moved draws only there; the picture must be the one a whole
// frame draws, including where the widget was before.
TEST_F(RenderStillFrame, InterfaceOnlyChangesRedrawTheirPixelsAlone) {
  auto skin = SolidTexture(kGreen);
  CanvasDrawList ui;
  float x = 10, size = 20;
  Color32 tint(255, 255, 255, 255);
  engine.AddHook(EnginePhase::Render, [&] {
    ui.Clear();
    ui.AddRect(skin.get(), Rect(x, 50, size, size), Rect(0, 0, 1, 1), tint);
    ui.AddRect(nullptr, Rect(100, 100, 8, 8), Rect(0, 0, 1, 1), Color32(0, 0, 255, 255));
    RenderSystem::SubmitCanvas(&ui, 0);
  }, RenderSystem::kRenderHookOrder - 1);
  engine.Step(1 / 60.f);
  ASSERT_FALSE(StepDrew());

  struct Case {
    const char* what;
    std::function<void()> change;
    bool partial;
  };
  std::vector<Case> cases = {
      {"the widget moves over the quad", [&] { x = 50; }, true},
      {"it grows", [&] { size = 30; }, true},
      {"it fades", [&] { tint = Color32(255, 255, 255, 90); }, true},
      {"and the board moves under it", [&] { quad->transform.SetPosition({0.2f, 0, 0}); x = 60; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint64_t partial = renderer->FramesPartial();
    c.change();
    EXPECT_TRUE(StepDrew());
    EXPECT_EQ(renderer->FramesPartial(), partial + (c.partial ? 1u : 0u));
    auto drawn = display->ReadPixels();
    RenderSystem::Redraw();
    renderer->partialRedraw = false;
    engine.Step(1 / 60.f);
    renderer->partialRedraw = true;
    auto whole = display->ReadPixels();
    int differ = 0;
    for (int py = 0; py < 128; ++py)
      for (int px = 0; px < 128; ++px)
        if (!Near(drawn->GetPixel32(px, py), whole->GetPixel32(px, py), 2)) ++differ;
    EXPECT_EQ(differ, 0);
  }
}

// The small meshes' vertices kept from the last frame must be what a fresh build writes.
TEST(RenderDrawListReuse, KeptVerticesMatchAFreshBuild) {
  Screen::width = 128;
  Screen::height = 128;
  Engine engine;
  RenderSystem render(nullptr);
  MakeOrthoCamera(2.0f);
  auto mat = Material::Create("Unlit/Color");
  std::vector<GameObject*> quads;
  for (int i = 0; i < 6; ++i) quads.push_back(MakeMeshObject("Q", MakeQuad(0.3f, 0.3f), mat, {-1.0f + 0.4f * i, 0, 0}));
  engine.Step(1 / 60.f);
  CameraView view = Camera::Main()->MakeView();

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  std::vector<Step> steps = {
      {"nothing", [] {}},
      {"one moves", [&] { quads[2]->transform.SetPosition({0, 0.5f, 0}); }},
      {"one hides", [&] { quads[1]->SetActive(false); }},
      {"it shows again", [&] { quads[1]->SetActive(true); }},
      {"one is destroyed", [&] { Destroy(quads[4]); }},
      {"one is mirrored", [&] { quads[0]->transform.SetLocalScale({-1, 1, 1}); }},
  };
  DrawList kept;
  DrawListBuilder builder;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    engine.Step(1 / 60.f);
    builder.Build(view, kept);
    DrawList fresh;
    DrawListBuilder other;
    other.Build(view, fresh);
    ASSERT_EQ(kept.geometry.VertexCount(), fresh.geometry.VertexCount());
    ASSERT_EQ(kept.geometry.IndexCount(), fresh.geometry.IndexCount());
    for (std::uint32_t i = 0; i < fresh.geometry.IndexCount(); ++i) {
      const DynamicVertex& a = kept.geometry.Vertices()[kept.geometry.Indices()[i]];
      const DynamicVertex& b = fresh.geometry.Vertices()[fresh.geometry.Indices()[i]];
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "index " << i;
    }
  }
}

TEST(RenderMaterialVersion, OnlyRealChangesMoveTheVersion) {
  auto m = Material::Create("Unlit/Texture");
  auto tex = SolidTexture(kRed);
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  std::vector<Case> cases = {
      {"colour", [&] { m->SetColor("_Color", Color(0.5f, 0.2f, 0.1f, 1)); }},
      {"float", [&] { m->SetFloat("_Gloss", 0.25f); }},
      {"vector", [&] { m->SetVector("_V", Vector4(1, 2, 3, 4)); }},
      {"matrix", [&] { m->SetMatrix("_Rotation", Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30))); }},
      {"texture", [&] { m->SetMainTexture(tex); }},
      {"texture offset", [&] { m->SetTextureOffset("_MainTex", {0.25f, 0.5f}); }},
      {"texture scale", [&] { m->SetTextureScale("_MainTex", {2, 2}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint64_t v = m->Version();
    c.set();
    EXPECT_GT(m->Version(), v) << "the first set is a change";
    v = m->Version();
    c.set();
    EXPECT_EQ(m->Version(), v) << "setting the same value again is not";
  }
  std::uint64_t v = m->Version();
  m->SetFloat("_Gloss", 0.2500001f);
  EXPECT_GT(m->Version(), v) << "the smallest step still counts";
}

}  // namespace
}  // namespace rendertest
