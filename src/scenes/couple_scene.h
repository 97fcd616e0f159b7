#pragma once
// The scene "Couple": the couple mode on the fine board (find the two spots that hide the same
// friend), with its level and pair counters, its win panel, the coin balance and the store that
// pays. AddCoupleEntry puts its tile in the mini-games list.
namespace platform {
class GameObject;
}

namespace scenes {

void BuildCouple();
void AddCoupleEntry(platform::GameObject* panel, platform::GameObject* grid);

}  // namespace scenes
