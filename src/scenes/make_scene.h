#pragma once
// The scene "Make": the design-making screen. The player picks, for the front and the back of
// the sequins, a texture or a plain colour, sees both on the board split at the centre, and
// saves; the design then plays on the board. The menu button leads back to the make list.
namespace scenes {

inline constexpr const char* kMakeSceneName = "Make";

void BuildMake();

}  // namespace scenes
