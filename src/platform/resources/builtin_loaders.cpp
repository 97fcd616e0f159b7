/*
 * Loads textures, sprites, text, JSON data and object templates from files for Resources.
 * RegisterBuiltinLoaders gives Resources a callback for each resource type with the extensions it
 * reads; a callback runs its loader and returns the result as a Resources::Loaded. A texture or
 * sprite may have a settings file beside its image, and one that is unreadable, malformed or of an
 * unsupported version is ignored while the image still loads. A sprite gets its texture by asking
 * Resources for the same path, so both loaders take part in one sprite load.
 */
#include "platform/resources/builtin_loaders.h"

#include <filesystem>
#include <limits>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/json_data.h"
#include "platform/resources/object_template.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/text_asset.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

constexpr const char* kTextureSettings = ".texture.json";
constexpr const char* kSpriteSettings = ".sprite.json";

// The settings file next to a resource file: "<folder>/<name><suffix>", when it exists.
bool FindSettings(const std::string& file, const std::string& name, const char* suffix, std::string& out) {
  std::filesystem::path p = std::filesystem::path(file).parent_path() / (name + suffix);
  std::error_code ec;
  // With the error_code overload a failed query counts as "no settings file" instead of throwing.
  if (!std::filesystem::is_regular_file(p, ec)) return false;
  out = p.string();
  return true;
}

// Reads a settings file; false (logged) when it is unreadable, malformed or of a newer version.
bool ReadSettings(const std::string& file, nlohmann::json& out) {
  std::string text, reason;
  // Both calls fill the same reason, and parsing is skipped when reading failed, so one warning
  // serves either case.
  if (!Resources::ReadFile(file, text, reason) || !DataReader::Parse(text, out, reason)) {
    Log::Warning(file + ": " + reason + " (settings ignored)");
    return false;
  }
  // Version 1 is the only one accepted: a file with version 2, or with none, is dropped whole.
  // CheckVersion logs the cause itself.
  return DataReader(out, file).CheckVersion(1);
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& file, const std::string& name) {
  std::string bytes, reason;
  if (!Resources::ReadFile(file, bytes, reason)) {
    Log::Warning(file + ": " + reason);
    return nullptr;
  }
  Image image;
  // The span only views the string's memory, so bytes must stay alive and unchanged until Decode
  // returns.
  std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!ImageCodec::Decode(data, image, file)) return nullptr;
  auto texture = std::make_shared<Texture2D>();
  texture->name = name;
  if (!texture->Assign(std::move(image))) return nullptr;

  std::string settingsFile;
  nlohmann::json settings;
  if (FindSettings(file, name, kTextureSettings, settingsFile) && ReadSettings(settingsFile, settings)) {
    // The reader keeps a pointer to settings, which therefore has to outlive it.
    DataReader r(settings, settingsFile);
    // A misspelt key only logs a warning and the other keys still apply. "version" is listed
    // because ReadSettings requires it; without it every valid file would warn.
    r.WarnUnknownKeys({"version", "filterMode", "wrapMode", "mipmaps"});
    texture->filterMode = r.Get("filterMode", texture->filterMode);
    texture->wrapMode = r.Get("wrapMode", texture->wrapMode);
    texture->SetMipMaps(r.Get("mipmaps", texture->MipMaps()));
  }
  return texture;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& file, const std::string& name, const std::string& path) {
  // This takes the resource path, not the file name, and goes back through Resources to the
  // texture loader. The texture's own settings file is thus applied before the sprite is made.
  std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(path);
  if (!texture) return nullptr;
  // The default rect covers the whole texture, so it needs the loaded size: a 256 by 128 image
  // gives (0, 0, 256, 128). Without usable settings the defaults here go to Create unchanged.
  Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  Vector2 pivot(0.5f, 0.5f);
  float pixelsPerUnit = 100.0f;
  Vector4 border;
  std::string settingsFile;
  nlohmann::json settings;
  if (FindSettings(file, name, kSpriteSettings, settingsFile) && ReadSettings(settingsFile, settings)) {
    DataReader r(settings, settingsFile);
    r.WarnUnknownKeys({"version", "rect", "pivot", "pixelsPerUnit", "border"});
    r.Read("rect", rect);
    r.Read("pivot", pivot);
    r.Read("pixelsPerUnit", pixelsPerUnit);
    r.Read("border", border);
  }
  return Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

// Takes the contents as they are, without parsing, so even a malformed .json file loads as text.
std::shared_ptr<TextAsset> LoadText(const std::string& file, const std::string& name) {
  auto asset = std::make_shared<TextAsset>();
  std::string reason;
  if (!Resources::ReadFile(file, asset->text, reason)) {
    Log::Warning(file + ": " + reason);
    return nullptr;
  }
  asset->name = name;
  return asset;
}

std::shared_ptr<JsonData> LoadJson(const std::string& file, const std::string& name) {
  auto data = std::make_shared<JsonData>();
  std::string text, reason;
  if (!Resources::ReadFile(file, text, reason) || !DataReader::Parse(text, data->json, reason)) {
    // Here the resource itself is lost, so this is an error, while a bad settings file only warns.
    Log::Error(file + ": " + reason);
    return nullptr;
  }
  data->name = name;
  data->file = file;
  // The limit is the largest int, so no newest version is enforced, but the root must still be an
  // object with an integer "version" of at least 1.
  if (!DataReader(*data).CheckVersion(std::numeric_limits<int>::max())) return nullptr;
  return data;
}

// Passes a null pointer on unchanged, so a failed load reaches Resources as an empty Loaded.
template <class T>
Resources::Loaded Share(std::shared_ptr<T> resource) {
  Resources::Loaded loaded;
  loaded.shared = std::move(resource);
  return loaded;
}

}  // namespace

void RegisterBuiltinLoaders() {
  RegisterEnumNames<FilterMode>({{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
  RegisterEnumNames<TextureWrapMode>({{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});
  // The settings suffixes end in .json too, which TextAsset and JsonData claim below, so they are
  // reserved.
  Resources::ReserveExtension(kTextureSettings);
  Resources::ReserveExtension(kSpriteSettings);
  const std::vector<std::string> images = {".png", ".jpg", ".jpeg"};
  Resources::RegisterAny(typeid(Texture2D), images, [](const std::string& file, const std::string& name, const std::string&) {
    return Share(LoadTexture(file, name));
  });
  Resources::RegisterAny(typeid(Sprite), images, [](const std::string& file, const std::string& name, const std::string& path) {
    return Share(LoadSprite(file, name, path));
  });
  Resources::RegisterAny(typeid(TextAsset), {".txt", ".json", ".bytes"},
                         [](const std::string& file, const std::string& name, const std::string&) {
                           return Share(LoadText(file, name));
                         });
  Resources::RegisterAny(typeid(JsonData), {".json"}, [](const std::string& file, const std::string& name, const std::string&) {
    return Share(LoadJson(file, name));
  });
  Resources::RegisterAny(typeid(GameObject), {ObjectTemplate::kExtension},
                         [](const std::string& file, const std::string& name, const std::string&) {
                           Resources::Loaded loaded;
                           // Templates travel in the object member, not in shared, which is why
                           // Share is not used.
                           loaded.object = ObjectTemplate::LoadFile(file, name);
                           return loaded;
                         });
}

}  // namespace platform
