#pragma once
// Sizes the tiles and cells of a grid from the width of a reference widget, so that a list
// fits every screen: tiles are SizeMultiplier of that width wide (their height follows, so a
// picture keeps its shape), cells WidthMultiplier by HeightMultiplier of it (both follow the
// width, so cells keep their shape too). With coliders the touch boxes follow the tiles.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UIGrid;
class Widget;
}  // namespace platform

namespace shell {

struct SelectItem;

class GridResizer : public platform::Component {
 public:
  platform::Ref<platform::UIGrid> grid;
  platform::Ref<platform::Widget> widget;  // its width drives every size
  std::vector<platform::Ref<platform::Widget>> items;         // picture widgets
  std::vector<platform::Ref<platform::Widget>> itemsWidgets;  // tile widgets, filled at run time
  float SizeMultiplier = 1.0f;
  float WidthMultiplier = 1.0f;
  float HeightMultiplier = 1.0f;
  float coliderSizeMultiplier = 1.0f;
  bool disableInactive = false;  // inactive pictures leave the grid on the first frame
  bool coliders = false;

  void UpdateGrid();
  // Adds the widget of each tile's lock item to itemsWidgets.
  void SetSelectWidgets(const std::vector<SelectItem>& selectItems);
  // Adds the widgets of the quiz level tiles to itemsWidgets.
  void SetQuizWidgets(const std::vector<platform::Ref<platform::Widget>>& levelWidgets);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void AddWidget(platform::Widget* w);

  bool started = false;
};

}  // namespace shell
