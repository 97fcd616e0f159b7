/*
 * Loads resources through real files: tests write fixtures below a per-test assets folder, then
 * ask for them by path without extension and by type. The root and the cache sit behind static
 * calls, so what one load remembers can answer the next, and several tests depend on that order.
 * Shared pointers are compared by address to tell a cached object from an equal copy. Where
 * messages matter, a LogCapture is opened just before the calls under test, which keeps earlier
 * output from counting.
 */
#include "platform/resources/resources.h"

#include <chrono>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/json_data.h"
#include "platform/resources/sprite.h"
#include "platform/resources/text_asset.h"
#include "platform/resources/texture2d.h"
#include "resources_fixture.h"

namespace platform {
namespace {

using ResourcesLoad = ResourcesFixture;

// True when both the load at the path and the listing of the absent folder "Nope" give nothing.
// The listing does not depend on the path, so it only varies with the type.
template <class T>
bool LoadsNone(const std::string& path) {
  SCOPED_TRACE(Resources::TypeName(typeid(T)) + " " + path);
  return Resources::Load<T>(path) == nullptr && Resources::LoadAll<T>("Nope").empty();
}

TEST_F(ResourcesLoad, MissingOrOtherTypedResourceIsNoneWithoutNoise) {
  Engine engine;
  Write("Data/Notes.txt", "hello");
  // The file name also ends in .json, which makes it the one that could wrongly answer a JsonData
  // or TextAsset request.
  Write("Data/Level.prefab.json", R"({"version": 1, "root": {}})");
  // Stays open across all the loads up to the check for empty records, so a message from any one
  // of them fails the test.
  LogCapture log;
  // Three ways to miss: no such folder, an extension that does not match the existing Notes.txt,
  // and a file that exists but holds a template.
  for (const char* path : {"Nope/Missing", "Data/Notes.png", "Data/Level"}) {
    EXPECT_TRUE(LoadsNone<Texture2D>(path));
    EXPECT_TRUE(LoadsNone<Sprite>(path));
    EXPECT_TRUE(LoadsNone<JsonData>(path));
  }
  EXPECT_TRUE(LoadsNone<GameObject>("Data/Notes"));
  EXPECT_TRUE(LoadsNone<TextAsset>("Data/Level"));  // a template is never text
  EXPECT_TRUE(LoadsNone<TextAsset>("Data/Level.prefab"));
  EXPECT_TRUE(log.Records().empty());

  EXPECT_TRUE(Resources::Exists("Data/Notes"));
  // The untyped form is satisfied by a file of another kind; the typed form must also match the
  // type.
  EXPECT_FALSE(Resources::Exists<Texture2D>("Data/Notes"));
  ASSERT_NE(nullptr, Resources::Load<TextAsset>("Data/Notes"));
  EXPECT_EQ("hello", Resources::Load<TextAsset>("Data/Notes")->text);
}

TEST_F(ResourcesLoad, TextureFromPngIsNamedCachedAndSharedWithItsSprite) {
  Texture2D original = PatternTexture(6, 4);
  // PNG is lossless, so the pixels can later be compared for exact equality.
  Write("Masks/Mask00.png", original.EncodeToPNG());

  std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>("Masks/Mask00");
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ("Mask00", texture->name);
  EXPECT_EQ(original.GetPixels32(), texture->GetPixels32());
  // Comparing shared pointers compares addresses, so this proves one cached object and not merely
  // equal pixels.
  EXPECT_EQ(texture, Resources::Load<Texture2D>("Masks/Mask00"));
  // A "." segment must lead to the same cache entry, or one file would be held twice.
  EXPECT_EQ(texture, Resources::Load<Texture2D>("Masks/./Mask00"));

  std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Masks/Mask00");
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(texture, sprite->Texture());
  EXPECT_EQ("Mask00", sprite->name);
  // With no settings file beside the picture, the sprite covers the whole 6 x 4 image at 100
  // pixels per unit.
  EXPECT_EQ(Rect(0, 0, 6, 4), sprite->TextureRect());
  EXPECT_EQ(100.0f, sprite->PixelsPerUnit());

  // Held resources survive UnloadUnused; released ones are dropped and read again.
  Resources::UnloadUnused();
  EXPECT_EQ(texture, Resources::Load<Texture2D>("Masks/Mask00"));
  // A weak pointer watches the texture without keeping it alive. The sprite refers to the same
  // texture, so both handles are dropped before unloading.
  std::weak_ptr<Texture2D> weak = texture;
  texture.reset();
  sprite.reset();
  Resources::UnloadUnused();
  EXPECT_TRUE(weak.expired());
  EXPECT_NE(nullptr, Resources::Load<Texture2D>("Masks/Mask00"));
}

TEST_F(ResourcesLoad, JpegAndSettingsFilesAreRead) {
  Write("Color/7.jpg", PatternTexture(8, 8).EncodeToJPG(90));
  // Settings are matched by base name: 7.texture.json applies to the texture and 7.sprite.json to
  // the sprite, both made from 7.jpg.
  Write("Color/7.texture.json", R"({"version": 1, "filterMode": "Point", "wrapMode": "Clamp", "mipmaps": true})");
  Write("Color/7.sprite.json", R"({"version": 1, "pivot": [0, 1], "pixelsPerUnit": 16, "border": [1, 2, 3, 4]})");
  auto texture = Resources::Load<Texture2D>("Color/7");
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(8, texture->Width());
  EXPECT_EQ(FilterMode::Point, texture->filterMode);
  EXPECT_EQ(TextureWrapMode::Clamp, texture->wrapMode);
  EXPECT_TRUE(texture->MipMaps());
  auto sprite = Resources::Load<Sprite>("Color/7");
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(Vector2(0, 1), sprite->Pivot());
  EXPECT_EQ(16.0f, sprite->PixelsPerUnit());
  EXPECT_EQ(Vector4(1, 2, 3, 4), sprite->Border());
  // Size is in units, not pixels: 8 pixels at 16 per unit give 0.5 each way.
  EXPECT_EQ(Vector2(0.5f, 0.5f), sprite->Size());
  // Settings files are no resources of their own.
  EXPECT_TRUE(Resources::LoadAll<JsonData>("Color").empty());
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Color").empty());

  // A bad settings value is reported by file and key and the default kept.
  Write("Color/8.png", PatternTexture(2, 2).EncodeToPNG());
  Write("Color/8.sprite.json", R"({"version": 1, "pixelsPerUnit": "lots"})");
  LogCapture log;
  auto other = Resources::Load<Sprite>("Color/8");
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(100.0f, other->PixelsPerUnit());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "8.sprite.json: pixelsPerUnit: expected a number, got a string"));
}

