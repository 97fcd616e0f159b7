#pragma once
// Lays its children out in a table whose cells fit their content: each column is as wide as
// its widest child and each row as tall as its tallest (children measured by the widgets they
// hold), with padding around every cell. `columns` children to a row (0 = one row); rows run
// down from the table's origin (or up). Each child's content sits at its cell's top left.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/ui_grid.h"

namespace platform {

enum class TableDirection { Down, Up };

class UITable : public Component {
 public:
  int columns = 0;
  Vector2 padding;
  TableDirection direction = TableDirection::Down;
  bool hideInactive = true;
  ChildSorting sorting = ChildSorting::None;
  bool repositionNow = false;
  Event<> onReposition;

  void Reposition();
  std::vector<Transform*> GetChildList() const;
  // The rectangle the widgets under a child cover, in the child's own space.
  static Rect ContentBounds(Transform* child);

 protected:
  void Start() override { Reposition(); }
  void OnEnable() override { repositionNow = true; }
  void Update() override;
};

}  // namespace platform
