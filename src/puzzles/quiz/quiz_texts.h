#pragma once
// Texts the quiz writes while it plays (the level label, the unlock countdown). They follow the
// device's own language, Russian or else English, rather than the language chosen in the
// game, and come from the game's text table.
#include <string>
#include <string_view>

namespace quiz {

std::string DeviceText(std::string_view key);

}  // namespace quiz
