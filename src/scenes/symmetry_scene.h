#pragma once
// The scene "Symmetry": the fine board under a level container, the run's label, the hint
// button and the three dialogs (level solved, run finished, hint for a video), the store for
// the videos and the menu button back to the picture lists. Also the lock dialogs' way in:
// AddSymmetryRunButtons offers a run of puzzles next to the video in the lock dialogs of Main.
namespace platform {
class Transform;
}

namespace puzzles {
class Symmetry;
}

namespace scenes {

void BuildSymmetry();
// The same scene with the level editor over it (a developer's tool).
void BuildSymmetryEditor();

// The scene's assembly without the store and the adverts: the board, the HUD, the dialogs and
// the Symmetry component, configured. Returned for the editor, which works on it.
puzzles::Symmetry* BuildSymmetryPlay(platform::Transform*& rootOut);

// In Main, after the store's dialogs exist under root: a "solve puzzles" button in the
// simple lock dialog and the choice dialog that starts a symmetry run for the lock item
// whose dialog is open.
void AddSymmetryRunButtons(platform::Transform* root);

}  // namespace scenes
