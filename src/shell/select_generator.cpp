/*
 * Keeps one pool of tiles and rewrites it for whichever category is opened. Start runs CreateTiles
 * over several frames; FinishTiles then hands the pool to the grid and calls Game's
 * UpdateSelectMode, which can come back through IPictureLists into UpdateItemsAndShow. levelItems,
 * currentItemCnt and maxItems are shared by the routine and the refill. A refill that needs more
 * tiles calls FinishTiles itself, so UpdateItemsAndShow has to cope with being entered again.
 */
#include "shell/select_generator.h"

#include <algorithm>
#include <string>

#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "shell/game.h"
#include "shell/grid_resizer.h"
#include "shell/item.h"
#include "shell/select_items_settings.h"
#include "shell/select_sprites_helper.h"

namespace shell {

using economy::ListItem;
using economy::LockItem;
using platform::GameObject;
using platform::Log;

void SelectGenerator::Awake() {
  Instance = this;
  IPictureLists::current.Set(this, this);
  // Before any tile picture template is read, or its pictures would be skipped.
  SelectSpritesHelper::Register();
}

void SelectGenerator::OnDestroy() {
  IPictureLists::current.Release(this);
  // Cleared only while it still points here, so a later generator that took the slot keeps it.
  if (Instance.Get() == this) Instance = nullptr;
}

void SelectGenerator::Start() {
  rvc = economy::RewardedVideoController::Instance.Get();
  if (!rvc) Log::Warning("SelectGenerator: no currency store; the picture lists stay empty");
  StartRoutine(CreateTiles());
}

platform::Routine SelectGenerator::CreateTiles() {
  // With 0 per frame the count would never grow, and the routine would wait frame after frame
  // without end.
  if (itemsPerFrame < 1) {
    Log::Warning("SelectGenerator: itemsPerFrame " + std::to_string(itemsPerFrame) + " makes no tiles; using 1");
    itemsPerFrame = 1;
  }
  while (true) {
    for (int k = 0; k < itemsPerFrame; ++k) {
      if (!CreateTile()) {
        FinishTiles();
        co_return;
      }
    }
    co_await platform::WaitForEndOfFrame();
    // Checked after a whole batch, so the pool may run over: 40 wanted at 3 per frame gives 14
    // batches and 42 tiles. The refill hides the surplus.
    if (currentItemCnt >= maxItems) break;
  }
  FinishTiles();
}

// levelItems and currentItemCnt grow together here. False means the template or the grid is
// missing, and callers stop their loops on it; the error is logged once.
bool SelectGenerator::CreateTile() {
  if (!tileTemplate || !gridScript) {
    if (!warnedTemplate) Log::Error("SelectGenerator: no tile template or grid; no tiles are made");
    warnedTemplate = true;
    return false;
  }
  GameObject* tile = platform::Instantiate(tileTemplate, &gridScript->gameObject->transform);
  levelItems.push_back({tile->GetComponent<LockItem>(), tile->GetComponent<Item>()});
  ++currentItemCnt;
  return true;
}

void SelectGenerator::FinishTiles() {
  if (gridScript) {
    gridScript->SetSelectWidgets(levelItems);
    gridScript->UpdateGrid();
  }
  tilesReady = true;
  if (Game* game = Game::I.Get()) game->UpdateSelectMode();
}

std::vector<ListItem>* SelectGenerator::CurrentItems() const {
  economy::RewardedVideoController* store = rvc.Get();
  if (!store || currentCategory < 0 || static_cast<std::size_t>(currentCategory) >= store->lockItems.size())
    return nullptr;
  return &store->lockItems[currentCategory].listItems;
}

void SelectGenerator::LoadTilePictures(int catIndex) {
  // Emptied first so that a missing picture set leaves no pictures of the category shown before.
  itemsSprites.clear();
  const std::string path = SelectSpritesHelper::kResourcePrefix + std::to_string(catIndex);
  GameObject* holder = platform::Resources::Load<GameObject>(path);
  auto* helper = holder ? holder->GetComponent<SelectSpritesHelper>() : nullptr;
  if (!helper) {
    Log::Warning("SelectGenerator: no tile pictures \"" + path + "\"; the tiles show plain");
    return;
  }
  itemsSprites = helper->itemsSprites;
}

void SelectGenerator::UpdateItemsAndShow(int catIndex) {
  if (!rvc) rvc = economy::RewardedVideoController::Instance.Get();
  // Cuts the old entries loose from tiles that are about to show others. It must come before
  // currentCategory changes, since CurrentItems goes by that.
  if (std::vector<ListItem>* previous = CurrentItems())
    for (ListItem& entry : *previous) entry.lockItem = nullptr;
  currentCategory = catIndex;
  std::vector<ListItem>* entries = CurrentItems();
  if (!entries && rvc)
    Log::Warning("SelectGenerator: the lock catalogue has no category " + std::to_string(catIndex));
  int n = entries ? static_cast<int>(entries->size()) : 0;

  // With 40 tiles and 55 entries maxItems becomes 55 and 15 tiles are made at once. The raised
  // maxItems also counts for a CreateTiles routine still running.
  if (n > maxItems) {
    maxItems = n;
    while (currentItemCnt < maxItems && CreateTile()) {
    }
    const int before = fills;
    FinishTiles();
    // Reopening the shell's list refilled the tiles for the list it opened: that fill stands.
    if (fills != before) return;
    // FinishTiles may have led to a nested call that changed the category without completing a
    // fill, so the category, the entries pointer and the count are taken afresh.
    currentCategory = catIndex;
    entries = CurrentItems();
    n = entries ? static_cast<int>(entries->size()) : 0;
  }
  if (!gridScript) return;

  GameObject* gridObject = gridScript->gameObject;
  gridObject->SetActive(false);
  if (catIndex >= 0 && static_cast<std::size_t>(catIndex) < categoryPanels.size())
    if (GameObject* panel = categoryPanels[catIndex].Get(); panel && gridObject->transform.Parent() != &panel->transform)
      gridObject->transform.SetParent(&panel->transform, false);

  LoadTilePictures(catIndex);
  const SelectItemSettings* settings =
      itemsSettings && catIndex >= 0 && static_cast<std::size_t>(catIndex) < itemsSettings->selectItems.size()
          ? &itemsSettings->selectItems[catIndex]
          : nullptr;
  if (n > 0 && (!settings || static_cast<int>(settings->settingsList.size()) < n))
    Log::Warning("SelectGenerator: category " + std::to_string(catIndex) + " names pictures for " +
                 std::to_string(settings ? settings->settingsList.size() : 0) + " of its " + std::to_string(n) +
                 " tiles; the others play plain colours");

  for (std::size_t i = 0; i < levelItems.size(); ++i) {
    const SelectItem& s = levelItems[i];
    GameObject* tile = s.lockItem ? s.lockItem->gameObject : (s.settingsItem ? s.settingsItem->gameObject : nullptr);
    if (!tile) continue;
    if (static_cast<int>(i) >= n) {
      tile->SetActive(false);
      continue;
    }
    // entries cannot be null here: without it n is 0, and the test above has already skipped the
    // tile.
    ListItem& entry = (*entries)[i];
    if (LockItem* lock = s.lockItem.Get()) {
      lock->lockOnStart = entry.lockOnStart;
      lock->price = entry.price;
      lock->typeLock = entry.typeLock;
      lock->useChoice = entry.useChoice;
      lock->levelNumber = entry.levelNumber;
      lock->currType = entry.typeCurrency;
      entry.lockItem = lock;
    }
    if (auto* picture = tile->GetComponent<platform::UISprite>()) {
      // A tile without a picture gets null rather than keeping the last category's sprite. The
      // button captures its normal look after this, so it takes the new one.
      picture->SetSprite(i < itemsSprites.size() ? itemsSprites[i] : nullptr);
      if (auto* button = tile->GetComponent<platform::UIButton>()) button->CaptureNormalLook();
    }
    if (Item* item = s.settingsItem.Get()) {
      item->itemCategory = static_cast<Game::Mode>(catIndex);
      item->folder = settings ? settings->name : std::string();
      const bool named = settings && i < settings->settingsList.size();
      item->firstSide = named ? settings->settingsList[i].firstSide : std::string();
      item->secondSide = named ? settings->settingsList[i].secondSide : std::string();
    }
    tile->name = "LockItem" + std::string(economy::Name(entry.typeLock)) + std::to_string(i);
    tile->SetActive(true);
  }
  if (rvc) rvc->InitLockItems();
  gridObject->SetActive(true);
  // Counts completed refills only; the early returns above leave it alone, which the comparison
  // with before relies on.
  ++fills;
}

}  // namespace shell
