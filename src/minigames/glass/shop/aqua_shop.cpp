/*
 * Keeps each page's pick in step in three places: the preferences, the selection marks and the
 * running game. Start restores the stored picks through SelectItem, the same path a press on an
 * item takes, then closes the shop. ShopSetActive freezes and resumes the game and owns the open
 * flag, while OpenShop with an index only switches pages, so BtnOpenShop calls both in that order.
 * The game is reached through IAquaShopGame::current and may be absent; picks are then still
 * stored and marked.
 */
#include "minigames/glass/shop/aqua_shop.h"

#include "economy/lock_item.h"
#include "minigames/glass/shop/aqua_select_item.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_scroll_view.h"

namespace glass {

using platform::Log;
using platform::Prefs;

void Aqua_Shop_Info::currentItemNum(int value) {
  current = value;
  Prefs::SetInt(PrefKey(), value);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->SetIsSelected(static_cast<int>(i) == value);
}

void Aqua_Shop::Awake() { platform::ClaimInstance(Instance, this); }

void Aqua_Shop::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
  // A shop torn down while open must not leave the next scene frozen.
  if (open) platform::Time::timeScale = 1.0f;
}

void Aqua_Shop::Start() {
  for (std::size_t i = 0; i < shopsInfos.size(); ++i) {
    Aqua_Shop_Info& info = shopsInfos[i];
    // Info finds a page by using the type as an index, so a page's type must equal its position
    // before SelectItem runs.
    info.type = static_cast<Aqua_SelectItem_Type>(i);
    int stored = Prefs::GetInt(info.PrefKey(), 0);
    if (stored < 0 || stored >= static_cast<int>(info.items.size())) {
      // A pick the page does not have (an edited save, a page that shrank): the first item.
      Log::Warning(info.PrefKey() + ": stored item " + std::to_string(stored) + " is not on the page; item 0 is used");
      stored = 0;
    }
    info.currentItemNum(stored);
    SelectItem(info.type, stored);
  }
  for (Aqua_Shop_Info& info : shopsInfos)
    for (auto& item : info.items) {
      if (!item) continue;
      for (economy::LockItem* lock : item->gameObject->GetComponentsInChildren<economy::LockItem>(true))
        lock->InitLockItem();
    }
  // While open is still false this hides the container and sets the time scale to 1, but restores
  // no game flags and leaves closedFrame alone.
  ShopSetActive(false);
}

Aqua_Shop_Info* Aqua_Shop::Info(Aqua_SelectItem_Type type) {
  // A negative type turns into a huge unsigned number here, so the one comparison below rejects it
  // too.
  const auto index = static_cast<std::size_t>(type);
  return index < shopsInfos.size() ? &shopsInfos[index] : nullptr;
}

void Aqua_Shop::ShopSetActive(bool active) {
  if (shopContainer) shopContainer->SetActive(active);
  platform::Time::timeScale = active ? 0.0f : 1.0f;
  IAquaShopGame* game = IAquaShopGame::current.Get();
  if (active) {
    // Opening twice must not remember the paused state as the one to restore.
    if (!open && game) {
      isActiveController = game->IsAttemptRunning();
      isActiveDraw = game->IsDrawEnabled();
    }
    if (game) {
      game->SetAttemptRunning(false);
      game->SetDrawEnabled(false);
    }
  } else if (open && game) {
    // Reached only when the shop was open, so a second close cannot put outdated saved values back
    // into the game.
    game->SetAttemptRunning(isActiveController);
    game->SetDrawEnabled(isActiveDraw);
  }
  // Must come before open is overwritten: HoldsBackKey needs the frame of a real close.
  if (open && !active) closedFrame = platform::Time::frameCount;
  open = active;
}

void Aqua_Shop::BtnOpenShop() {
  int index = Prefs::GetInt(kLastShopIndexKey, 0);
  if (index < 0 || index >= static_cast<int>(shopsInfos.size())) index = 0;
  ShopSetActive(true);
  OpenShop(index);
}

void Aqua_Shop::OpenShop(int _index) {
  for (Aqua_Shop_Info& info : shopsInfos) {
    if (info.objectShop) info.objectShop->SetActive(false);
    if (info.tab) info.tab->TabSetActive(false);
  }
  // With a bad index the pages stay hidden and the stored last page is unchanged. With three
  // pages, 0 to 2 pass.
  if (_index < 0 || _index >= static_cast<int>(shopsInfos.size())) {
    Log::Error("Aqua_Shop.OpenShop: no page " + std::to_string(_index));
    return;
  }
  Aqua_Shop_Info& info = shopsInfos[static_cast<std::size_t>(_index)];
  if (info.objectShop) info.objectShop->SetActive(true);
  if (info.tab) info.tab->TabSetActive(true);
  Prefs::SetInt(kLastShopIndexKey, _index);
  if (shopScrollView) {
    shopScrollView->ResetPosition();
    // The second reset undoes scroll changes made during the rest of this frame.
    StartRoutine(ResetScrollAtEndOfFrame());
  }
}

platform::Routine Aqua_Shop::ResetScrollAtEndOfFrame() {
  co_await platform::WaitForEndOfFrame();
  if (shopScrollView) shopScrollView->ResetPosition();
}

void Aqua_Shop::SelectItem(Aqua_SelectItem_Type type, int index) {
  if (Aqua_Shop_Info* info = Info(type)) info->currentItemNum(index);
  IAquaShopGame* game = IAquaShopGame::current.Get();
  if (!game) return;
  switch (type) {
    case Aqua_SelectItem_Type::GlassSkin:
      game->SetGlassSkin(index);
      break;
    case Aqua_SelectItem_Type::ColorDrop:
      if (index >= 0 && index < game->DropPresetCount())
        game->SetDropColors(index);
      else
        Log::Error("Aqua_Shop.SelectItem: no drop colours " + std::to_string(index));
      break;
    case Aqua_SelectItem_Type::ColorLine:
      if (index >= 0 && index < game->LinePresetCount())
        game->SetLineColors(index);
      else
        Log::Error("Aqua_Shop.SelectItem: no line colours " + std::to_string(index));
      break;
  }
}

void Aqua_Shop::FixSHopItems() {
  for (std::size_t i = 0; i < shopsInfos.size(); ++i)
    for (std::size_t j = 0; j < shopsInfos[i].items.size(); ++j) {
      Aqua_SelectItem* item = shopsInfos[i].items[j].Get();
      // An empty slot is skipped but keeps its number: with slot 1 empty, the item in slot 2 still
      // gets itemIndex 2, the position that currentItemNum compares with.
      if (!item) continue;
      item->itemIndex = static_cast<int>(j);
      item->gameObject->name = std::string("Aqua_") + glass::TypeName(static_cast<Aqua_SelectItem_Type>(i)) + "_" + std::to_string(j);
    }
}

}  // namespace glass
