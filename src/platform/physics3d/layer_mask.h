#pragma once
// Object layers (0..31) by name, and bit masks of layers for physics queries and filters.
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// the other layers are unnamed until the game names them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // Mask of the named layers; unknown names log a warning and add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a free layer (built-in ones keep their names); false with a log line otherwise.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace platform
