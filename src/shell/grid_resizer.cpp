#include "shell/grid_resizer.h"

#include <algorithm>

#include "economy/lock_item.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/widget.h"
#include "shell/select_item.h"

namespace shell {

using platform::Widget;

namespace {

// New width, truncated to whole reference pixels; the height keeps the widget's proportions.
void Resize(Widget& w, float width) {
  const float newWidth = static_cast<float>(static_cast<int>(width));
  const float oldWidth = w.Width();
  const float height = oldWidth > 0.0f ? w.Height() * newWidth / oldWidth : w.Height();
  w.SetSize({newWidth, height});
}

// The touch box of a tile: its button's when it has one, else the widget's own.
void SetTouchBox(Widget& w, platform::Vector2 size) {
  if (auto* button = w.GetComponent<platform::UIButton>())
    button->SetColliderSize(size);
  else
    w.touchSize = size;
}

}  // namespace

void GridResizer::Start() {
  if (disableInactive) {
    platform::GameObject* gridObject = grid ? grid->gameObject : nullptr;
    platform::Transform* outside = gridObject ? gridObject->transform.Parent() : nullptr;
    for (const auto& item : items) {
      if (!item || item->gameObject->ActiveSelf() || !gridObject) continue;
      if (item->transform->Parent() == &gridObject->transform) item->transform->SetParent(outside, false);
    }
  }
  started = true;
  UpdateGrid();
}

void GridResizer::OnEnable() {
  // The first enabling comes before Start, which lays out anyway.
  if (started) UpdateGrid();
}

void GridResizer::OnCloned(const platform::CloneMap& map) {
  started = false;
  grid = map.Remap(grid);
  widget = map.Remap(widget);
  for (auto& item : items) item = map.Remap(item);
  for (auto& item : itemsWidgets) item = map.Remap(item);
}

void GridResizer::UpdateGrid() {
  if (!widget) return;
  const float w = widget->Width();
  for (const auto& item : items) {
    if (!item) continue;
    Resize(*item, w * SizeMultiplier);
    if (coliders) {
      const float c = coliderSizeMultiplier * item->Width();
      SetTouchBox(*item, {c, c});
    }
  }
  for (const auto& item : itemsWidgets) {
    if (!item) continue;
    Resize(*item, w * SizeMultiplier);
    if (coliders) SetTouchBox(*item, {coliderSizeMultiplier * item->Width(), coliderSizeMultiplier * item->Height()});
  }
  if (grid) {
    // Both arrangements of our grid lay out in cells; each cell follows the width.
    grid->cellWidth = static_cast<float>(static_cast<int>(w * WidthMultiplier));
    grid->cellHeight = static_cast<float>(static_cast<int>(w * HeightMultiplier));
    grid->Reposition();
  }
}

void GridResizer::AddWidget(Widget* w) {
  // A grid that grows hands over all its tiles again; each is sized once.
  if (!w || std::any_of(itemsWidgets.begin(), itemsWidgets.end(),
                        [w](const platform::Ref<Widget>& known) { return known.Get() == w; }))
    return;
  itemsWidgets.emplace_back(w);
}

void GridResizer::SetSelectWidgets(const std::vector<SelectItem>& selectItems) {
  for (const SelectItem& s : selectItems)
    if (s.lockItem) AddWidget(s.lockItem->GetComponent<Widget>());
}

void GridResizer::SetQuizWidgets(const std::vector<platform::Ref<Widget>>& levelWidgets) {
  for (const auto& w : levelWidgets) AddWidget(w.Get());
}

}  // namespace shell
