#pragma once
// Lays its children out in cells of cellWidth x cellHeight reference pixels, maxPerLine to a
// line (0 = one line), filling rows first (Horizontal) or columns first (Vertical). The cell
// centres form a block placed by pivot on the grid's origin: (0, 1) puts the first cell's
// centre at the origin and grows right and down; (0.5, 0.5) centres the block.
//
// Reposition() lays out at once; setting repositionNow lays out on the next update (after
// children were added or shown this frame). The grid also lays out when it starts and each
// time it is enabled.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/vector2.h"

namespace platform {

enum class GridArrangement { Horizontal, Vertical };
enum class ChildSorting { None, Alphabetic };

// The children of parent a layout places, in placing order: destroyed ones left out, inactive
// ones too when hideInactive, sorted by name when asked. Grids and tables share it.
std::vector<Transform*> LayoutChildren(const Transform& parent, bool hideInactive, ChildSorting sorting);

class UIGrid : public Component {
 public:
  GridArrangement arrangement = GridArrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;
  bool hideInactive = true;  // inactive children take no cell
  ChildSorting sorting = ChildSorting::None;
  Vector2 pivot{0.0f, 1.0f};
  bool repositionNow = false;
  Event<> onReposition;

  void Reposition();
  // The children that get a cell, in layout order.
  std::vector<Transform*> GetChildList() const;

 protected:
  void Start() override { Reposition(); }
  void OnEnable() override { repositionNow = true; }
  void Update() override;
};

}  // namespace platform
