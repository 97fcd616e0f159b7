#include "scenes/scene_catalogue.h"

#include <algorithm>
#include <string>

#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "scenes/painter_screen.h"
#include "scenes/store_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_texture.h"
#include "services/load_level_on_click_async.h"
#include "shell/game.h"
#include "shell/grid_resizer.h"
#include "shell/item.h"
#include "shell/item_button.h"
#include "shell/make_generator.h"
#include "shell/select_generator.h"
#include "shell/select_items_settings.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using shell::Game;

namespace {

using namespace kit;

// The scene that makes a new design.
constexpr const char* kMakeScene = "Make";

// Picture tiles: 9:16 pictures, two to a row, sized from the width of the lists' viewport.
constexpr Vector2 kTileSize{440.0f, 782.0f};
constexpr float kTileCellWidth = 500.0f, kTileCellHeight = 860.0f;
// Design tiles: three to a row.
constexpr Vector2 kDesignSize{310.0f, 500.0f};
constexpr float kDesignCellWidth = 340.0f, kDesignCellHeight = 540.0f;
constexpr float kNewDesignTop = 40.0f, kNewDesignHeight = 150.0f;
constexpr float kReferenceWidth = 1080.0f;

// A tile of the hard and easy lists: the tile picture that takes presses, its lock overlays
// over the whole picture, and the pair it plays.
GameObject* MakePictureTileTemplate() {
  GameObject* tile = GameObject::CreateTemplate("PictureTile");
  auto* picture = tile->AddComponent<UISprite>();
  picture->SetSize(kTileSize);
  picture->raycastTarget = true;
  auto* button = tile->AddComponent<UIButton>();
  button->pressedScale = 0.96f;
  button->pressedTint = Color(0.86f, 0.84f, 0.92f);
  tile->AddComponent<shell::Item>();
  tile->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetTextures;
  if (economy::LockItem* lock = AddTileLock(tile, kTileSize)) {
    for (GameObject* overlay : {lock->localLockUI.Get(), lock->localShopUI.Get()}) {
      if (!overlay) continue;
      // The overlays follow the tile when the grid resizes it.
      if (auto* w = overlay->GetComponent<Widget>()) w->AnchorStretch();
      // Their presses open the lock dialog of each copy's own lock item: a handler bound here
      // would be copied along and open the template's.
      if (auto* press = overlay->GetComponent<UIButton>()) press->onClick.Clear();
      overlay->AddComponent<shell::ItemButton>()->action = shell::ItemAction::ShowLockDialog;
    }
  }
  // Copies stay hidden until the catalogue gives them a picture.
  tile->SetActive(false);
  return tile;
}

// A saved design: a card with the design's two sides side by side, and the button that offers
// to sell it.
GameObject* MakeDesignTileTemplate(const Art& art) {
  GameObject* tile = GameObject::CreateTemplate("DesignTile");
  auto* card = tile->AddComponent<UISprite>();
  card->SetSize(kDesignSize);
  card->SetSprite(art.tile);
  if (art.tile) card->SetType(platform::SpriteType::Sliced);
  card->raycastTarget = true;
  auto* button = tile->AddComponent<UIButton>();
  button->pressedScale = 0.96f;
  button->pressedTint = Color(0.86f, 0.84f, 0.92f);
  auto* item = tile->AddComponent<shell::Item>();

  const float w = 260.0f, h = 360.0f, y = 45.0f;
  auto* left = AddWidget<platform::UITexture>("Side1", &tile->transform, {-w / 4.0f, y}, {w / 2.0f, h});
  left->SetUvRect({0.0f, 0.0f, 0.5f, 1.0f});
  auto* right = AddWidget<platform::UITexture>("Side2", &tile->transform, {w / 4.0f, y}, {w / 2.0f, h});
  right->SetUvRect({0.5f, 0.0f, 0.5f, 1.0f});
  AddSprite("Seam", &tile->transform, {0.0f, y}, {4.0f, h}, nullptr, look::white, false);
  item->side1 = left;
  item->side2 = right;

  auto* sell = AddSprite("Sell", &tile->transform, {0.0f, -195.0f}, {240.0f, 84.0f}, art.pill, look::gold, true);
  sell->raycastTarget = true;
  AddSprite("Coin", sell->transform, {-64.0f, 0.0f}, {56.0f, 56.0f}, LoadSprite(kCoinIconPath), look::white,
            false);
  AddLabel("Price", sell->transform, {26.0f, 2.0f}, {130.0f, 70.0f}, std::to_string(Game::kDesignSalePrice), 44,
           look::ink, true);
  MakeButton(sell, 0.92f);
  sell->gameObject->AddComponent<shell::ItemButton>()->action = shell::ItemAction::ShowCellDialog;
  tile->SetActive(false);
  return tile;
}

// The sale question: a dimmed screen that takes every touch, and the two answers.
GameObject* BuildSaleDialog(Game& game, Transform* root, const Art& art) {
  // The root draws nothing: alpha multiplies down the tree, so the veil is a sibling of the panel.
  auto* dialog = AddWidget<Widget>("CellDialog", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dialog->AnchorStretch();
  dialog->raycastTarget = true;
  dialog->SetDepth(40);
  auto* veil = AddWidget<UISprite>("Veil", dialog->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  veil->AnchorStretch();
  veil->SetColor(Color(0.05f, 0.03f, 0.10f, 0.55f));
  auto* panel = AddSprite("Panel", dialog->transform, {0.0f, 0.0f}, {860.0f, 560.0f}, art.panel, look::white, true);
  auto* question = AddLabel("Question", panel->transform, {0.0f, 110.0f}, {760.0f, 220.0f},
                            Text("Locale_Text_SellThisDesignFor100"), 58, look::ink, true);
  question->SetOverflow(platform::LabelOverflow::ShrinkContent);
  AddLabel("Note", panel->transform, {0.0f, -10.0f}, {760.0f, 70.0f},
           Text("Locale_Text_TheDesignWillBeRemoved"), 40, look::softInk, false);

  auto* yes = AddSprite("Yes", panel->transform, {-190.0f, -170.0f}, {320.0f, 130.0f}, art.pill, look::gold, true);
  AddLabel("Label", yes->transform, {0.0f, 4.0f}, {280.0f, 100.0f}, Text("Locale_Text_Sell"), 56, look::ink, true);
  MakeButton(yes, 0.94f)->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->CellDialogYes();
  });
  auto* no = AddSprite("No", panel->transform, {190.0f, -170.0f}, {320.0f, 130.0f}, art.pill, look::lavender, true);
  AddLabel("Label", no->transform, {0.0f, 4.0f}, {280.0f, 100.0f}, Text("Locale_Text_Keep"), 56, look::ink, true);
  MakeButton(no, 0.94f)->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->CellDialogNo();
  });
  dialog->gameObject->SetActive(false);
  game.cellDialog = dialog->gameObject;
  return dialog->gameObject;
}

