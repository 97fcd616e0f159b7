/*
 * Registers the component type by name and binds its sprite list to a data field, so that object
 * templates can fill it.
 */
#include "shell/select_sprites_helper.h"

#include "platform/resources/component_registry.h"
#include "platform/resources/sprite.h"

namespace shell {

void SelectSpritesHelper::Register() {
  if (platform::ComponentRegistry::Find(typeid(SelectSpritesHelper))) return;
  platform::ComponentRegistry::Register<SelectSpritesHelper>("SelectSpritesHelper")
      .Field("itemsSprites", &SelectSpritesHelper::itemsSprites);
}

}  // namespace shell
