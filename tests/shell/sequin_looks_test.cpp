// The look the board wears: the chosen look's mask, its sheen level as the sequins' gloss and
// its cloth level as the cloth and backdrop colours; no choice (or a damaged one) leaves the
// board as it was built.
#include <gtest/gtest.h>

#include "board/segmenting.h"
#include "economy/shop_core.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/texture2d.h"
#include "scenes/scene_looks.h"
#include "shell/sequin_looks.h"
#include "shell_scene.h"

namespace shelltest {
namespace {

using platform::Prefs;
using shell::SequinLooks;

TEST(ShellSequinLooks, TheChosenLookDressesTheBoardWithItsUpgrades) {
  Prefs::Close();
  ShellScene s(true, Game::MenuState::Main);
  s.camera->gameObject->tag = "MainCamera";
  board::Segmenting* board = board::Segmenting::I.Get();
  ASSERT_TRUE(board);
  auto builtMask = board->mat1->GetTexture("_MainTex");
  GameObject* backing = GameObject::Find("Backing");
  ASSERT_TRUE(backing);
  auto cloth = backing->GetComponent<platform::MeshRenderer>()->SharedMaterial();
  const platform::Color builtCloth = cloth->GetColor("_Color");

  scenes::CreateLooksShopCore({});
  auto* looks = GameObject::Create("SequinLooks")->AddComponent<SequinLooks>();
  // Nothing chosen, or a stored look that names none: the board stays as built.
  for (int stored : {-1, 9}) {
    SCOPED_TRACE(stored);
    if (stored >= 0) Prefs::SetInt(SequinLooks::kChosenLookKey, stored);
    looks->Apply();
    EXPECT_EQ(board->mat1->GetTexture("_MainTex"), builtMask);
    EXPECT_EQ(cloth->GetColor("_Color"), builtCloth);
  }

  Prefs::SetInt("ShopItem903_Sheen_LVL", 4);
  Prefs::SetInt("ShopItem903_Cloth_LVL", 2);
  Prefs::DeleteKey(SequinLooks::kChosenLookKey);
  SequinLooks::Choose(3);
  EXPECT_EQ(Prefs::GetInt(Game::kMaskNumberKey), 3);
  // The shop core reads the levels when it wakes, as a scene's does.
  platform::DestroyImmediate(economy::ShopCore::Instance->gameObject);
  scenes::CreateLooksShopCore({});
  looks->Apply();
  EXPECT_EQ(board->mat1->GetTexture("_MainTex"), platform::Resources::Load<platform::Texture2D>("Masks/Mask03"));
  EXPECT_EQ(board->mat3->GetTexture("_MainTex"), platform::Resources::Load<platform::Texture2D>("Masks/Mask03_1"));
  EXPECT_FLOAT_EQ(board->mat2->GetFloat("_Gloss"), SequinLooks::Gloss(4));
  EXPECT_GT(SequinLooks::Gloss(4), SequinLooks::Gloss(0));
  EXPECT_EQ(cloth->GetColor("_Color"), SequinLooks::Cloth(2));
  EXPECT_EQ(s.camera->backgroundColor, SequinLooks::Backdrop(2));
}

}  // namespace
}  // namespace shelltest
