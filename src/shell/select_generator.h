#pragma once
// The picture catalogue's grid: one set of tiles, made from the tile template a few per frame
// on the first frames, and refilled for whichever category the shell opens. Each tile shows one
// entry of the currency store's lock catalogue for that category (its lock values) with the
// pictures SelectItemsSettings names for that index, and plays them when unlocked. The set
// grows (at once) when a category has more entries than tiles; surplus tiles are hidden.
#include <memory>
#include <vector>

#include "economy/list_item.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shell/picture_lists.h"
#include "shell/select_item.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace economy {
class RewardedVideoController;
}

namespace shell {

class GridResizer;
class SelectItemsSettings;

class SelectGenerator : public platform::Component, public IPictureLists {
 public:
  static inline platform::Ref<SelectGenerator> Instance;

  // A tile: a widget with a UIButton, an economy::LockItem and an Item (with an ItemButton
  // bound to SetTextures).
  platform::GameObject* tileTemplate = nullptr;
  platform::Ref<GridResizer> gridScript;  // the grid object the tiles go under
  int maxItems = 40;
  int itemsPerFrame = 2;
  platform::Ref<SelectItemsSettings> itemsSettings;
  // Optional: the list panel of each category; the shared grid moves into the one shown.
  std::vector<platform::Ref<platform::GameObject>> categoryPanels;

  std::vector<SelectItem> levelItems;
  platform::Ref<economy::RewardedVideoController> rvc;
  int currentItemCnt = 0;
  std::vector<std::shared_ptr<platform::Sprite>> itemsSprites;

  void UpdateItemsAndShow(int catIndex) override;
  // The lock entries of the category shown, or null when none is (or the store has none).
  std::vector<economy::ListItem>* CurrentItems() const;
  int CurrentCategory() const { return currentCategory; }
  // The batches are done and the list has been opened once.
  bool TilesReady() const { return tilesReady; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine CreateTiles();
  bool CreateTile();
  void FinishTiles();
  void LoadTilePictures(int catIndex);

  int currentCategory = -1;
  bool tilesReady = false;
  bool warnedTemplate = false;
  int fills = 0;  // completed refills, to tell whether the shell refilled meanwhile
};

}  // namespace shell
