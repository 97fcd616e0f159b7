#pragma once
// Typed resource loading by path under the assets folder (platform/resources/resources.h):
// paths have no extension ("UI/Coin", "Aqua_Level_3"); a missing resource, or one of another
// kind, is none (nullptr). Everything runs on the main thread.
#include <memory>
#include <string_view>

namespace platform {
class GameObject;
class Material;
class Sprite;
class Texture2D;
}  // namespace platform

namespace util {

class ResourcesLoader {
 public:
  static std::shared_ptr<platform::Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<platform::Texture2D> LoadTexture(std::string_view path);
  // A material file "<path>.material.json" (format in docs/persistence.md). Each load gives the
  // same shared material while it is cached, as engine material assets are shared.
  static std::shared_ptr<platform::Material> LoadMaterial(std::string_view path);
  // An object template ("<path>.prefab.json"); copy it with platform::Instantiate.
  static platform::GameObject* LoadPrefab(std::string_view path);

  // Makes Resources know material files; LoadMaterial does it on first use. Safe to repeat.
  static void RegisterMaterialLoader();
};

}  // namespace util
