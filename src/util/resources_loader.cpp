/*
 * Gives the program typed access to sprites, textures, materials and prefabs by passing each path
 * to the platform's resource system. Materials need more: ReadMaterial builds one from a JSON
 * file, and it has to be registered as the loader for that extension before a material is
 * requested. LoadMaterial sees to that itself. Textures named in a material file are loaded
 * through the same resource system while the material is being built.
 */
#include "util/resources_loader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"

namespace util {
namespace {

using platform::DataReader;
using platform::Log;
using platform::Material;

constexpr const char* kMaterialExtension = ".material.json";

// A material file: {"version": 1, "shader": "Unlit/Texture", "renderQueue": -1,
//   "textures": {"_MainTex": "Masks/Mask00"}, "colors": {"_Color": [1, 1, 1, 1]},
//   "floats": {"_Rotation": 0}}. Every key but "version" is optional; a bad entry is skipped
// with a line naming the file and key, the rest loads.
std::shared_ptr<Material> ReadMaterial(const std::string& file, const std::string& name) {
  std::string text, reason;
  nlohmann::json json;
  // Parse runs only if the file was read; either step leaves its explanation in reason for the one
  // warning below.
  if (!platform::Resources::ReadFile(file, text, reason) || !DataReader::Parse(text, json, reason)) {
    Log::Warning(file + ": " + reason);
    return nullptr;
  }
  DataReader r(json, file);
  if (!json.is_object() || !r.CheckVersion(1)) return nullptr;
  r.WarnUnknownKeys({"version", "shader", "renderQueue", "textures", "colors", "floats"});

  std::string shader = r.Get("shader", "Unlit/Texture");
  // An unknown shader is reported but does not fail the load, so the material still exists with
  // its other settings.
  if (!platform::Shader::Find(shader)) {
    r.Error("shader", "no shader named \"" + shader + "\"; using Unlit/Texture");
    shader = "Unlit/Texture";
  }
  auto material = Material::Create(shader);
  material->name = name;
  r.Read("renderQueue", material->renderQueue);

  // Runs apply for every property of one group. An absent group is skipped silently, while one
  // that is not an object is reported and skipped.
  auto each = [&](const char* group, auto apply) {
    DataReader child = r.Child(group);
    if (child.IsNull()) return;
    if (!child.Value().is_object()) {
      r.Error(group, "expected an object of property names");
      return;
    }
    for (const auto& item : child.Value().items()) apply(child, item.key());
  };
  each("textures", [&](const DataReader& group, const std::string& property) {
    std::string path;
    if (!group.Read(property, path)) return;
    auto texture = platform::Resources::Load<platform::Texture2D>(path);
    if (!texture) {
      group.Error(property, "no texture \"" + path + "\"");
      // Leaves only this property unset; the loop goes on with the next texture.
      return;
    }
    material->SetTexture(property, std::move(texture));
  });
  each("colors", [&](const DataReader& group, const std::string& property) {
    platform::Color color;
    if (group.Read(property, color)) material->SetColor(property, color);
  });
  each("floats", [&](const DataReader& group, const std::string& property) {
    float value = 0.0f;
    if (group.Read(property, value)) material->SetFloat(property, value);
  });
  return material;
}

}  // namespace

void ResourcesLoader::RegisterMaterialLoader() {
  // The initializer of a local static runs once, so repeated calls register the loader a single
  // time.
  static const bool registered = [] {
    platform::Resources::RegisterLoader<Material>({kMaterialExtension}, ReadMaterial);
    return true;
  }();
  (void)registered;
}

std::shared_ptr<platform::Sprite> ResourcesLoader::LoadSprite(std::string_view path) {
  return platform::Resources::Load<platform::Sprite>(path);
}

std::shared_ptr<platform::Texture2D> ResourcesLoader::LoadTexture(std::string_view path) {
  return platform::Resources::Load<platform::Texture2D>(path);
}

std::shared_ptr<Material> ResourcesLoader::LoadMaterial(std::string_view path) {
  // Must come before the load, which otherwise might not know how to read a material file.
  RegisterMaterialLoader();
  return platform::Resources::Load<Material>(path);
}

platform::GameObject* ResourcesLoader::LoadPrefab(std::string_view path) {
  return platform::Resources::Load<platform::GameObject>(path);
}

}  // namespace util
