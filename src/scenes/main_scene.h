#pragma once
// The scene "Main": the title menu, the mode lists screen and the play screen around the sequin
// board, with the shell that switches between them.
namespace scenes {

// Builds every object of the scene into the running world.
void BuildMain();

}  // namespace scenes
