#pragma once
// Typed resources by path under the assets folder: Load<Texture2D>("Masks/Mask00") finds
// assets/Masks/Mask00.png (or .jpg, .jpeg) and names it "Mask00". Paths have no extension; a
// missing resource, or one of another type, is none (nullptr) without any log line; a file that
// exists but cannot be decoded is none with a warning naming it, once: until the file changes
// (or ClearCache) it is not read again. Loaded resources are cached
// and shared until UnloadUnused()/ClearCache().
//
// Built-in types and their files:
//   Texture2D   .png .jpg .jpeg   (optional "<name>.texture.json": filterMode, wrapMode, mipmaps)
//   Sprite      .png .jpg .jpeg   (the whole texture; optional "<name>.sprite.json": rect,
//                                  pivot, pixelsPerUnit, border)
//   TextAsset   .txt .json .bytes
//   JsonData    .json              (must hold a "version")
//   GameObject  .prefab.json       (an object template, see object_template.h; Load returns
//                                  the template, which lives in the running world, and game
//                                  code copies it with Instantiate)
// Other modules add types with RegisterLoader. A file belongs to the longest registered
// extension it ends with, so "Level.prefab.json" is a template, never a TextAsset or JsonData.
// Extensions are matched as written (lower case). Everything runs on the main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {

// What Load<T> gives: a shared resource, or for GameObject the template object (owned by the
// world that was running when it was loaded).
template <class T>
using ResourceHandle = std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<T>>;

class Resources {
 public:
  // Builds a resource from its file; name is the file name without extension. Returning
  // nullptr means "could not decode" (the caller logs the warning).
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& file, const std::string& name)>;

  // The assets folder; changing it clears the cache. Until set it is DefaultRoot().
  static void SetRoot(std::string folder);
  static std::string Root();
  // The assets folder that belongs to the running program: "../share/paillette" from the
  // program's own folder. That is where an install prefix keeps them, and the build tree links
  // the same place to the source assets, so an installed, a copied and a freshly built binary
  // all find theirs without a built-in absolute path. "" when that folder does not exist.
  static std::string DefaultRoot();
  static std::string RootBesideProgram(const std::string& programFile);

  template <class T>
  static ResourceHandle<T> Load(std::string_view path) {
    Loaded loaded = LoadAny(typeid(T), path);
    if constexpr (std::is_same_v<T, GameObject>)
      return loaded.object.Get();
    else
      return std::static_pointer_cast<T>(loaded.shared);
  }

  // Every resource of type T directly in the folder ("" = the assets folder), sorted by name
  // (byte order). Files that fail to decode are skipped with a warning.
  template <class T>
  static std::vector<ResourceHandle<T>> LoadAll(std::string_view folder) {
    std::vector<ResourceHandle<T>> out;
    for (Loaded& loaded : LoadAllAny(typeid(T), folder)) {
      if constexpr (std::is_same_v<T, GameObject>)
        out.push_back(loaded.object.Get());
      else
        out.push_back(std::static_pointer_cast<T>(loaded.shared));
    }
    return out;
  }

  // Whether a file for that type (or any type) is there; nothing is decoded.
  template <class T>
  static bool Exists(std::string_view path) {
    return !FindFileAny(typeid(T), path).empty();
  }
  static bool Exists(std::string_view path);
  // The file Load<T>(path) would read, or "".
  template <class T>
  static std::string FindFile(std::string_view path) {
    return FindFileAny(typeid(T), path);
  }

  // Adds or replaces the loader of type T. Extensions include the dot (".ogg").
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    static_assert(!std::is_same_v<T, GameObject>, "object templates have their own loader");
    RegisterAny(typeid(T), std::move(extensions),
                [loader = std::move(loader)](const std::string& file, const std::string& name,
                                             const std::string&) {
                  Loaded loaded;
                  loaded.shared = loader(file, name);
                  return loaded;
                });
  }

  // Drops cached resources nobody else holds (and templates whose world has ended).
  static void UnloadUnused();
  // Forgets every cached resource. Templates already loaded stay in their world until it ends.
  static void ClearCache();
  static std::size_t CachedCount();

  // Reads a whole file; false (and a reason) when it cannot be read.
  static bool ReadFile(const std::string& file, std::string& out, std::string& reason);
  // The type's name without namespaces, for messages.
  static std::string TypeName(std::type_index type);

  // ---- the type-erased layer under the templates above ----
  struct Loaded {
    std::shared_ptr<void> shared;
    Ref<GameObject> object;
    explicit operator bool() const { return shared || object; }
  };
  // path is the resource path the file was found for (built-in loaders read sidecars by it).
  using AnyLoader =
      std::function<Loaded(const std::string& file, const std::string& name, const std::string& path)>;
  static void RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader loader);
  // A suffix no type loads (settings files next to a resource), so folders never list them.
  static void ReserveExtension(std::string extension);
  static Loaded LoadAny(std::type_index type, std::string_view path);
  static std::vector<Loaded> LoadAllAny(std::type_index type, std::string_view folder);
  static std::string FindFileAny(std::type_index type, std::string_view path);
};

}  // namespace platform
