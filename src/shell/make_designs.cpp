/*
 * Turns the chosen textures and colours into a design record and reads stored records back.
 * DesignKey gives the preference key that LoadDesign looks up, so writers of records have to use
 * it too.
 */
#include "shell/make_designs.h"

#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"

namespace shell {

// "Design" and index 2 give "Design2", which holds design number 3.
std::string DesignKey(std::string_view presetName, int index) {
  return std::string(presetName) + std::to_string(index);
}

util::DesignRecord DesignFrom(const std::array<std::shared_ptr<platform::Texture2D>, 2>& textures,
                              const std::array<int, 2>& colors) {
  util::DesignRecord record;
  record.colors = colors;
  for (std::size_t s = 0; s < 2; ++s) {
    const auto& texture = textures[s];
    // A side without a texture keeps the record's initial value; its colour was already copied
    // above.
    if (!texture) continue;
    record.textures[s] = texture->name;
    // Design textures are named by numbers; any other name could not be read back.
    if (!record.HasTexture(static_cast<int>(s))) {
      platform::Log::Warning("Make: texture \"" + texture->name + "\" is not a design texture; side " +
                             std::to_string(s) + " is saved without one");
      record.textures[s] = std::string(util::DesignRecord::kNoTexture);
    }
  }
  return record;
}

std::optional<util::DesignRecord> LoadDesign(std::string_view presetName, int index) {
  const std::string key = DesignKey(presetName, index);
  if (!platform::Prefs::HasKey(key)) {
    platform::Log::Warning("Make: no design under \"" + key + "\"");
    return std::nullopt;
  }
  const std::string text = platform::Prefs::GetString(key);
  auto record = util::DesignRecord::Parse(text);
  // A damaged record is logged with its text and returned as nullopt, so callers handle it like a
  // missing one.
  if (!record) platform::Log::Warning("Make: \"" + key + "\" holds \"" + text + "\", which is no design record");
  return record;
}

}  // namespace shell
