/*
 * Reads colour schemes from a data file and applies one of them to the ball, the generator's
 * materials, the column and the backdrop. LoadSchemes just returns its list, so colorSettings has
 * to be filled before SetSettings can choose from it. The chosen scheme is kept in
 * currentColorSettings, where the ball later reads the tower colour for its splashes.
 */
#include "minigames/helix/colors_settings.h"

#include <string>

#include "minigames/helix/block_generator.h"
#include "minigames/helix/gradient_background.h"
#include "minigames/helix/helix_ball.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/store/random.h"

namespace helix {

using platform::Color;
using platform::Log;

void ColorsSettings::Awake() { Instance = this; }

void ColorsSettings::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void ColorsSettings::SetSettings(int _index) {
  if (colorSettings.empty()) {
    Log::Error("ColorsSettings: no colour schemes configured");
    return;
  }
  const int count = static_cast<int>(colorSettings.size());
  // With 4 schemes the valid indices are 0 to 3; -1 or 4 is logged and replaced by a random valid
  // one.
  if (_index >= count || _index < 0) {
    Log::Error("Wrong Color Index");
    _index = platform::Random::Range(0, count);
  }
  currentColorSettings = colorSettings[static_cast<std::size_t>(_index)];
  const ColorSetting& s = currentColorSettings;
  // Each target is optional and is skipped when absent, so whatever is created or registered later
  // does not receive this scheme by itself.
  if (HelixBall* ball = HelixBall::Instance.Get()) ball->SetBasicColor(s.ballColor);
  if (cylinderTowerMaterial) cylinderTowerMaterial->SetColor(s.towerColor);
  if (BlockGenerator* generator = BlockGenerator::Instance.Get()) {
    // The plain material is recoloured in place, so its present users change too. The deadly kind
    // gets the scheme's own material instead, and keeps its old one if the scheme has none.
    if (auto& basic = generator->typePart_Properties[1].material) basic->SetColor(s.basicPartColor);
    if (s.deathMaterial) generator->typePart_Properties[2].material = s.deathMaterial;
  }
  if (sequins) sequins->SetColor(s.basicPartColor);
  if (backgroundGradientUI)
    backgroundGradientUI->SetColors(s.backgroudGradientColorTop, s.backgroudGradientColorBottom);
}

// Returns an empty list when the file is missing or no entry is usable; both cases are logged.
std::vector<ColorSetting> ColorsSettings::LoadSchemes(std::string_view path, const platform::Material& deathTemplate) {
  std::vector<ColorSetting> out;
  auto data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    Log::Error("ColorsSettings: colour schemes \"" + std::string(path) + "\" are missing");
    return out;
  }
  platform::DataReader root(*data);
  root.CheckVersion(1);
  platform::DataReader schemes = root.Child("schemes");
  for (std::size_t i = 0; i < schemes.Size(); ++i) {
    platform::DataReader entry = schemes.Element(i);
    ColorSetting s;
    Color death;
    // Colours are "#RRGGBB" or lists of numbers 0..1; a scheme with a bad one is left out.
    if (!entry.Read("ball", s.ballColor, true) || !entry.Read("tower", s.towerColor, true) ||
        !entry.Read("basic", s.basicPartColor, true) || !entry.Read("death", death, true) ||
        !entry.Read("top", s.backgroudGradientColorTop, true) ||
        !entry.Read("bottom", s.backgroudGradientColorBottom, true))
      continue;
    // A separate copy per scheme keeps one scheme's deadly colour from overwriting another's or
    // the template's.
    auto material = std::make_shared<platform::Material>(deathTemplate);
    // The number is the entry's place in the file, not in the result: if entry 1 is skipped,
    // HelixDeath2 ends up at index 1.
    material->name = "HelixDeath" + std::to_string(i);
    material->SetColor(death);
    s.deathMaterial = std::move(material);
    out.push_back(std::move(s));
  }
  if (out.empty()) Log::Error("ColorsSettings: \"" + std::string(path) + "\" holds no usable colour scheme");
  return out;
}

}  // namespace helix
