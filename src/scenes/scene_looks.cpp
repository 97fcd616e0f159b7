/*
 * Sets up the shop for sequin looks: a ShopCore with two upgrades and one entry per look, and a
 * round button on the mode lists that loads the shop scene. AddLooksShop makes the core and the
 * SequinLooks object before it looks for the lists screen, so both exist even when the button is
 * left out. Level counts and item indexes come from SequinLooks, which keeps the shop in step with
 * it.
 */
#include "scenes/scene_looks.h"

#include "economy/lock_item.h"
#include "economy/shop_core.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "services/load_level_on_click_async.h"
#include "services/localization_manager.h"
#include "shell/game.h"
#include "shell/sequin_looks.h"

namespace scenes {

using economy::LockItem;
using economy::ShopCore;
using economy::Upgrade;
using economy::UpgradeIcons;
using economy::UpgradeLvlUpType;
using platform::GameObject;
using platform::Transform;
using shell::SequinLooks;

// Builds the dictionary on demand when it is still empty and there are text assets to build from.
// The saved language is loaded first because the build is given userLanguage. With no manager the
// key itself is returned.
std::string LooksText(const char* key) {
  services::LocalizationManager* manager = services::LocalizationManager::Instance.Get();
  if (!manager) {
    platform::Log::Error(std::string("Localized text '") + key + "' asked for with no localization manager");
    return key;
  }
  if (manager->GetCurrentLocalization().dictionary.empty() && !manager->localeTextAssets.empty()) {
    manager->LoadSavedLanguage();
    manager->BuildLocalizationDictionary(manager->userLanguage);
  }
  return manager->GetLocalizedString(key);
}

ShopCore* CreateLooksShopCore(const std::vector<LockItem*>& looks) {
  GameObject* go = GameObject::Create("ShopCore");
  go->SetActive(false);  // configured before it wakes
  auto* core = go->AddComponent<ShopCore>();

  Upgrade sheen;
  sheen.name = "Sheen";
  sheen.categoryIcon = kit::LoadSprite("Economy/Sheen");
  sheen.maxLvl = SequinLooks::kSheenLevels;
  sheen.basicUpgradePrice = 200;
  UpgradeIcons glint{kit::LoadSprite("Economy/Sheen"), kit::LoadSprite("Economy/SheenOff")};
  sheen.upgradeIcons.assign(static_cast<std::size_t>(sheen.maxLvl), glint);

  Upgrade cloth;
  cloth.name = "Cloth";
  cloth.lvlUpType = UpgradeLvlUpType::CustomLvl;
  cloth.categoryIcon = kit::LoadSprite("Economy/Cloth1");
  cloth.maxLvl = SequinLooks::kClothLevels;
  cloth.basicUpgradePrice = 300;
  // One icon pair per level, numbered from Cloth0. The swatch fills both halves of the pair, so
  // unlike the sheen its two states look the same.
  for (int level = 0; level < cloth.maxLvl; ++level) {
    auto swatch = kit::LoadSprite(("Economy/Cloth" + std::to_string(level)).c_str());
    cloth.upgradeIcons.push_back({swatch, swatch});
  }
  core->upgradeList = {sheen, cloth};

  // The shop gets kLookCount entries whatever the size of looks. An entry past the end of looks
  // keeps its item unset but still has its index, kFirstLookIndex + look; surplus lock items are
  // ignored.
  for (int look = 0; look < SequinLooks::kLookCount; ++look) {
    economy::ShopItem item;
    if (look < static_cast<int>(looks.size())) item.item = looks[static_cast<std::size_t>(look)];
    item.index = SequinLooks::kFirstLookIndex + look;
    core->shopItems.push_back(std::move(item));
  }
  go->SetActive(true);
  return core;
}

void AddLooksShop(shell::Game& game, Transform* root, const kit::Art& art) {
  (void)root;
  CreateLooksShopCore({});
  GameObject::Create("SequinLooks")->AddComponent<SequinLooks>();

  // The shop button floats at the lower right of the mode lists, above the tabs.
  GameObject* lists = nullptr;
  // There is no early exit: if several menu objects are called Main, the last one wins.
  for (const auto& object : game.menuObjs)
    if (object && object->name == "Main") lists = object.Get();
  if (!lists) {
    platform::Log::Error("Main scene: no mode lists screen; the look shop button is left out");
    return;
  }
  using namespace kit;
  auto* disc = AddSprite("LooksShopButton", &lists->transform, {0.0f, 0.0f}, {176.0f, 176.0f}, art.circle,
                         look::white, false);
  disc->SetAnchor(platform::WidgetEdge::Right, 1.0f, -36.0f);
  // The banner's height is part of the offset, so the button stays above the advert.
  disc->SetAnchor(platform::WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight + 236.0f);
  disc->SetDepth(20);
  disc->raycastTarget = true;
  AddSprite("Ring", disc->transform, {0.0f, 0.0f}, {176.0f, 176.0f}, art.ring, look::accent, false);
  AddSprite("Icon", disc->transform, {0.0f, 8.0f}, {118.0f, 118.0f}, LoadSprite("Economy/ShopBag"), look::white,
            false);
  // The caption sits on a chip of its own: the button floats over pictures.
  auto* chip = AddSprite("Caption", disc->transform, {0.0f, -92.0f}, {190.0f, 56.0f}, art.pill, look::white, true);
  auto* caption = AddLabel("Label", chip->transform, {0.0f, 2.0f}, {170.0f, 46.0f},
                           LooksText("Locale_Text_Looks_ShopButton"), 30, look::accent, true);
  // A long translation shrinks to one line instead of spilling off the chip.
  caption->SetOverflow(platform::LabelOverflow::ShrinkContent);
  caption->SetMaxLines(1);
  MakeButton(disc, 0.92f);
  auto* load = disc->gameObject->AddComponent<services::LoadLevelOnClickAsync>();
  load->levelName = kShopSceneName;
  // Back from the shop the lists reopen as they were.
  disc->gameObject->GetComponent<platform::UIButton>()->onClick.Add([] {
    // Written at the press, not when the button is built, so the stored menu state changes only
    // when the player heads for the shop.
    platform::Prefs::SetInt(shell::Game::kMenuStateKey, 6);
  });
}

}  // namespace scenes
