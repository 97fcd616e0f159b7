/*
 * Translates between layer names and numbers through one process-wide table, which is filled with
 * the built-in names on first use. NameToLayer is the shared lookup: GetMask builds its bits from
 * it and SetLayerName uses it to keep names unique.
 */
#include "platform/physics3d/layer_mask.h"

#include <array>

#include "platform/core/log.h"

namespace platform {
namespace {

bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask: unknown layer name '" + std::string(name) + "'");
      continue;
    }
    // The shift is unsigned so that layer 31 can reach the top bit. "Default" and "Water" give 1 |
    // 16 = 17.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
  }
  if (IsBuiltIn(layer)) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is built in and keeps its name");
    return false;
  }
  int existing = NameToLayer(name);
  // An empty name may be shared, which lets a layer be unnamed again; giving a layer the name it
  // already has also passes.
  if (!name.empty() && existing >= 0 && existing != layer) {
    Log::Error("LayerMask: the name '" + name + "' is taken by layer " + std::to_string(existing));
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace platform
