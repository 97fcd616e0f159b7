#pragma once
// The scene "Main": the title menu, the mode lists screen and the play screen around the sequin
// board, with the shell that switches between them.
namespace scenes {

// Where the scene's default picture pair lives (resources folder and picture names).
inline constexpr const char* kDefaultPictureFolder = "Pictures/Default";
inline constexpr const char* kDefaultFirstPicture = "Day";
inline constexpr const char* kDefaultSecondPicture = "Night";

// Builds every object of the scene into the running world.
void BuildMain();

}  // namespace scenes