TEST_F(ResourcesLoad, UndecodableFileIsNoneWithAWarningNamingIt) {
  // Begins with the PNG signature, so the failure comes from the contents and not from an unknown
  // format. The full path is kept to change the file's time and to match the log later.
  const std::string file = Write("Masks/Broken.png", "\x89PNG\r\n\x1a\n but then nothing sensible");
  // Two different JSON failures: text cut off inside an array, and well-formed text without a
  // version.
  Write("Config/Bad.json", R"({"version": 1, "items": [1, 2,)");
  Write("Config/Old.json", R"({"items": []})");
  // Wrapping each load in a function lets one loop handle several types. The broken picture
  // appears twice because the sprite request must warn too, even after the texture request has
  // failed.
  const std::pair<const char*, std::function<bool()>> cases[] = {
      {"Masks/Broken", [] { return Resources::Load<Texture2D>("Masks/Broken") == nullptr; }},
      {"Masks/Broken", [] { return Resources::Load<Sprite>("Masks/Broken") == nullptr; }},
      {"Config/Bad", [] { return Resources::Load<JsonData>("Config/Bad") == nullptr; }},
      {"Config/Old", [] { return Resources::Load<JsonData>("Config/Old") == nullptr; }},
  };
  for (const auto& [path, loadsNone] : cases) {
    SCOPED_TRACE(path);
    // A new capture for each case, so an earlier warning cannot satisfy a later check.
    LogCapture log;
    EXPECT_TRUE(loadsNone());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Resources: cannot load '") + path + "'"));
  }
  {
    // Asked again, a failed file is answered from memory, silently.
    LogCapture log;
    EXPECT_EQ(nullptr, Resources::Load<Texture2D>("Masks/Broken"));
    EXPECT_EQ(nullptr, Resources::Load<JsonData>("Config/Old"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
  }
  // A changed file is read again, and reported again while still broken.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  // The new text is one character longer, so the file differs in size even if both writes share a
  // timestamp.
  Write("Config/Old.json", R"({"items": [1]})");
  LogCapture log;
  Resources::Load<Texture2D>("Masks/Broken");
  EXPECT_TRUE(log.Contains(file + ": corrupt image"));
  Resources::Load<JsonData>("Config/Old");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Old.json: version: missing"));
  Resources::ClearCache();
}

TEST_F(ResourcesLoad, LoadAllListsOneFolderSortedByName) {
  Write("Sounds/b.txt", "b");
  Write("Sounds/a.json", R"({"version": 1})");
  Write("Sounds/C.bytes", "c");
  Write("Sounds/a.txt", "duplicate name: .txt is preferred");
  Write("Sounds/d.prefab.json", R"({"version": 1, "root": {}})");
  Write("Sounds/e.png", PatternTexture(1, 1).EncodeToPNG());
  Write("Sounds/Deeper/f.txt", "not listed");
  std::vector<std::string> names;
  for (auto& asset : Resources::LoadAll<TextAsset>("Sounds")) names.push_back(asset->name);
  // Order goes by character code, which puts "C" before "a". The two files named "a" give one
  // entry, and the template, the picture and the subfolder's file give none.
  EXPECT_EQ((std::vector<std::string>{"C", "a", "b"}), names);
  EXPECT_EQ("duplicate name: .txt is preferred", Resources::Load<TextAsset>("Sounds/a")->text);
  ASSERT_EQ(1u, Resources::LoadAll<Texture2D>("Sounds").size());
  // Listing a folder hands out the same cached object as a single load.
  EXPECT_EQ(Resources::Load<Texture2D>("Sounds/e"), Resources::LoadAll<Texture2D>("Sounds")[0]);
  EXPECT_EQ(1u, Resources::LoadAll<TextAsset>("Sounds/Deeper").size());
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nowhere").empty());
}

TEST_F(ResourcesLoad, PathsLeavingTheAssetsFolderAreRefused) {
  // A real file just outside the root: a path that escapes would find it.
  std::ofstream(dir.Path() / "secret.txt") << "secret";
  Write("Masks/inside.txt", "inside");
  // Covers a plain climb, a climb hidden behind a valid folder, a backslash, and absolute paths.
  // The last one names the real file without its extension, as a normal request would.
  const std::vector<std::string> paths = {"../secret", "Masks/../../secret", "..\\secret", "/etc/hostname",
                                          (dir.Path() / "secret").string()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(nullptr, Resources::Load<TextAsset>(path));
    EXPECT_FALSE(Resources::Exists(path));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>(path).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: refused path"));
  }
  // A doubled slash stays inside the root, so it is tidied up and not refused.
  EXPECT_NE(nullptr, Resources::Load<TextAsset>("Masks//inside"));
}

// A type that becomes loadable only through the registration below; the byte count shows which
// file was read.
struct TestClip {
  std::string name;
  std::size_t bytes = 0;
};

TEST_F(ResourcesLoad, RegisteredLoaderServesAnotherModulesType) {
  Resources::RegisterLoader<TestClip>({".snd"}, [](const std::string& file, const std::string& name) -> std::shared_ptr<TestClip> {
    std::string data, reason;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. Returning null makes Resources report the file as one it cannot load.
    if (!Resources::ReadFile(file, data, reason) || data.rfind("SND", 0) != 0) return nullptr;
    return std::make_shared<TestClip>(TestClip{name, data.size()});
  });
  Write("Sounds/click.snd", "SND1234");
  Write("Sounds/pop.snd", "SND1");
  Write("Sounds/broken.snd", "noise");
  Write("Sounds/click.txt", "not a clip");

  auto click = Resources::Load<TestClip>("Sounds/click");
  ASSERT_NE(nullptr, click);
  EXPECT_EQ("click", click->name);
  EXPECT_EQ(7u, click->bytes);
  EXPECT_EQ(click, Resources::Load<TestClip>("Sounds/click"));
  EXPECT_TRUE(Resources::Exists<TestClip>("Sounds/pop"));
  LogCapture log;
  std::vector<std::string> names;
  for (auto& clip : Resources::LoadAll<TestClip>("Sounds")) names.push_back(clip->name);
  // The broken clip is left out with a warning and does not end the listing.
  EXPECT_EQ((std::vector<std::string>{"click", "pop"}), names);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resources: cannot load 'Sounds/broken'"));
  // The same path serves a clip and a text, since the requested type decides which extensions are
  // considered.
  EXPECT_EQ("not a clip", Resources::Load<TextAsset>("Sounds/click")->text);
}

}  // namespace
}  // namespace platform
