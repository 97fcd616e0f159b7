// Tower generation: sizes and coins by level, the first and last platforms, the weighted draw of
// part kinds, the part meshes, and bad settings.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "minigames/helix/colors_settings.h"
#include "minigames/helix/helix_fixture.h"
#include "minigames/helix/part_mesh_builder.h"
#include "platform/core/log.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"

namespace helixtest {
namespace {

using helix::BlockGenerator;
using helix::PositionInfo;
using helix::TypePart;

// A full ring is 36 units of 10 degrees. The generator replaces partsList on each run, so call
// this before the next platform is generated.
int TotalUnits(const BlockGenerator& g) {
  int sum = 0;
  for (const auto& p : g.partsList) sum += p.angleUnit;
  return sum;
}

TEST_F(HelixFixture, HelixTowerSizeCoinsAndLabelsFollowTheStoredLevel) {
  struct Case {
    int level, platforms, coins;
  };
  // The coins fit 6 + level / 5 in whole numbers: level 5 gives 7 and level 300 gives 66. The
  // platform count grows more slowly at high levels and is 62 at both 200 and 300, while the coins
  // go on rising.
  for (Case c : {Case{1, 15, 6}, Case{5, 17, 7}, Case{10, 20, 8}, Case{50, 40, 16}, Case{100, 52, 26},
                 Case{200, 62, 46}, Case{300, 62, 66}}) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    EXPECT_EQ(game->maxBlockInTower, c.platforms);
    EXPECT_EQ(game->rewardPerBlock, c.coins);
    EXPECT_EQ(game->currentLevel, c.level);
    EXPECT_EQ(game->labelCurLevel->Text(), std::to_string(c.level));
    EXPECT_EQ(game->labelNextLevel->Text(), std::to_string(c.level + 1));
    // Only the next ten platforms exist.
    EXPECT_EQ(game->blocks.size(), 10u);
    EXPECT_EQ(game->howManyBlockWasCreated, 10);
    // The column's scale follows the whole tower, not the ten platforms that exist: 15 platforms
    // give 1.4 * 15 * 0.5 = 10.5.
    EXPECT_NEAR(game->cylinder->transform.LocalScale().y, 1.4f * static_cast<float>(c.platforms) * 0.5f, 1e-4f);
    Restart();
  }
}

TEST_F(HelixFixture, HelixTowerFirstPlatformHasOneGapAndIsTurnedLastIsSolid) {
  Play(40);
  BlockGenerator* g = world.generator;
  // The parts are drawn at random, so the rules for both ends of the tower are tried over many
  // seeds.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    platform::Random::Seed(seed);
    // ChanceFor leaves its result in the game's chance and posInfo, which GenerateBlock is then
    // given. It has to run first, or the platform is built for the previous position.
    game->ChanceFor(0);
    ASSERT_EQ(game->posInfo, PositionInfo::First);
    GameObject* first = g->GenerateBlock(game->chance, game->posInfo);
    ASSERT_GE(g->partsList.size(), 2u);
    EXPECT_EQ(g->partsList[0].typePart, TypePart::Empty);
    for (std::size_t i = 1; i < g->partsList.size(); ++i) EXPECT_EQ(g->partsList[i].typePart, TypePart::Basic);
    EXPECT_EQ(TotalUnits(*g), 36);
    // The gap starts at angle 0 of the ring, and a positive turn about y lowers that angle, so 150
    // degrees put its start at 210. The fixture's TurnGapUnderBall relies on this place.
    EXPECT_NEAR(first->transform.LocalRotation().EulerAngles().y, 150.0f, 1e-3f);
    EXPECT_FALSE(first->GetComponent<HelixBlock>()->isLast);
    // The gap is listed in partsList but makes no part object, hence one fewer.
    EXPECT_EQ(first->GetComponent<HelixBlock>()->partsInBlock.size(), g->partsList.size() - 1);

    game->ChanceFor(game->maxBlockInTower - 1);
    ASSERT_EQ(game->posInfo, PositionInfo::Last);
    GameObject* last = g->GenerateBlock(game->chance, game->posInfo);
    for (const auto& p : g->partsList) EXPECT_EQ(p.typePart, TypePart::Basic);
    EXPECT_EQ(TotalUnits(*g), 36);
    EXPECT_TRUE(last->GetComponent<HelixBlock>()->isLast);
  }
  // Inside the tower the death weight grows with level and depth, up to 22.
  game->ChanceFor(5);
  EXPECT_EQ(game->posInfo, PositionInfo::Center);
  EXPECT_FLOAT_EQ(game->chance[2], 20.5f);
  // ChanceFor reads the level at each call, so setting the field is enough. The tower keeps the
  // size it got for level 40.
  game->currentLevel = 60;
  game->ChanceFor(5);
  EXPECT_FLOAT_EQ(game->chance[2], 22.0f);
  EXPECT_FLOAT_EQ(game->chance[0], 0.7f);
  EXPECT_FLOAT_EQ(game->chance[1], 10.0f);
}

