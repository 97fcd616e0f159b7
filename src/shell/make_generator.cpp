/*
 * Fills the grid with design tiles one at a time in a routine, so that taps and removals can
 * happen between two tiles. Start reads presetCounter, which bounds the filling and which
 * Item::RemoveItem lowers. Tiles finds the design tiles by walking the grid's children, and
 * UpdateEmptyNote relies on it.
 */
#include "shell/make_generator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/widget.h"
#include "shell/design_index.h"
#include "shell/game.h"
#include "shell/grid_resizer.h"
#include "shell/item.h"
#include "shell/make_designs.h"

namespace shell {

using platform::GameObject;
using platform::Prefs;

void MakeGenerator::Awake() { Instance = this; }

void MakeGenerator::OnDestroy() {
  // Clears the link only if it still points here, so a newer instance keeps its place.
  if (Instance.Get() == this) Instance = nullptr;
}

void MakeGenerator::Start() {
  Game* game = Game::I.Get();
  presetCounter = CheckedPresetCounter(game ? std::string_view(game->presetName) : std::string_view("Design"));
}

void MakeGenerator::UpdateMakeItems() { StartRoutine(Fill()); }

platform::Routine MakeGenerator::Fill() {
  // Start has to set presetCounter before the loop runs: at its initial -1 even index 0 would end
  // the filling.
  co_await platform::WaitForSecondsRealtime(kTileInterval);
  if (!tileTemplate || !makeGrid) {
    platform::Log::Error("MakeGenerator: the make list needs a tile template and a grid");
    co_return;
  }
  UpdateEmptyNote();
  Game* first = Game::I.Get();
  if (!first) co_return;
  // The records found, not the stored counter, bound the loop; a sale during the fill lowers
  // presetCounter.
  for (int i : StoredDesignIndexes(first->presetName)) {
    // Looked up again on each turn, because the Game or the grid may have gone during the wait.
    Game* game = Game::I.Get();
    if (!game || !makeGrid) co_return;
    if (i > presetCounter) break;
    if (!Prefs::HasKey(DesignKey(game->presetName, i))) continue;
    GameObject* tile = platform::Instantiate(tileTemplate, &makeGrid->transform);
    Item* item = tile->GetComponent<Item>();
    if (!item) {
      platform::Log::Error("MakeGenerator: the design tile template has no Item");
      platform::Destroy(tile);
      co_return;
    }
    tile->name = "Design" + std::to_string(i + 1);
    // Has to be set before SetMakedPreview, which reads the record at makedNum - 1.
    item->makedNum = i + 1;
    item->SetMakedPreview();
    if (auto* button = tile->GetComponent<platform::UIButton>()) button->onClick.Add([item] { item->SetMakedTextures(); });
    tile->SetActive(true);
    if (auto* grid = makeGrid->GetComponent<platform::UIGrid>()) grid->Reposition();
    if (makeGridResizer) {
      if (auto* widget = tile->GetComponent<platform::Widget>()) makeGridResizer->items.emplace_back(widget);
      makeGridResizer->UpdateGrid();
    }
    UpdateEmptyNote();
    co_await platform::WaitForSecondsRealtime(kTileInterval);
  }
}

std::vector<Item*> MakeGenerator::Tiles() const {
  std::vector<Item*> tiles;
  if (!makeGrid) return tiles;
  for (platform::Transform* child : makeGrid->transform.Children()) {
    GameObject* go = child->gameObject;
    // A destroyed tile can stay under the grid until the end of the frame, so it is left out here.
    if (go->IsDestroying()) continue;
    if (Item* item = go->GetComponent<Item>(); item && item->makedNum > 0) tiles.push_back(item);
  }
  return tiles;
}

void MakeGenerator::UpdateEmptyNote(const Item* leaving) {
  if (!emptyNote) return;
  bool any = false;
  for (Item* item : Tiles()) any = any || item != leaving;
  emptyNote->SetActive(!any);
}

}  // namespace shell
