#pragma once
// Makes the platforms of the helix tower: a ring of angle units filled part by part with gaps,
// plain parts and deadly parts, each kind drawn by weight (a kind just placed weighs less for
// the next part), then one object per non-empty part under a new platform object.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace helix {

enum class TypePart { Empty = 0, Basic = 1, Death = 2 };
enum class PositionInfo { First = 0, Center = 1, Last = 2 };

struct Part {
  int angleUnit = 0;        // width in units
  int angleOffsetUnit = 0;  // free units of the ring when the part was placed
  int typePartIndex = 0;
  TypePart typePart = TypePart::Empty;
};

struct TypePart_Properties {
  TypePart typePart = TypePart::Empty;
  int minAngleUnit = 1;  // inclusive
  int maxAngleUnit = 2;  // exclusive
  std::shared_ptr<platform::Material> material;
};

struct ChanceValuesForRandomize {
  float minValue = 0.0f;
  float maxValue = 0.0f;
};

class BlockGenerator : public platform::Component {
 public:
  static inline platform::Ref<BlockGenerator> Instance;
  static constexpr int kKinds = 3;

  // Indexed by kind: 0 empty, 1 basic, 2 death.
  std::array<TypePart_Properties, kKinds> typePart_Properties{};
  std::vector<Part> partsList;
  platform::Ref<platform::GameObject> blockTemplate;  // carries a HelixBlock
  const std::array<TypePart, kKinds> typeParts{TypePart::Empty, TypePart::Basic, TypePart::Death};
  int restUnitFill = 0;
  int anglePerUnit = 10;
  std::vector<ChanceValuesForRandomize> chanceValues = std::vector<ChanceValuesForRandomize>(3);

  // A new platform (not yet placed in the tower), or null without a template.
  platform::GameObject* GenerateBlock(const std::array<float, kKinds>& chance, PositionInfo posInfo);
  // Fills partsList for one ring without making objects.
  void GenerateParts(const std::array<float, kKinds>& chance, PositionInfo posInfo);
  // The weighted draw of the next part's kind.
  int GetRandomIndex(const std::array<float, kKinds>& chance, int prevValue);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddPart(int kindIndex);
  // Widths of at least one unit, a unit that divides the circle and three draw ranges; a bad
  // value is replaced with a log line.
  void CheckSettings();
};

}  // namespace helix