TEST_F(HelixFixture, HelixTowerKindJustPlacedWeighsThirtyPercent) {
  Play();
  BlockGenerator* g = world.generator;
  const std::array<float, 3> chance{0.7f, 10.0f, 5.0f};
  struct Case {
    int prev;
    float ends[3];
  };
  // The ends are running sums of the weights, with the previous kind's weight cut to 30 %. After
  // kind 1 they are 0.7, then 0.7 + 3 = 3.7, then 3.7 + 5 = 8.7.
  for (Case c : {Case{0, {0.21f, 10.21f, 15.21f}}, Case{1, {0.7f, 3.7f, 8.7f}}, Case{2, {0.7f, 10.7f, 12.2f}}}) {
    SCOPED_TRACE(c.prev);
    // The drawn index is ignored; the call is made for the ranges it leaves in chanceValues.
    g->GetRandomIndex(chance, c.prev);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(g->chanceValues[static_cast<std::size_t>(i)].maxValue, c.ends[i], 1e-4f);
      // Each range starts where the one before ends, so no drawn value falls between two kinds.
      EXPECT_NEAR(g->chanceValues[static_cast<std::size_t>(i)].minValue, i == 0 ? 0.0f : c.ends[i - 1], 1e-4f);
    }
  }
  // And the draw follows the weights: after a basic part, basic comes 3 times in 8.7.
  platform::Random::Seed(3);
  int basic = 0;
  const int n = 20000;
  // The previous kind is held at 1, so every draw uses the same weights. The expected share is
  // about 0.345, and 0.015 is over four standard deviations for 20000 draws.
  for (int i = 0; i < n; ++i) basic += g->GetRandomIndex(chance, 1) == 1;
  EXPECT_NEAR(static_cast<double>(basic) / n, 3.0 / 8.7, 0.015);
}

TEST_F(HelixFixture, HelixTowerGenerationRepeatsFromTheSeed) {
  Play(12);
  // Seeds once, then lists every platform of a tower from top to bottom. The parts are copied out
  // before the next platform replaces them.
  auto rings = [&](std::uint64_t seed) {
    platform::Random::Seed(seed);
    std::vector<std::tuple<int, int, int>> out;
    for (int k = 0; k < game->maxBlockInTower; ++k) {
      game->ChanceFor(k);
      world.generator->GenerateParts(game->chance, game->posInfo);
      for (const auto& p : world.generator->partsList) out.emplace_back(p.typePartIndex, p.angleUnit, p.angleOffsetUnit);
    }
    return out;
  };
  const auto a = rings(99);
  EXPECT_EQ(a, rings(99));
  // Without this a generator that ignored the seed and always gave the same tower would pass.
  EXPECT_NE(a, rings(100));
}

