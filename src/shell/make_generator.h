#pragma once
// The make list of the mode lists screen: one tile per saved design, with its two-sided
// preview; tapping a tile plays the design. The list is filled once per scene, a tile every
// 0.2 s of real time, from design 0 to the counter read on the first frame; designs missing
// in that range are skipped.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace shell {

class GridResizer;
class Item;

class MakeGenerator : public platform::Component {
 public:
  static inline platform::Ref<MakeGenerator> Instance;
  static constexpr float kTileInterval = 0.2f;  // seconds of real time

  int presetCounter = -1;  // the last design's key index, read on the first frame
  platform::GameObject* tileTemplate = nullptr;  // a design tile: an Item with side1/side2
  platform::Ref<platform::GameObject> makeGrid;  // the grid object the tiles go under
  platform::Ref<GridResizer> makeGridResizer;
  // Shown while the list has no design (optional).
  platform::Ref<platform::GameObject> emptyNote;
  bool generated = false;  // the list has been filled in this scene

  void UpdateMakeItems();
  // The design tiles now under the grid, in grid order.
  std::vector<Item*> Tiles() const;
  // Shows the empty note when no tile but `leaving` is left.
  void UpdateEmptyNote(const Item* leaving = nullptr);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine Fill();
};

}  // namespace shell
