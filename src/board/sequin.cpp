#include "board/sequin.h"

#include "platform/core/game_object.h"

namespace board {

namespace {
void Show(const platform::Ref<platform::GameObject>& object, bool show) {
  // Activation walks the subtree and calls hooks; skip it when nothing changes, which is almost
  // every call during a stroke.
  if (object && object->ActiveSelf() != show) object->SetActive(show);
}
}  // namespace

void Sequin::ShowSide(int side) {
  bool zero = side == 0;
  Show(sides[0], zero);
  Show(shadows[0], zero);
  Show(sides[1], !zero);
  Show(shadows[1], !zero);
}

int Sequin::ShownSide() const {
  if (sides[0] && sides[0]->ActiveSelf()) return 0;
  if (sides[1] && sides[1]->ActiveSelf()) return 1;
  return -1;
}

void Sequin::OnCloned(const platform::CloneMap& map) {
  for (auto& s : sides) s = map.Remap(s);
  for (auto& s : shadows) s = map.Remap(s);
  number = map.Remap(number);
}

}  // namespace board
