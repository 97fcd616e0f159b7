#pragma once
// The colour schemes of the helix tower: ball, column, plain parts, the deadly parts' material
// and the backdrop's two colours. Each level start picks one.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class Material;
}

namespace helix {

class GradientBackground;

struct ColorSetting {
  platform::Color ballColor, towerColor, basicPartColor;
  std::shared_ptr<platform::Material> deathMaterial;
  platform::Color backgroudGradientColorTop, backgroudGradientColorBottom;
};

class ColorsSettings : public platform::Component {
 public:
  static inline platform::Ref<ColorsSettings> Instance;
  static constexpr const char* kDataPath = "Data/helix_colors";

  ColorSetting currentColorSettings;
  std::vector<ColorSetting> colorSettings;
  std::shared_ptr<platform::Material> cylinderTowerMaterial;
  platform::Ref<GradientBackground> backgroundGradientUI;
  std::shared_ptr<platform::Material> basicTransparentMaterial;
  std::shared_ptr<platform::Material> sequins;
  int DebugColorIndex = 0;

  // Chooses scheme index (a random one, with an error line, when there is no such scheme) and
  // applies it to the ball, the materials and the backdrop.
  void SetSettings(int _index);
  void SetSettings() { SetSettings(DebugColorIndex); }

  // The schemes of a data file: a bad entry is skipped with a log line. deathTemplate is copied
  // for each scheme's deadly material and takes its colour.
  static std::vector<ColorSetting> LoadSchemes(std::string_view path, const platform::Material& deathTemplate);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace helix
