#pragma once
// The tile pictures of one catalogue category, one per tile index. It sits on the object
// template "SelectTextures" + category index (assets/SelectTextures0.prefab.json):
//
//   {"version": 1, "root": {"components": [{"type": "SelectSpritesHelper",
//                                           "itemsSprites": ["Tiles/Hard/00", "Tiles/Hard/01", ...]}]}}
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Sprite;
}

namespace shell {

class SelectSpritesHelper : public platform::Component {
 public:
  static constexpr const char* kResourcePrefix = "SelectTextures";

  std::vector<std::shared_ptr<platform::Sprite>> itemsSprites;

  // Makes the type known to object templates; safe to call more than once.
  static void Register();
};

}  // namespace shell
