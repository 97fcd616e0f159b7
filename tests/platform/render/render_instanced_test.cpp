// The instanced renderer: records follow their sources and only the changed ones are read
// again; slots group and order the records; drawn offscreen, a frame after moves and flips
// patched into the GPU copy matches a renderer that uploads everything fresh; shaders whose
// files are missing are reported and draw nothing.
#include <filesystem>
#include <functional>

#include "platform/core/log.h"
#include "platform/render/instanced_renderer.h"
#include "platform/resources/resources.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace rendertest {
namespace {

// A row of `count` small quads under one instanced renderer, alternating between two slots.
struct Row {
  GameObject* root = nullptr;
  InstancedRenderer* renderer = nullptr;
  std::vector<GameObject*> sources;

  Row(int count, std::vector<std::shared_ptr<Material>> materials) {
    root = GameObject::Create("Row");
    renderer = root->AddComponent<InstancedRenderer>();
    renderer->mesh = MakeQuad(1, 1);
    renderer->sharedMaterials = std::move(materials);
    for (int i = 0; i < count; ++i) {
      GameObject* s = GameObject::Create("Source", &root->transform);
      s->transform.SetPosition({-0.9f + 0.2f * float(i % 10), -0.9f + 0.2f * float(i / 10), 0});
      s->transform.SetLocalScale({0.18f, 0.18f, 0.18f});
      renderer->Add(s, i % 2, {0, 0, 1, 1});
      sources.push_back(s);
    }
  }
};

// Faces with a plain tint and no mask: the whole quad shows.
std::shared_ptr<Material> Flat(Color c) {
  auto m = Material::Create("Sequin");
  m->SetColor(c);
  return m;
}

TEST(RenderInstanced, OnlyChangedSourcesAreReadAgain) {
  Engine engine;
  Row row(100, {Flat(Color::Red()), Flat(Color::Blue())});
  Bounds b;
  ASSERT_TRUE(row.renderer->WorldBounds(b));
  EXPECT_EQ(row.renderer->RecordsRead(), 100u);
  EXPECT_EQ(row.renderer->SlotRange(0), (std::pair<std::uint32_t, std::uint32_t>{0, 50}));
  EXPECT_EQ(row.renderer->SlotRange(1), (std::pair<std::uint32_t, std::uint32_t>{50, 50}));
  std::vector<std::uint32_t> changed;
  EXPECT_TRUE(row.renderer->TakeChanges(changed)) << "the first upload is the whole buffer";

  struct Case {
    const char* name;
    std::function<void()> change;
    std::uint64_t reads;
    bool visible7;
  };
  const Case cases[] = {
      {"nothing", [] {}, 0, true},
      {"three moves", [&] { for (int i : {3, 7, 60}) row.sources[i]->transform.Rotate({0, 0, 10}); }, 3, true},
      {"the same one twice", [&] { row.sources[7]->transform.Translate({0.01f, 0, 0}); row.sources[7]->transform.Translate({0.01f, 0, 0}); }, 1, true},
      {"hidden", [&] { row.sources[7]->SetActive(false); }, 1, false},
      {"shown", [&] { row.sources[7]->SetActive(true); }, 1, true},
      {"the parent moves", [&] { row.root->transform.Translate({0, 0.01f, 0}); }, 100, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::uint64_t reads = row.renderer->RecordsRead(), version = row.renderer->ContentVersion();
    k.change();
    // The version moves with the change itself, before anything is drawn.
    EXPECT_EQ(row.renderer->ContentVersion() != version, k.reads > 0);
    ASSERT_TRUE(row.renderer->WorldBounds(b));
    EXPECT_EQ(row.renderer->RecordsRead() - reads, k.reads);
    EXPECT_EQ(row.renderer->InstanceVisible(7), k.visible7);
    bool all = row.renderer->TakeChanges(changed);
    if (k.reads > 0 && k.reads < 25) {
      EXPECT_FALSE(all);
      EXPECT_EQ(changed.size(), k.reads);
    }
  }
  // A moved source's record carries its new world matrix (instance 60 is the 31st of slot 0).
  const auto& rec = row.renderer->Records()[30];
  EXPECT_NEAR(rec.rows[3], row.sources[60]->transform.Position().x, 1e-5f);
  EXPECT_NEAR(rec.rows[7], row.sources[60]->transform.Position().y, 1e-5f);

  // A destroyed source stops drawing; the others are untouched.
  platform::Destroy(row.sources[9]);
  engine.Step(1 / 60.f);
  ASSERT_TRUE(row.renderer->WorldBounds(b));
  EXPECT_FALSE(row.renderer->InstanceVisible(9));
  EXPECT_TRUE(row.renderer->InstanceVisible(8));
}

TEST(RenderInstanced, ReversedSlotsKeepTheirRecordsBackwards) {
  Engine engine;
  Row row(6, {Flat(Color::Red()), Flat(Color::Blue())});
  row.renderer->SetSlotReversed(1, true);
  Bounds b;
  ASSERT_TRUE(row.renderer->WorldBounds(b));
  // Slot 1 holds instances 1, 3, 5: last added first.
  const auto& r = row.renderer->Records();
  EXPECT_FLOAT_EQ(r[3].rows[3], row.sources[5]->transform.Position().x);
  EXPECT_FLOAT_EQ(r[5].rows[3], row.sources[1]->transform.Position().x);
  EXPECT_FLOAT_EQ(r[0].rows[3], row.sources[0]->transform.Position().x);
}

class RenderInstancedFrame : public RenderFixture {};

TEST_F(RenderInstancedFrame, PatchedFramesMatchAFreshUpload) {
  MakeOrthoCamera(1.0f);
  Row row(100, {Flat(Color::Red()), Flat(Color::Green())});
  engine.Step(1 / 60.f);
  auto first = display->ReadPixels();
  // The lower-left copy (instance 0, slot 0) is red.
  Color32 corner = Pixel(*first, 7, 7);
  EXPECT_GT(corner.r, corner.g + 80);
  EXPECT_LE(renderer->LastFrameStats().drawCalls, 2u);

  // Moves and flips over several frames, each patched into the GPU copy.
  for (int frame = 0; frame < 4; ++frame) {
    row.sources[frame * 11]->SetActive(false);
    row.sources[frame * 13 + 1]->transform.Translate({0.05f, 0.02f, 0});
    engine.Step(1 / 60.f);
  }
  auto patched = display->ReadPixels();

  // A second renderer over the same sources (they move to it) uploads everything at once.
  row.renderer->SetEnabled(false);
  auto* fresh = GameObject::Create("Fresh")->AddComponent<InstancedRenderer>();
  fresh->mesh = row.renderer->mesh;
  fresh->sharedMaterials = row.renderer->sharedMaterials;
  for (int i = 0; i < 100; ++i) fresh->Add(row.sources[static_cast<std::size_t>(i)], i % 2, {0, 0, 1, 1});
  engine.Step(1 / 60.f);
  auto reference = display->ReadPixels();
  int differ = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) differ += !(Pixel(*patched, x, y) == Pixel(*reference, x, y));
  EXPECT_EQ(differ, 0);
  int changedSinceFirst = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) changedSinceFirst += !(Pixel(*first, x, y) == Pixel(*patched, x, y));
  EXPECT_GT(changedSinceFirst, 100) << "the hidden and moved copies show";
}

TEST_F(RenderInstancedFrame, AShaderWithoutItsFileIsReportedAndDrawsNothing) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Shaders");
  Resources::SetRoot(dir.Path().string());
  MakeOrthoCamera(1.0f);
  auto flat = Material::Create("Unlit/Color");
  flat->SetColor(Color::Red());
  MakeMeshObject("Quad", MakeQuad(2, 2), flat, {0, 0, 0});
  LogCapture log;
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Shaders/Mesh.vert\" is missing"));
  EXPECT_TRUE(Near(Pixel(*frame, 64, 64), Color32(0, 0, 0)));
}

}  // namespace
}  // namespace rendertest