TEST(HelixPartMesh, UnitsMakeEighteenVerticesAndFourTrianglesPlusCaps) {
  using helix::PartMeshBuilder;
  for (int units : {1, 3, 36}) {
    SCOPED_TRACE(units);
    const PartMeshBuilder::Geometry g = PartMeshBuilder::BuildGeometry(units, 36, 10, 0.2f);
    ASSERT_EQ(g.vertices.size(), static_cast<std::size_t>(18 * units));
    // Each unit has 4 triangles and the two end caps add 4 in all, with 3 indices each: 3 units
    // give 3 * 16 = 48 indices over 54 vertices.
    ASSERT_EQ(g.triangles.size(), static_cast<std::size_t>(3 * (4 * units + 4)));
    for (int u = 0; u < units; ++u) {
      // Units share no vertices, so unit u starts at 18 * u. Its vertex 16 is the lower outer
      // corner at the far edge, which for unit 0 lies at 10 degrees.
      const auto& outer = g.vertices[static_cast<std::size_t>(18 * u + 16)];
      const float th = static_cast<float>((u + 1) * 10) * 3.14159265f / 180.0f;
      EXPECT_NEAR(outer.x, std::cos(th), 1e-5f);
      EXPECT_NEAR(outer.z, std::sin(th), 1e-5f);
      EXPECT_FLOAT_EQ(outer.y, -0.1f);
      EXPECT_FLOAT_EQ(g.vertices[static_cast<std::size_t>(18 * u + 1)].y, 0.1f);
      EXPECT_FLOAT_EQ(g.vertices[static_cast<std::size_t>(18 * u + 3)].x, 0.0f);
    }
    const int n = 18 * units;
    const std::vector<int> endCap(g.triangles.end() - 6, g.triangles.end());
    // The order matters as well as the corners, since it decides which way the cap faces. For one
    // unit the list is 14, 15, 4, 15, 5, 4.
    EXPECT_EQ(endCap, (std::vector<int>{n - 4, n - 3, n - 14, n - 3, n - 13, n - 14}));
  }
  // The picture's wall strip switches to its second half after 18 units.
  const auto g = PartMeshBuilder::BuildGeometry(2, 20, 10, 0.2f);
  // Multiplying by 512 turns the coordinates into picture pixels. Starting from 20, the three
  // edges of the two units fall at about 455.1, 483.6 and 512, so the strip runs on without a jump
  // between units.
  EXPECT_NEAR(g.uv[10].x * 512.0f, 256.0f + 256.0f * (-20.0f + 27.0f) / 9.0f, 1e-3f);
  EXPECT_NEAR(g.uv[10].y * 512.0f, 460.0f, 1e-3f);
  EXPECT_NEAR(g.uv[18 + 10].x * 512.0f, 256.0f + 256.0f * (-19.0f + 27.0f) / 9.0f, 1e-3f);
  EXPECT_NEAR(g.uv[18 + 16].x * 512.0f, 256.0f + 256.0f * (-18.0f + 27.0f) / 9.0f, 1e-3f);
  EXPECT_NEAR(g.uv[18 + 17].y * 512.0f, 512.0f, 1e-3f);
}

TEST_F(HelixFixture, HelixTowerBadSettingsAreLoggedAndTheRingStillFills) {
  Play();
  platform::LogCapture log;
  BlockGenerator* g = world.generator;
  // A part of 0 units would not advance the ring, so filling it could go on without end.
  g->typePart_Properties[0].minAngleUnit = 0;
  g->typePart_Properties[0].maxAngleUnit = 1;
  // All the weight is on kind 0, which steers the draw to the kind whose limits were just spoiled.
  g->GenerateParts({1.0f, 0.0f, 0.0f}, PositionInfo::Center);
  EXPECT_TRUE(log.Contains("minAngleUnit"));
  EXPECT_EQ(TotalUnits(*g), 36);
  for (const auto& p : g->partsList) EXPECT_GE(p.angleUnit, 1);

  helix::ColorsSettings* colors = world.colors;
  const int schemes = static_cast<int>(colors->colorSettings.size());
  ASSERT_GE(schemes, 2);
  // The count is one past the last valid index, the smallest index that must be refused.
  colors->SetSettings(schemes);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Wrong Color Index"));
  colors->SetSettings(1);
  EXPECT_EQ(world.ball->basicColor, colors->colorSettings[1].ballColor);
  EXPECT_EQ(colors->cylinderTowerMaterial->GetColor(), colors->colorSettings[1].towerColor);
  // The scheme also has to reach the generator, which keeps the material of the deadly kind at
  // index 2.
  EXPECT_EQ(g->typePart_Properties[2].material, colors->colorSettings[1].deathMaterial);
}

}  // namespace
}  // namespace helixtest
