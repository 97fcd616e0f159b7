/*
 * Stores which look is chosen and turns it, with its upgrade levels, into mask textures, a gloss
 * value and two colours. Choose only writes preferences; the board changes when Apply runs, as it
 * does from Start. Apply reads the choice back through Chosen, takes the levels from the shop core
 * and hands the results to the board, the backing object and the camera.
 */
#include "shell/sequin_looks.h"

#include <algorithm>
#include <array>

#include "board/segmenting.h"
#include "economy/shop_core.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "shell/game.h"

namespace shell {

using platform::Color;
using platform::Log;
using platform::Prefs;

namespace {

// The first is the board's own cloth and backdrop; the art tool draws the same swatches.
const std::array<Color, SequinLooks::kClothLevels> kCloth{
    Color(0.075f, 0.065f, 0.085f), Color(0.30f, 0.05f, 0.12f), Color(0.08f, 0.15f, 0.34f), Color(0.04f, 0.22f, 0.13f)};
const std::array<Color, SequinLooks::kClothLevels> kBackdrop{
    Color(0.16f, 0.12f, 0.24f), Color(0.36f, 0.10f, 0.18f), Color(0.12f, 0.18f, 0.36f), Color(0.08f, 0.26f, 0.18f)};

}  // namespace

int SequinLooks::Chosen() {
  // An unset key is the normal state before a first choice, so it returns without the warning that
  // a bad stored number gets.
  if (!Prefs::HasKey(kChosenLookKey)) return -1;
  int look = Prefs::GetInt(kChosenLookKey, -1);
  if (look < 0 || look >= kLookCount) {
    Log::Warning(std::string(kChosenLookKey) + ": " + std::to_string(look) + " names no look; the board keeps its own");
    return -1;
  }
  return look;
}

void SequinLooks::Choose(int look) {
  if (look < 0 || look >= kLookCount) return;
  Prefs::SetInt(kChosenLookKey, look);
  // The look number doubles as the mask number, so both keys must be written together with the
  // same value.
  Prefs::SetInt(Game::kMaskNumberKey, look);
  Prefs::Flush();
}

std::string SequinLooks::MaskPath(int look) { return "Masks/Mask0" + std::to_string(look); }

// Level 0 gives 1.0, level 3 gives 1.45 and level 5 gives 1.75; levels outside that range are
// clamped to its ends.
float SequinLooks::Gloss(int sheenLevel) { return 1.0f + 0.15f * static_cast<float>(std::clamp(sheenLevel, 0, kSheenLevels)); }

// A level of 4 or more takes the last of the four swatches, and a negative one the first, so the
// index stays inside the array.
Color SequinLooks::Cloth(int clothLevel) { return kCloth[static_cast<std::size_t>(std::clamp(clothLevel, 0, kClothLevels - 1))]; }

Color SequinLooks::Backdrop(int clothLevel) {
  return kBackdrop[static_cast<std::size_t>(std::clamp(clothLevel, 0, kClothLevels - 1))];
}

void SequinLooks::Apply() {
  const int look = Chosen();
  if (look < 0) return;
  // These defaults stand when there is no shop core or its list is too short: gloss 1.0 and the
  // first cloth.
  int sheen = 0, cloth = 0;
  if (economy::ShopCore* core = economy::ShopCore::Instance.Get()) {
    std::vector<int> levels = core->GetResultIndexesByIndex(look);
    // Category levels start at entry 1 of the list, so sheen is read from entry 1 and cloth from
    // entry 2.
    if (levels.size() > 1 + kSheenCategory) sheen = levels[1 + kSheenCategory];
    if (levels.size() > 1 + kClothCategory) cloth = levels[1 + kClothCategory];
  }
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!board) return;
  const std::string base = MaskPath(look);
  auto mask = platform::Resources::Load<platform::Texture2D>(base);
  auto mask2 = platform::Resources::Load<platform::Texture2D>(base + "_1");
  auto shadow = platform::Resources::Load<platform::Texture2D>(base + "_shadow");
  // All three textures are swapped together or not at all, so shapes of two looks do not mix.
  // Gloss and colours are still applied when the set is incomplete.
  if (mask && mask2 && shadow)
    board->SetMask(mask, mask2, shadow);
  else
    Log::Warning("SequinLooks: mask set \"" + base + "\" is incomplete; the board keeps its mask");
  for (const auto& material : {board->mat1, board->mat2, board->mat3, board->mat4})
    if (material) material->SetFloat("_Gloss", Gloss(sheen));
  if (platform::GameObject* backing = platform::GameObject::Find("Backing"))
    if (auto* renderer = backing->GetComponent<platform::MeshRenderer>())
      if (const auto& material = renderer->SharedMaterial()) material->SetColor(Cloth(cloth));
  if (platform::GameObject* camera = platform::GameObject::FindWithTag("MainCamera"))
    if (auto* c = camera->GetComponent<platform::Camera>()) c->backgroundColor = Backdrop(cloth);
}

}  // namespace shell
