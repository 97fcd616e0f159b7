#pragma once
// The scene "ColorsByNumbers": the default board as a numbered picture between a top bar (back,
// hints, the hint countdown, the offer of hints for a video) and the palette, the completion
// buttons (play with the board, choose the colour of its back), and the colours grid of the
// scene "Main" whose tiles open it.
namespace platform {
class GameObject;
class Transform;
}

namespace scenes {

void BuildColorsByNumbers();

// Fills the colours grid of the lists screen with one tile per picture (its progress or its
// finished mark), led by the tile that turns a picture of the player's own into one (its
// chooser goes under root) and the pictures made that way.
void AddColorsByNumbersEntries(platform::Transform* root, platform::GameObject* panel, platform::GameObject* grid);

}  // namespace scenes
