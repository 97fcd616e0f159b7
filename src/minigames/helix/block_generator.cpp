/*
 * Builds one helix platform in two stages: a random layout of angle units is drawn into partsList,
 * then each non-empty entry becomes a child object with a mesh. GenerateBlock runs GenerateParts,
 * which calls AddPart until restUnitFill reaches zero and asks GetRandomIndex for each kind after
 * the first. The layout stays in partsList until the next call clears it. CheckSettings has to run
 * before the settings are used, because the division of the circle and the array indexing rely on
 * its repairs.
 */
#include "minigames/helix/block_generator.h"

#include <algorithm>
#include <string>

#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_part.h"
#include "minigames/helix/part_mesh_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/quaternion.h"
#include "platform/store/random.h"

namespace helix {

using platform::GameObject;
using platform::Log;
using platform::Random;

void BlockGenerator::Awake() { Instance = this; }

// Clears the shared reference if it still points here, so a generator that has registered since
// stays reachable.
void BlockGenerator::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void BlockGenerator::CheckSettings() {
  // The sign test comes first, so the remainder is not taken with zero. A unit of 7 leaves 3 of
  // 360 and is replaced, while 10 gives 36 whole units.
  if (anglePerUnit <= 0 || 360 % anglePerUnit != 0) {
    Log::Error("BlockGenerator: anglePerUnit " + std::to_string(anglePerUnit) +
               " does not divide the circle; 10 is used");
    anglePerUnit = 10;
  }
  for (std::size_t i = 0; i < typePart_Properties.size(); ++i) {
    TypePart_Properties& p = typePart_Properties[i];
    if (p.minAngleUnit < 1) {
      // A zero-width part would never fill the ring.
      Log::Error("BlockGenerator: part kind " + std::to_string(i) + " has minAngleUnit " +
                 std::to_string(p.minAngleUnit) + "; 1 is used");
      p.minAngleUnit = 1;
    }
    // The upper bound is exclusive, so a minimum of 4 with a maximum of 4 becomes 4..5 and draws a
    // width of 4.
    if (p.maxAngleUnit <= p.minAngleUnit) {
      Log::Error("BlockGenerator: part kind " + std::to_string(i) + " has an empty width range; widths are " +
                 std::to_string(p.minAngleUnit));
      p.maxAngleUnit = p.minAngleUnit + 1;
    }
  }
  if (chanceValues.size() < kKinds) {
    Log::Error("BlockGenerator: chanceValues holds fewer than three entries; three are used");
    chanceValues.resize(kKinds);
  }
}

// Lays the weights end to end as intervals and returns the kind whose interval holds the draw.
// With weights 1, 1, 2 and kind 0 just placed, the intervals end at 0.3, 1.3 and 3.3, so a draw of
// 1.0 gives kind 1.
int BlockGenerator::GetRandomIndex(const std::array<float, kKinds>& chance, int prevValue) {
  CheckSettings();
  for (int i = 0; i < kKinds; ++i) {
    ChanceValuesForRandomize& v = chanceValues[static_cast<std::size_t>(i)];
    v.minValue = i == 0 ? 0.0f : chanceValues[static_cast<std::size_t>(i - 1)].maxValue;
    float weight = chance[static_cast<std::size_t>(i)];
    if (i == prevValue) weight *= 0.3f;
    v.maxValue = v.minValue + weight;
  }
  const float r = Random::Range(0.0f, chanceValues[2].maxValue);
  for (int i = 0; i < kKinds; ++i) {
    const ChanceValuesForRandomize& v = chanceValues[static_cast<std::size_t>(i)];
    if (v.minValue <= r && r < v.maxValue) return i;
  }
  // Reached when no interval holds r, for example when all weights are zero; the kinds are then
  // equally likely.
  return Random::Range(0, kKinds);
}

void BlockGenerator::AddPart(int kindIndex) {
  const TypePart_Properties& kind = typePart_Properties[static_cast<std::size_t>(kindIndex)];
  Part part;
  part.typePartIndex = kindIndex;
  part.typePart = typeParts[static_cast<std::size_t>(kindIndex)];
  // Taken before the width is subtracted: on a ring of 36 units a first part of width 3 stores 36,
  // and the next one stores 33.
  part.angleOffsetUnit = restUnitFill;
  // At least one unit, whatever the settings say: the ring must fill up.
  part.angleUnit = std::clamp(Random::Range(kind.minAngleUnit, kind.maxAngleUnit), 1, restUnitFill);
  restUnitFill -= part.angleUnit;
  partsList.push_back(part);
}

void BlockGenerator::GenerateParts(const std::array<float, kKinds>& chance, PositionInfo posInfo) {
  CheckSettings();
  partsList.clear();
  restUnitFill = 360 / anglePerUnit;
  // Every platform but the last opens with a gap.
  AddPart(posInfo == PositionInfo::Last ? 1 : 0);
  while (restUnitFill > 0) AddPart(GetRandomIndex(chance, partsList.back().typePartIndex));
}

// The layout is drawn before the template check, so partsList is refilled even when null is
// returned.
GameObject* BlockGenerator::GenerateBlock(const std::array<float, kKinds>& chance, PositionInfo posInfo) {
  GenerateParts(chance, posInfo);
  if (!blockTemplate) {
    Log::Error("BlockGenerator: no platform template configured");
    return nullptr;
  }
  GameObject* block = platform::Instantiate(blockTemplate.Get());
  auto* helixBlock = block->GetComponent<HelixBlock>();
  PartMeshBuilder* builder = PartMeshBuilder::Instance.Get();
  if (!builder) Log::Error("BlockGenerator: no PartMeshBuilder; the platform has no parts");
  for (const Part& part : partsList) {
    const TypePart_Properties& kind = typePart_Properties[static_cast<std::size_t>(part.typePartIndex)];
    if (kind.typePart == TypePart::Empty || !builder) continue;
    GameObject* partObject = builder->GenerateMesh(part);
    if (!partObject) continue;
    // Part and platform are linked both ways below: the ball finds the platform through
    // parentBlock, and the platform throws and recolours its parts through partsInBlock.
    partObject->transform.SetParent(&block->transform, false);
    partObject->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* helixPart = partObject->GetComponent<HelixPart>()) {
      helixPart->parentBlock = helixBlock;
      if (helixBlock) helixBlock->partsInBlock.emplace_back(helixPart);
    }
  }
  // The first platform has a fixed turn, so its opening gap is in the same place each time.
  const float turn = posInfo == PositionInfo::First ? 150.0f : Random::Range(0.0f, 360.0f);
  block->transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, turn, 0.0f));
  if (helixBlock) helixBlock->isLast = posInfo == PositionInfo::Last;
  return block;
}

}  // namespace helix