shell::GridResizer* AddResizer(GameObject* gridObject, Widget* reference, float size, float cellWidth,
                               float cellHeight) {
  auto* resizer = gridObject->AddComponent<shell::GridResizer>();
  resizer->grid = gridObject->GetComponent<platform::UIGrid>();
  resizer->widget = reference;
  resizer->SizeMultiplier = size / kReferenceWidth;
  resizer->WidthMultiplier = cellWidth / kReferenceWidth;
  resizer->HeightMultiplier = cellHeight / kReferenceWidth;
  return resizer;
}

void HideEmptyNote(GameObject* panel) {
  if (!panel) return;
  if (Transform* note = panel->transform.Find("EmptyNote")) note->gameObject->SetActive(false);
}

}  // namespace

const std::vector<Color>& BoardPalette() {
  static const std::vector<Color> palette = {
      {0.98f, 0.47f, 0.64f},  // 0 pink
      {1.0f, 0.80f, 0.32f},   // 1 gold
      {0.35f, 0.78f, 0.86f},  // 2 teal
      {0.58f, 0.46f, 0.96f},  // 3 violet
      {0.46f, 0.84f, 0.50f},  // 4 green
      {1.0f, 0.58f, 0.30f},   // 5 orange
      {0.90f, 0.92f, 0.97f},  // 6 silver
      {1.0f, 1.0f, 1.0f},     // 7 white
      {0.10f, 0.10f, 0.13f},  // 8 ink
      {0.27f, 0.40f, 0.90f},  // 9 blue
  };
  return palette;
}

