#pragma once
// Own designs in the preference store: the record of design index i (design number i + 1)
// under presetName + i, written from the textures and colours chosen on the design-making
// screen and read back for the list's previews and for playing.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/design_index.h"
#include "util/design_record.h"

namespace platform {
class Texture2D;
}

namespace shell {

std::string DesignKey(std::string_view presetName, int index);
// The chosen textures by resource name ("-1" for none) and the colour indexes.
util::DesignRecord DesignFrom(const std::array<std::shared_ptr<platform::Texture2D>, 2>& textures,
                              const std::array<int, 2>& colors);
// The stored record, or nullopt (logged) when it is missing or is no design record.
std::optional<util::DesignRecord> LoadDesign(std::string_view presetName, int index);

}  // namespace shell
