#pragma once
// The scene "Helix": the helix tower game with its interface, the currency store (coins per
// platform, a crystal per win), the adverts and the second-chance video.
namespace platform {
class GameObject;
}

namespace scenes {

void BuildHelix();

// The entry of the mini-games list that opens the scene "Helix": a tile in grid; the panel's
// note for an empty list goes.
void AddHelixEntry(platform::GameObject* panel, platform::GameObject* grid);

}  // namespace scenes