void AddCatalogue(Game& game, Transform* root, const Art& art) {
  Widget* viewport = game.scroll ? game.scroll->GetComponent<Widget>() : nullptr;
  Transform* hardGrid = game.hardGrid ? game.hardGrid->transform.Find("Grid") : nullptr;
  Transform* makeGrid = game.makeGrid ? game.makeGrid->transform.Find("Grid") : nullptr;
  if (!viewport || !hardGrid || !makeGrid) {
    platform::Log::Error("Main scene: the lists screen has no scroll view or no hard or make grid; no catalogue");
    return;
  }
  if (game.colors2.empty()) game.colors2 = game.colors;

  GameObject* catalogue = GameObject::Create("Catalogue");
  catalogue->SetActive(false);  // configured before it wakes
  auto* settings = catalogue->AddComponent<shell::SelectItemsSettings>();
  settings->Load();

  auto* generator = catalogue->AddComponent<shell::SelectGenerator>();
  generator->tileTemplate = MakePictureTileTemplate();
  generator->gridScript = AddResizer(hardGrid->gameObject, viewport, kTileSize.x, kTileCellWidth, kTileCellHeight);
  generator->itemsSettings = settings;
  generator->categoryPanels = {game.hardGrid, game.easyGrid};
  // Every tile made on the first frames: a category larger than the tiles would reopen the
  // remembered list while the player is choosing another.
  std::size_t largest = 0;
  if (auto* store = economy::RewardedVideoController::Instance.Get())
    for (const auto& category : store->lockItems) largest = std::max(largest, category.listItems.size());
  generator->maxItems = std::max(generator->maxItems, static_cast<int>(largest));
  // The catalogue's tiles replace the notes that say pictures are coming.
  HideEmptyNote(game.hardGrid);
  HideEmptyNote(game.easyGrid);

  // The make list: the new-design button above three designs to a row.
  Transform* makePanel = &game.makeGrid->transform;
  auto* create = AddSprite("NewDesign", makePanel, {0.0f, -kNewDesignTop - kNewDesignHeight / 2.0f},
                           {640.0f, kNewDesignHeight}, art.pill, look::play, true);
  AddLabel("Label", create->transform, {0.0f, 6.0f}, {560.0f, 110.0f}, Text("Locale_Text_NewDesign"), 64,
           look::white, true);
  create->raycastTarget = true;
  MakeButton(create, 0.95f);
  create->gameObject->AddComponent<services::LoadLevelOnClickAsync>()->levelName = kMakeScene;
  // The painter and the photo modes make one-off boards: their entries come next.
  const float entriesTop = kNewDesignTop + kNewDesignHeight + 24.0f;
  const float entries = AddCreativeEntries(game, makePanel, entriesTop, art);
  const float gridTop = -entriesTop - entries - 40.0f;
  makeGrid->SetLocalPosition({0.0f, gridTop - kDesignCellHeight / 2.0f, 0.0f});
  if (auto* grid = makeGrid->gameObject->GetComponent<platform::UIGrid>()) grid->maxPerLine = 3;
  GameObject* note = nullptr;
  if (Transform* t = makePanel->Find("EmptyNote")) {
    note = t->gameObject;
    t->SetLocalPosition({0.0f, gridTop - 120.0f, 0.0f});
  }

  GameObject* designs = GameObject::Create("MakeGenerator");
  designs->SetActive(false);
  auto* maker = designs->AddComponent<shell::MakeGenerator>();
  maker->tileTemplate = MakeDesignTileTemplate(art);
  maker->makeGrid = makeGrid->gameObject;
  maker->makeGridResizer =
      AddResizer(makeGrid->gameObject, viewport, kDesignSize.x, kDesignCellWidth, kDesignCellHeight);
  maker->emptyNote = note;
  designs->SetActive(true);

  BuildSaleDialog(game, root, art);
  catalogue->SetActive(true);
}

}  // namespace scenes
