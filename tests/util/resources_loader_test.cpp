/*
 * Checks loading sprites, textures, materials and prefabs by a resource path without its
 * extension. Each test writes real files through the fixture, loads them and compares the result
 * and the captured log. The tests tell three outcomes apart: a missing resource or one of another
 * kind gives none in silence, a bad entry in a material is logged and skipped, and a material file
 * that is unusable as a whole gives none.
 */
#include "util/resources_loader.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources_fixture.h"
#include "platform/resources/sprite.h"

namespace util {
namespace {

using platform::LogCapture;
using platform::LogLevel;

class UtilResourcesLoader : public platform::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    Write("UI/Coin.png", platform::PatternTexture(4, 2).EncodeToPNG());
    Write("Masks/Mask00.png", platform::PatternTexture(2, 2).EncodeToPNG());
  }
  platform::Engine engine;
};

TEST_F(UtilResourcesLoader, LoadsSpritesTexturesAndTemplatesByPath) {
  auto sprite = ResourcesLoader::LoadSprite("UI/Coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Texture()->Width(), 4);
  // The same picture file serves as a sprite or as a texture, depending on the call.
  ASSERT_TRUE(ResourcesLoader::LoadTexture("UI/Coin"));

  Write("Aqua_Level_2.prefab.json", R"({"version": 1, "root": {"tag": "Level"}})");
  platform::GameObject* level = ResourcesLoader::LoadPrefab("Aqua_Level_2");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag, "Level");

  // The capture starts after the successful loads, so the empty log below speaks for the failed
  // ones only.
  LogCapture log;
  EXPECT_FALSE(ResourcesLoader::LoadSprite("UI/None"));
  EXPECT_FALSE(ResourcesLoader::LoadMaterial("UI/Coin"));  // a picture, not a material
  EXPECT_EQ(ResourcesLoader::LoadPrefab("UI/Coin"), nullptr);
  EXPECT_EQ(ResourcesLoader::LoadPrefab("Aqua_Level_9"), nullptr);
  EXPECT_TRUE(log.Records().empty());  // a missing resource is none, quietly
}

TEST_F(UtilResourcesLoader, LoadsASharedMaterialFromItsFile) {
  Write("Materials/Sequin.material.json", R"({
    "version": 1, "shader": "Unlit/Texture", "renderQueue": 3000,
    "textures": {"_MainTex": "Masks/Mask00"},
    "colors": {"_Color": [1, 0, 0, 0.5]},
    "floats": {"_Rotation": 0.25}
  })");
  auto material = ResourcesLoader::LoadMaterial("Materials/Sequin");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name, "Sequin");
  EXPECT_EQ(material->renderQueue, 3000);
  ASSERT_TRUE(material->MainTexture());
  // The texture entry is itself a resource path: it leads to the 2 by 2 mask written in SetUp.
  EXPECT_EQ(material->MainTexture()->Width(), 2);
  EXPECT_EQ(material->GetColor(), platform::Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(material->GetFloat("_Rotation"), 0.25f);
  EXPECT_EQ(ResourcesLoader::LoadMaterial("Materials/Sequin"), material);  // shared while cached
  // The file is a material only: it is not also a text or data resource.
  EXPECT_FALSE(platform::Resources::Exists<platform::JsonData>("Materials/Sequin.material"));
}

TEST_F(UtilResourcesLoader, ABadMaterialEntryIsSkippedWithALineNamingIt) {
  // Four faults in one file: an unknown shader, a missing texture, a colour given as text and a
  // list where floats needs named values. The valid _SecondTex among them shows that a fault does
  // not stop the other entries.
  Write("Materials/Odd.material.json", R"({
    "version": 1, "shader": "No/Such",
    "textures": {"_MainTex": "Masks/Missing", "_SecondTex": "Masks/Mask00"},
    "colors": {"_Color": "blue"}, "floats": [1]
  })");
  LogCapture log;
  auto material = ResourcesLoader::LoadMaterial("Materials/Odd");
  ASSERT_TRUE(material);
  // Defaults fill in for the refused entries: the Unlit/Texture shader, no main texture and the
  // colour white.
  EXPECT_EQ(material->GetShader().name, "Unlit/Texture");
  EXPECT_FALSE(material->GetTexture("_MainTex"));
  EXPECT_TRUE(material->GetTexture("_SecondTex"));
  EXPECT_EQ(material->GetColor(), platform::Color::White());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Odd.material.json: shader"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "textures._MainTex"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "colors._Color"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "floats"));

  // Broken JSON and a version of 7 refuse the whole file, so the result is no material, not one
  // made of defaults.
  Write("Materials/Broken.material.json", "{ not json");
  EXPECT_FALSE(ResourcesLoader::LoadMaterial("Materials/Broken"));
  EXPECT_TRUE(log.Contains("Broken.material.json"));
  Write("Materials/Future.material.json", R"({"version": 7})");
  EXPECT_FALSE(ResourcesLoader::LoadMaterial("Materials/Future"));
}

}  // namespace
}  // namespace util
