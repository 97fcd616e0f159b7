/*
 * Checks how the sequin board is put together: row counts derived from an aspect ratio, quad
 * meshes with their UV cells, two layers of pieces with their materials, and the switch between
 * the default and fine boards. The first two tests call static functions and need no scene. The
 * others run on BoardFixture, which supplies the board, its controller, the def and mini parents
 * and an engine to step. There a pattern is set first and then applied by Change, ChangePattern or
 * an engine step, and the controller's list has to follow the board on show.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "platform/core/log.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/texture2d.h"

namespace boardtest {
namespace {

using board::BoardLayout;
using board::Segmenting;
using platform::Material;

TEST(BoardRows, RoundsHalfwayCasesToEven) {
  struct Case {
    float aspect;
    int cols, rows;
  };
  // The count is aspect times columns, rounded. 0.5 x 5 = 2.5 gives 2 while 0.5 x 7 = 3.5 gives 4,
  // a pair that neither truncation nor rounding halves upwards would produce. Negative products
  // stay negative, so a caller has to cope with counts below one.
  const Case cases[] = {
      {1.425f, 20, 28},  // 28.5
      {1.475f, 20, 30},  // 29.5
      {1.8f, 20, 36},    {1.44f, 20, 29}, {0.5f, 5, 2}, {0.5f, 7, 4},
      {0.0f, 20, 0},     {-1.0f, 20, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.aspect) + " x " + std::to_string(c.cols));
    EXPECT_EQ(Segmenting::RowCount(c.aspect, c.cols), c.rows);
  }
  // Converting NaN to int is undefined in C++, so RowCount must settle this case before it
  // converts.
  EXPECT_EQ(Segmenting::RowCount(std::nanf(""), 20), 0);
}

TEST(BoardMesh, CellQuadCornersAndNormals) {
  // Heights come before widths: the cell is 0.25 high and 0.1 wide, so column 3, row 2 starts at
  // UV (0.3, 0.5). The last four arguments name the vertex that receives the cell's bottom-left,
  // top-left, top-right and bottom-right corner. Vertices run bottom-left, top-left, bottom-right,
  // top-right, which is why the upright order is 0, 1, 3, 2.
  auto straight = Segmenting::CreateMesh(1, 1, 0.25f, 0.1f, 3, 2, 0, 1, 3, 2);
  const std::vector<Vector3> corners = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
  ASSERT_EQ(straight->Vertices().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(straight->Vertices()[i], corners[i]) << i;
  // The triangles share the edge between vertices 1 and 2. Swapping two indices within one of them
  // would reverse its winding and so its normal.
  EXPECT_EQ(straight->Triangles(), (std::vector<int>{0, 1, 2, 3, 2, 1}));
  // Each vertex gets its own corner of cell (3, 2) of a 10 x 4 grid.
  const std::vector<Vector2> own = {{0.3f, 0.5f}, {0.3f, 0.75f}, {0.4f, 0.5f}, {0.4f, 0.75f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(straight->UV()[i].x, own[i].x, 1e-6f) << i;
    EXPECT_NEAR(straight->UV()[i].y, own[i].y, 1e-6f) << i;
  }
  // Recomputed from the winding: the quad faces -Z, where a camera looking down +Z sees it.
  for (const Vector3& n : straight->Normals()) EXPECT_EQ(n, Vector3(0, 0, -1));

  // 3, 2, 0, 1 turns the picture half a turn on the quad.
  auto turned = Segmenting::CreateMesh(1, 1, 0.25f, 0.1f, 3, 2, 3, 2, 0, 1);
  // A half turn swaps opposite corners, so vertex i takes the UV of vertex 3 - i: vertex 0 now
  // holds (0.4, 0.75).
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(turned->UV()[i].x, own[3 - i].x, 1e-6f) << i;
    EXPECT_NEAR(turned->UV()[i].y, own[3 - i].y, 1e-6f) << i;
  }

  // Height 2 and width 4, centred on the origin, put the top-right vertex at (4 / 2, 2 / 2).
  auto wide = Segmenting::CreateMesh(2, 4, 1, 1, 0, 0, 0, 1, 3, 2);
  EXPECT_EQ(wide->Vertices()[3], Vector3(2, 1, 0));

  platform::LogCapture log;
  // An index outside 0 to 3 has no vertex to receive its corner. It is logged, and the mesh still
  // comes back with four UVs.
  auto bad = Segmenting::CreateMesh(1, 1, 1, 1, 0, 0, 0, 1, 7, 2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "corner index 7"));
  EXPECT_EQ(bad->UV().size(), 4u);
}

using BoardBuild = BoardFixture;

TEST_F(BoardBuild, DefaultBoardLayoutCellsAndMaterials) {
  ASSERT_EQ(board->rows, 36);
  // Two layers of 20 x 36 cells make 1440 pieces.
  ASSERT_EQ(def->transform.ChildCount(), 2 * 20 * 36);
  const float s = 0.3f;
  struct Case {
    int c, r;
  };
  for (Case k : {Case{0, 0}, Case{19, 0}, Case{7, 11}, Case{19, 35}}) {
    for (int layer = 0; layer < 2; ++layer) {
      SCOPED_TRACE("c " + std::to_string(k.c) + " r " + std::to_string(k.r) + " layer " + std::to_string(layer));
      GameObject* p = Piece(k.c, k.r, layer);
      board::Sequin* sq = SequinOf(p);
      ASSERT_NE(sq, nullptr);
      EXPECT_EQ(p->tag, "Sequin");
      EXPECT_NE(p->GetComponent<platform::BoxCollider>(), nullptr);
      EXPECT_NE(p->GetComponent<platform::SphereCollider>(), nullptr);
      // The second layer sits half a cell to the right and 0.5625 of a cell up. For column 7, row
      // 11 the first layer is at (-0.825, -2.03) and the second at (-0.675, -1.86125).
      Vector3 expected{-2.925f + k.c * s + (layer ? s / 2 : 0.0f), -5.33f + k.r * s + (layer ? 0.5625f * s : 0.0f), 0.0f};
      EXPECT_NEAR(p->transform.Position().x, expected.x, 1e-4f);
      EXPECT_NEAR(p->transform.Position().y, expected.y, 1e-4f);
      EXPECT_NEAR(p->transform.Position().z, 0.0f, 1e-6f);
      EXPECT_EQ(p->transform.LocalScale(), Vector3(s, s, s));

      // Both layers use the same picture cell.
      EXPECT_NEAR(sq->uv[0].x, k.c / 20.0f, 1e-6f);
      // The corners are stored in vertex order. Column 7, row 11 runs from (7/20, 11/36) in uv[0]
      // to (8/20, 12/36) in uv[3].
      EXPECT_NEAR(sq->uv[0].y, k.r / 36.0f, 1e-6f);
      EXPECT_NEAR(sq->uv[1].y, (k.r + 1) / 36.0f, 1e-6f);
      EXPECT_NEAR(sq->uv[2].x, (k.c + 1) / 20.0f, 1e-6f);
      EXPECT_NEAR(sq->uv[3].x, (k.c + 1) / 20.0f, 1e-6f);
      EXPECT_NEAR(sq->uv[3].y, (k.r + 1) / 36.0f, 1e-5f);

      auto* face1 = p->transform.GetChild(1)->gameObject;
      auto* face0 = p->transform.GetChild(0)->gameObject;
      // Face and layer together pick the material: mat1 and mat2 are face 1 of the two layers,
      // mat3 and mat4 are face 0. The sequin's own arrays are indexed by face.
      const auto& m1 = layer ? board->mat2 : board->mat1;
      const auto& m0 = layer ? board->mat4 : board->mat3;
      EXPECT_EQ(face1->GetComponent<platform::MeshRenderer>()->SharedMaterial(), m1);
      EXPECT_EQ(face0->GetComponent<platform::MeshRenderer>()->SharedMaterial(), m0);
      EXPECT_EQ(sq->materials[0], m0);
      EXPECT_EQ(sq->materials[1], m1);
      // Face 1 carries the cell as it stands, face 0 turned half a turn.
      const auto& uv1 = face1->GetComponent<platform::MeshFilter>()->sharedMesh->UV();
      const auto& uv0 = face0->GetComponent<platform::MeshFilter>()->sharedMesh->UV();
      EXPECT_EQ(uv1[0], sq->uv[0]);
      EXPECT_EQ(uv1[3], sq->uv[3]);
      EXPECT_EQ(uv0[0], sq->uv[3]);
      EXPECT_EQ(uv0[3], sq->uv[0]);
      EXPECT_EQ(sq->sides[0].Get(), face0);
      EXPECT_EQ(sq->sides[1].Get(), face1);
    }
  }
  // The fine board keeps no cell corners.
  ASSERT_EQ(mini->transform.ChildCount(), 800);
  EXPECT_EQ(SequinOf(mini->transform.GetChild(400)->gameObject)->uv[3], Vector2(0, 0));
}

TEST_F(BoardBuild, NoRowsBuildsNothing) {
  // Building adds children to def, so an unchanged count shows that nothing was built.
  int before = def->transform.ChildCount();
  for (float a : {0.0f, -2.0f}) {
    board->aspect = a;
    board->BuildPiecesTwoSide();
    EXPECT_EQ(def->transform.ChildCount(), before);
  }
  // 1000 x 20 columns asks for 20000 rows, or 800000 pieces. The build has to refuse before it
  // creates the first one.
  board->aspect = 1000.0f;
  platform::LogCapture log;
  board->BuildPiecesTwoSide();
  EXPECT_EQ(def->transform.ChildCount(), before);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "too large"));
}

TEST_F(BoardBuild, ChangeListsExactlyTheActiveBoard) {
  // Returning to mini shows that a board can be left and shown again.
  for (auto pattern : {Segmenting::Pattern::mini, Segmenting::Pattern::def, Segmenting::Pattern::mini}) {
    bool isMini = pattern == Segmenting::Pattern::mini;
    SCOPED_TRACE(isMini ? "mini" : "def");
    board->pattern = pattern;
    board->Change();
    GameObject* shown = isMini ? mini : def;
    // Comparing sizes as well as entries catches a list that was appended to instead of replaced.
    ASSERT_EQ(controller->objs.size(), static_cast<std::size_t>(shown->transform.ChildCount()));
    for (std::size_t i = 0; i < controller->objs.size(); ++i)
      ASSERT_EQ(controller->objs[i].Get(), shown->transform.GetChild(static_cast<int>(i))->gameObject);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE((isMini ? def : mini)->ActiveSelf());
    EXPECT_EQ(board->patternBuf, pattern);
    EXPECT_EQ(board->cols, 20);
    EXPECT_EQ(board->rows, isMini ? 20 : 36);
    Vector2 second = board->mat2->GetTextureOffset("_SecondTex");
    EXPECT_EQ(second, isMini ? Vector2(0.045f, 0.04f) : Vector2(0.025f, 0.02f));
    EXPECT_EQ(board->mat3->GetTextureOffset("_SecondTex"), isMini ? Vector2(0.02f, 0.02f) : Vector2(0, 0));
    // A default cell spans 1/20 by 1/36 of UV space, so a scale of 20 by 36 gives each cell one
    // whole repeat of the mask.
    EXPECT_EQ(board->mat4->GetTextureScale("_MainTex"), Vector2(20.0f, isMini ? 20.0f : 36.0f));
    EXPECT_EQ(board->mat1->GetTextureScale("_SecondTex"), Vector2(1, 1));
    for (const auto& o : controller->objs) ASSERT_EQ(SequinOf(o.Get())->ShownSide(), 1);
  }
}

TEST_F(BoardBuild, SetTextureAndSetMaskReachTheRightMaterials) {
  auto picture = std::make_shared<platform::Texture2D>(4, 4);
  // Version numbers reveal a write to a material even if it stores an equal value.
  auto versions = [&] {
    std::vector<std::uint64_t> v;
    for (const auto& m : {board->mat1, board->mat2, board->mat3, board->mat4, board->mat5}) v.push_back(m->Version());
    return v;
  };
  auto before = versions();
  // Sides are 0 and 1, and an index beyond either end must leave all five materials untouched.
  board->SetTexture(picture, 2, platform::Color::Red());
  board->SetTexture(picture, -1, platform::Color::Red());
  EXPECT_EQ(versions(), before);

  board->SetTexture(picture, 1, platform::Color::Red());
  // Side 0 is set after side 1 with different values, so a write to the wrong pair would show up
  // in the checks below.
  board->SetTexture(nullptr, 0, platform::Color::Blue());
  for (const auto& m : {board->mat1, board->mat2}) {
    EXPECT_EQ(m->GetTexture("_SecondTex"), picture);
    EXPECT_EQ(m->GetColor("_Color"), platform::Color::Red());
  }
  for (const auto& m : {board->mat3, board->mat4}) {
    EXPECT_EQ(m->GetTexture("_SecondTex"), nullptr);  // plain colour
    EXPECT_EQ(m->GetColor("_Color"), platform::Color::Blue());
  }

  auto face1 = std::make_shared<platform::Texture2D>(2, 2);
  auto face0 = std::make_shared<platform::Texture2D>(2, 2);
  auto shade = std::make_shared<platform::Texture2D>(2, 2);
  board->SetMask(face1, face0, shade);
  EXPECT_EQ(board->mat1->MainTexture(), face1);
  EXPECT_EQ(board->mat2->MainTexture(), face1);
  EXPECT_EQ(board->mat3->MainTexture(), face0);
  EXPECT_EQ(board->mat4->MainTexture(), face0);
  EXPECT_EQ(board->mat5->MainTexture(), shade);
}

TEST_F(BoardBuild, FrameUpdateSwitchesOnlyOnAChangeAndBuildsOnRequest) {
  GameObject* p = Piece(5, 5);
  // The upward tilt serves as a marker: a rest pose leaves z negative, so any re-posing would
  // overwrite it.
  p->transform.SetRotation(board::TiltRule::Orientation(0.5f));
  engine.Step(1.0f / 60.0f);  // same pattern: nothing is re-posed
  EXPECT_NEAR(Tilt(p), board::TiltRule::Orientation(0.5f).Normalized().z, 1e-6f);

  board->pattern = Segmenting::Pattern::mini;
  GameObject* q = mini->transform.GetChild(3)->gameObject;
  q->transform.SetRotation(board::TiltRule::Orientation(0.5f));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(board->patternBuf, Segmenting::Pattern::mini);
  EXPECT_LT(Tilt(q), 0.0f);
  EXPECT_EQ(SequinOf(q)->ShownSide(), 1);
  EXPECT_EQ(controller->objs.size(), 800u);

  int before = def->transform.ChildCount();
  board->create = true;
  // The first step consumes the request. The second proves the flag was cleared, since another
  // build would add a further 1440 pieces.
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(board->create);
  // A build adds to the pieces already there, so the count doubles.
  EXPECT_EQ(def->transform.ChildCount(), 2 * before);
}

TEST_F(BoardBuild, ChangePatternFollowsTheLayoutTheShellAsksFor) {
  // No shell: nothing happens.
  board->pattern = Segmenting::Pattern::mini;
  // With both fields equal no switch is pending, so a change here could come only from
  // ChangePattern itself.
  board->patternBuf = Segmenting::Pattern::mini;
  board->ChangePattern();
  EXPECT_EQ(board->pattern, Segmenting::Pattern::mini);

  Shell* shell = GameObject::Create("Game")->AddComponent<Shell>();
  board::IBoardShell::current.Set(shell, shell);
  // Back and forth, so each switch changes the board.
  for (BoardLayout layout : {BoardLayout::Default, BoardLayout::Fine, BoardLayout::Default, BoardLayout::Fine}) {
    const bool fine = layout == BoardLayout::Fine;
    SCOPED_TRACE(fine ? "fine" : "default");
    shell->layout = layout;
    platform::LogCapture log;
    board->ChangePattern();
    EXPECT_EQ(board->pattern, fine ? Segmenting::Pattern::mini : Segmenting::Pattern::def);
    EXPECT_EQ(board->patternBuf, board->pattern);
    EXPECT_EQ(controller->objs.size(), fine ? 800u : 1440u);
    EXPECT_EQ(log.Count("ChangePattern to def"), fine ? 0 : 1);
  }

  // A screen that covers the board hides both boards and keeps the list.
  shell->layout = BoardLayout::Default;
  // Starts from a shown default board, so that hiding it is a real change.
  board->ChangePattern();
  shell->layout = BoardLayout::Hidden;
  board->ChangePattern();
  EXPECT_FALSE(def->ActiveSelf());
  EXPECT_FALSE(mini->ActiveSelf());
  EXPECT_EQ(board->pattern, Segmenting::Pattern::def);
  EXPECT_EQ(controller->objs.size(), 1440u);

  // The registration ends with the shell.
  platform::DestroyImmediate(shell->gameObject);
  // DestroyImmediate takes effect at once, so the lookup must be empty without an engine step.
  EXPECT_EQ(Segmenting::GameScr(), nullptr);
}

TEST_F(BoardBuild, ASecondBoardGivesWayToTheLiveOne) {
  EXPECT_EQ(Segmenting::I.Get(), board);
  GameObject* other = GameObject::Create("Board 2");
  other->AddComponent<Segmenting>();
  // The step gives the newcomer a frame to find the live board and remove its whole object.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Segmenting::I.Get(), board);
  EXPECT_EQ(GameObject::Find("Board 2"), nullptr);
}

TEST_F(BoardBuild, BoardSurvivesASceneLoad) {
  GameObject* loose = GameObject::Create("Loose");
  // A Ref tests false once its object is destroyed, whereas the raw pointer would dangle. The
  // loose object proves that the sweep really removes things.
  platform::Ref<GameObject> looseRef = loose;
  engine.GetWorld().DestroyNonSurvivors();
  EXPECT_FALSE(looseRef);
  EXPECT_EQ(Segmenting::I.Get(), board);
  EXPECT_NE(GameObject::Find("3D"), nullptr);
  EXPECT_EQ(def->transform.ChildCount(), 1440);
}

}  // namespace
}  // namespace boardtest
