#pragma once
// The scene "Glass": the glass game (draw lines, guide the water into the glass) with its
// interface: level, ink bar, hint, restart, undo and replay buttons, the countdown, the win
// panel, the fade and the first level's tutorial; the currency store pays the wins.
namespace platform {
class GameObject;
}

namespace scenes {

void BuildGlass();

// The entry of the mini-games list that opens the scene "Glass": a tile in grid; the panel's
// note for an empty list goes.
void AddGlassEntry(platform::GameObject* panel, platform::GameObject* grid);

}  // namespace scenes
