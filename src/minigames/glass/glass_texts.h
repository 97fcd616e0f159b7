#pragma once
// A screen text of the glass game from the text table, in the game's language.
#include <string>
#include <string_view>

namespace glass {

std::string GlassText(std::string_view key);

}  // namespace glass
