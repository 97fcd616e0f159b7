#pragma once
// The scene "Editor": the developers' level editor over the fine board (not reachable from the
// game's screens; start it with --scene Editor). Keys and the buttons along the bottom set the
// editor's switches and run its commands; taps on the board place the marker points of the
// level being built while point mode is on; S writes the built levels into the assets'
// "SymmetryPrefabs" folder, where the scene "Symmetry" finds them.
namespace scenes {

void BuildEditor();

}  // namespace scenes
