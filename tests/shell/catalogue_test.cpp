// The picture catalogue: tiles made a batch per frame, filled for each category from the store's
// lock catalogue and the picture names, grown for a larger category, sized by the grid resizer,
// and the roles of its tiles and chooser buttons.
#include <gtest/gtest.h>

#include "catalogue_scene.h"
#include "platform/resources/json_data.h"
#include "shell/colors_by_numbers_link.h"
#include "shell/select_sprites_helper.h"

namespace shelltest {
namespace {

using platform::Prefs;
using shell::Item;
using State = Game::MenuState;

// Blank entries, for cases where the number of entries matters and not their locks. n must not be
// negative, since the cast would turn it into a huge size.
std::vector<ListItem> Entries(int n) {
  std::vector<ListItem> e(static_cast<std::size_t>(n));
  return e;
}

// Steps the scene frame by frame and checks that no list opens until the full set of 40 tiles
// exists, then compares each tile with the store entry and the picture pair of the same index.
TEST(ShellCatalogue, TilesComeABatchAFrameThenTheRememberedListOpens) {
  CatalogueScene s;
  s.Store({{Free(), Video(), Sold(700), Free(), Sold(900, TypeOfCurrency::Cristals)}, {Free(), Free(), Free()}});
  s.TilePictures(0, 5);
  s.Catalogue({CatalogueScene::Names("Pictures/Hard", 5), CatalogueScene::Names("Pictures/Easy", 3)});

  // The first frame makes its own batch and the one at its end; then one batch per frame.
  s.Step();
  EXPECT_EQ(s.generator->currentItemCnt, 4);
  // The count starts at 4 and grows by 2 a frame: frame 2 gives 6, frame 19 gives 2 x 19 + 2 = 40.
  // Even at 40 the tiles are not yet ready, because the generator reports that one frame later, in
  // the step after this loop.
  for (int frame = 2; frame <= 19; ++frame) {
    s.Step();
    ASSERT_EQ(s.generator->currentItemCnt, 2 * frame + 2) << "frame " << frame;
    ASSERT_FALSE(s.generator->TilesReady());
    ASSERT_EQ(s.shell.OpenPanels(), "") << "no list opens before every tile exists";
  }
  s.Step();
  EXPECT_EQ(s.generator->currentItemCnt, 40);
  EXPECT_EQ(s.generator->levelItems.size(), 40u);
  EXPECT_TRUE(s.generator->TilesReady());
  // First launch: the hard list.
  EXPECT_EQ(s.shell.OpenPanels(), "HardGrid");
  EXPECT_EQ(s.generator->CurrentCategory(), 0);
  // Opening the list on a first launch must not write the key, as its absence is what marks a
  // first launch.
  EXPECT_FALSE(Prefs::HasKey("MenuState"));

  // The name tells how the tile is unlocked: free and video tiles are "Simple", priced ones are
  // "Shop", each followed by the zero-based tile index.
  const char* names[] = {"LockItemSimple0", "LockItemSimple1", "LockItemShop2", "LockItemSimple3", "LockItemShop4"};
  auto& entries = s.store->lockItems[0].listItems;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const shell::SelectItem& tile = s.generator->levelItems[static_cast<std::size_t>(i)];
    GameObject* go = tile.lockItem->gameObject;
    // All 40 tiles exist whatever the size of the category. The hard list has 5 entries, so tiles
    // 5 to 39 stay hidden and have nothing more to compare.
    ASSERT_EQ(go->ActiveSelf(), i < 5);
    if (i >= 5) continue;
    EXPECT_EQ(go->name, names[i]);
    EXPECT_EQ(tile.settingsItem->folder, "Pictures/Hard");
    EXPECT_EQ(tile.settingsItem->firstSide, "P" + std::to_string(i) + "A");
    EXPECT_EQ(tile.settingsItem->secondSide, "P" + std::to_string(i) + "B");
    EXPECT_EQ(tile.settingsItem->itemCategory, Game::Mode::Hard);
    EXPECT_EQ(tile.lockItem->lockOnStart, entries[i].lockOnStart);
    EXPECT_EQ(tile.lockItem->typeLock, entries[i].typeLock);
    EXPECT_EQ(tile.lockItem->currType, entries[i].typeCurrency);
    EXPECT_EQ(tile.lockItem->useChoice, entries[i].useChoice);
    EXPECT_EQ(tile.lockItem->levelNumber, entries[i].levelNumber);
    // The link runs both ways: the tile copies the lock values of its entry, and the entry points
    // back at the tile that shows it.
    EXPECT_EQ(entries[i].lockItem.Get(), tile.lockItem.Get());
    // The store's set-up gave it its index.
    EXPECT_EQ(tile.lockItem->itemIndex, 1 + i);
    // Tile pictures are matched by position: tile i carries the texture numbered i of category 0.
    auto* picture = go->GetComponent<platform::UISprite>();
    ASSERT_TRUE(picture->GetSprite());
    EXPECT_EQ(picture->GetSprite()->Texture()->name, "C0_" + std::to_string(i));
  }
  // The locked ones show their overlay: a video sign, and the price on the sold ones.
  EXPECT_FALSE(s.generator->levelItems[0].lockItem->localLockUI->ActiveSelf());
  EXPECT_TRUE(s.generator->levelItems[1].lockItem->localLockUI->ActiveSelf());
  EXPECT_TRUE(s.generator->levelItems[2].lockItem->localShopUI->ActiveSelf());
  // Tiles and cells take their sizes from the reference width.
  EXPECT_FLOAT_EQ(s.generator->levelItems[0].lockItem->GetComponent<platform::Widget>()->Width(), 432.0f);
  // The cell is wider than the tile: 540 against 432 leaves 108 between neighbouring tiles in a
  // row.
  EXPECT_FLOAT_EQ(s.resizer->grid->cellWidth, 540.0f);
  EXPECT_FLOAT_EQ(s.resizer->grid->cellHeight, 864.0f);
}

// Switches from a list of five to a list of two. Tiles are reused between categories, so the test
// looks at what is rewritten (tiles 0 and 1), what is merely hidden (tiles 2 to 4) and which store
// entries lose their tile.
TEST(ShellCatalogue, AnotherCategoryHidesTheSurplusTilesWhichKeepTheirValues) {
  CatalogueScene s;
  s.Store({{Free(), Free(), Free(), Sold(500), Free()}, {Video(), Free()}});
  s.Catalogue({CatalogueScene::Names("Pictures/Hard", 5), CatalogueScene::Names("Pictures/Easy", 2)}, 6, 3);
  s.Step(3);
  ASSERT_TRUE(s.generator->TilesReady());
  // Captured from here on, so the messages come from opening the easy list and not from the first
  // fill.
  platform::LogCapture log;

  s.shell.game->OpenEasyMenu();
  EXPECT_EQ(s.generator->CurrentCategory(), 1);
  const auto& tiles = s.generator->levelItems;
  EXPECT_EQ(tiles[0].lockItem->gameObject->name, "LockItemSimple0");
  // Tile 0 was free in the hard list and is a video tile in the easy one. Its name is the same for
  // both, so the lock flag is what proves that the lock data was rewritten.
  EXPECT_TRUE(tiles[0].lockItem->lockOnStart);
  EXPECT_EQ(tiles[1].settingsItem->folder, "Pictures/Easy");
  for (std::size_t i = 2; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(tiles[i].lockItem->gameObject->ActiveSelf());
    // The hard list filled tiles 0 to 4, so later tiles have no earlier values to keep.
    if (i >= 5) continue;
    EXPECT_EQ(tiles[i].settingsItem->folder, "Pictures/Hard");
    EXPECT_EQ(tiles[i].settingsItem->firstSide, "P" + std::to_string(i) + "A");
  }
  // The name is kept too: hard entry 3 was a sold one, and the hidden tile still says so.
  EXPECT_EQ(tiles[3].lockItem->gameObject->name, "LockItemShop3");
  // The hard entries no longer point at tiles that show easy pictures.
  for (const ListItem& e : s.store->lockItems[0].listItems) EXPECT_FALSE(e.lockItem);
  // No tile pictures for the category: the tiles show plain, and the log says why.
  EXPECT_FALSE(tiles[0].lockItem->GetComponent<platform::UISprite>()->GetSprite());
  EXPECT_TRUE(log.Contains("SelectTextures1"));
}

// Grows the set of tiles twice, first with a remembered menu state and then without one, because
// growing reopens a list and the remembered state decides which.
TEST(ShellCatalogue, ALargerCategoryAddsTheMissingTilesAtOnceAndReopensTheList) {
  CatalogueScene s;
  s.Store({Entries(40), Entries(43)});
  s.Catalogue({CatalogueScene::Names("Pictures/Hard", 40), CatalogueScene::Names("Pictures/Easy", 43)});
  // Forty tiles take 20 frames at the default batch size, as the first test counts out.
  s.Step(20);
  ASSERT_TRUE(s.generator->TilesReady());
  ASSERT_EQ(s.generator->currentItemCnt, 40);

  // Back from the symmetry mode on the easy list: the remembered list opens once more.
  Prefs::SetInt("MenuState", 6);
  Prefs::SetInt("MenuMode", 1);
  // No frame is stepped after this call, so the 3 missing tiles, their layout and the reopened
  // list must all be in place when it returns.
  s.generator->UpdateItemsAndShow(1);
  EXPECT_EQ(s.generator->currentItemCnt, 43);
  EXPECT_EQ(s.generator->maxItems, 43);
  // The remembered state is used up by the reopening: 6 becomes 0. The fallback of -1 tells a
  // stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("MenuState", -1), 0);
  EXPECT_EQ(s.shell.OpenPanels(), "EasyGrid");
  // The new tiles are laid out and sized with the others, and show the easy pictures.
  EXPECT_EQ(s.resizer->itemsWidgets.size(), 43u);
  // One tile from the first 40, then the first and the last of the three added ones.
  for (int i : {0, 40, 42}) {
    SCOPED_TRACE(i);
    const auto& tile = s.generator->levelItems[static_cast<std::size_t>(i)];
    EXPECT_TRUE(tile.lockItem->gameObject->ActiveSelf());
    EXPECT_EQ(tile.settingsItem->folder, "Pictures/Easy");
    EXPECT_FLOAT_EQ(tile.lockItem->GetComponent<platform::Widget>()->Width(), 432.0f);
  }

  // On first launch the shell reopens the hard list instead; the tiles then show hard pictures,
  // never easy pictures under the hard tab.
  Prefs::DeleteKey("MenuState");
  // The catalogue still names 40 hard pictures. Growing to 45 therefore shows that the store's
  // entries alone can call for more tiles.
  s.store->lockItems[0].listItems = Entries(45);
  s.generator->UpdateItemsAndShow(0);
  EXPECT_EQ(s.generator->currentItemCnt, 45);
  EXPECT_EQ(s.shell.OpenPanels(), "HardGrid");
  s.store->lockItems[1].listItems = Entries(50);
  // The easy list now needs 50 tiles and 45 exist, so opening it adds tiles and triggers the
  // reopening. With no remembered state that leads back to the hard list, and the category and the
  // tile contents must follow it.
  s.shell.game->OpenEasyMenu();
  EXPECT_EQ(s.shell.OpenPanels(), "HardGrid");
  EXPECT_EQ(s.generator->CurrentCategory(), 0);
  EXPECT_EQ(s.generator->levelItems[0].settingsItem->folder, "Pictures/Hard");
  // Tile 46 exists because of the growth for the easy list, but the hard list ends at tile 44, so
  // it must be hidden.
  EXPECT_FALSE(s.generator->levelItems[46].lockItem->gameObject->ActiveSelf());
}

// Follows a press from the tile's button to the board. A locked tile is noted as the item to be
// sold and leaves the menu as it is; once bought, the same press plays the pair.
TEST(ShellCatalogue, AFreeTilePlaysItsPairAndALockedOneSellsFirst) {
  CatalogueScene s;
  s.Picture("Pictures/Hard/P0A", {255, 0, 0, 255});
  s.Picture("Pictures/Hard/P0B", {0, 0, 255, 255});
  s.Picture("Pictures/Hard/P1A", {0, 255, 0, 255});
  s.Picture("Pictures/Hard/P1B", {255, 255, 0, 255});
  s.Store({{Free(), Sold(300)}}, 500);
  s.Catalogue({CatalogueScene::Names("Pictures/Hard", 2)}, 2, 2);
  s.Step(2);
  // A grey unlike the other colours here, so that the board colour checked below can be traced to
  // this field.
  s.shell.game->grey = platform::Color(0.9f, 0.9f, 0.9f);
  // Runs the button's action directly, without going through touch input.
  auto tap = [&](int i) {
    s.generator->levelItems[static_cast<std::size_t>(i)].lockItem->GetComponent<shell::ItemButton>()->Run();
  };

  tap(1);
  EXPECT_EQ(s.shell.game->menuState, State::Main) << "a locked pair does not play";
  // The key holds the one-based item index, so tile 1 is stored as 2. The purchase below uses the
  // same number in "lockitem_2".
  EXPECT_EQ(Prefs::GetInt(LockItem::kCurrentLockItemKey, -1), 2);
  EXPECT_EQ(s.store->currentLockItem.Get(), s.generator->levelItems[1].lockItem.Get());

  tap(0);
  EXPECT_EQ(s.shell.game->menuState, State::Game);
  // The sides are crossed: the first picture of a pair goes on board side 1 and the second on side
  // 0.
  EXPECT_EQ(s.BoardPicture(1), "P0A");
  EXPECT_EQ(s.BoardPicture(0), "P0B");
  EXPECT_EQ(s.BoardColor(1), platform::Color(0.9f, 0.9f, 0.9f));
  EXPECT_EQ(s.shell.calls->counter.back(), shell::TimeCounterType::AllModes);

  // Bought with coins, it plays.
  s.shell.game->ShowMain(true);
  s.generator->levelItems[1].lockItem->Buy();
  // The store opened with 500 coins and the price is 300, which leaves 200.
  EXPECT_EQ(s.store->coins, 200);
  EXPECT_EQ(Prefs::GetInt("lockitem_2", 0), 1);
  tap(1);
  EXPECT_EQ(s.shell.game->menuState, State::Game);
  EXPECT_EQ(s.BoardPicture(1), "P1A");
  EXPECT_EQ(s.BoardPicture(0), "P1B");
}

// With neither a store nor a tile template there is nothing to build, yet the generator must still
// report that it is ready. The lists wait for that report, so without it the menu would stay
// empty.
TEST(ShellCatalogue, WithoutTileTemplateOrStoreTheListsStillOpen) {
  CatalogueScene s;
  platform::LogCapture log;
  auto* generator = s.Catalogue({});
  // Cleared before the first step, since tile making begins with the frames.
  generator->tileTemplate = nullptr;
  s.Step(2);
  EXPECT_TRUE(generator->TilesReady());
  EXPECT_EQ(generator->currentItemCnt, 0);
  EXPECT_EQ(s.shell.OpenPanels(), "HardGrid");
  EXPECT_TRUE(log.Contains("no currency store"));
  EXPECT_TRUE(log.Contains("no tile template"));
}

// Uses a width of 333 so that each multiplier gives a fraction, which shows where sizes are cut to
// whole numbers and where they are not.
TEST(ShellGridResizer, SizesFollowTheReferenceWidth) {
  CatalogueScene s;
  auto* reference = CatalogueScene::AddWidgetTo<platform::Widget>("Reference", s.shell.ui);
  reference->SetSize({333.0f, 100.0f});
  GameObject* gridObject = GameObject::Create("Grid", s.shell.ui);
  // Kept inactive while it is wired, because activating it is what starts the layout and every
  // field has to be set by then.
  gridObject->SetActive(false);
  auto* grid = gridObject->AddComponent<platform::UIGrid>();
  auto* resizer = gridObject->AddComponent<shell::GridResizer>();
  resizer->grid = grid;
  resizer->widget = reference;
  resizer->SizeMultiplier = 0.3f;
  resizer->WidthMultiplier = 0.5f;
  resizer->HeightMultiplier = 0.75f;
  resizer->coliderSizeMultiplier = 0.5f;
  resizer->coliders = true;
  resizer->disableInactive = true;
  auto* picture = CatalogueScene::AddWidgetTo<platform::UISprite>("Picture", &gridObject->transform);
  picture->SetSize({200.0f, 400.0f});
  auto* hidden = CatalogueScene::AddWidgetTo<platform::UISprite>("Hidden", &gridObject->transform);
  hidden->gameObject->SetActive(false);
  auto* tile = CatalogueScene::AddWidgetTo<platform::UISprite>("Tile", &gridObject->transform);
  tile->SetSize({100.0f, 50.0f});
  // The two lists are sized alike in width but differ in their touch areas, so one widget is put
  // in each.
  resizer->items = {picture, hidden};
  resizer->itemsWidgets = {tile};
  gridObject->SetActive(true);
  s.Step();

  // 333 x 0.3 = 99.9, truncated; the height keeps the picture's shape.
  EXPECT_FLOAT_EQ(picture->Width(), 99.0f);
  // The picture began as 200 x 400, so a width of 99 gives a height of 198.
  EXPECT_FLOAT_EQ(picture->Height(), 198.0f);
  // For a picture in items both touch sides come from the width: 99 x 0.5 = 49.5. Half of its
  // height would have been 99.
  EXPECT_FLOAT_EQ(picture->touchSize.x, 49.5f);
  EXPECT_FLOAT_EQ(picture->touchSize.y, 49.5f);
  EXPECT_FLOAT_EQ(tile->Width(), 99.0f);
  EXPECT_FLOAT_EQ(tile->touchSize.x, 49.5f);
  // For a widget in itemsWidgets each side is scaled by itself. A 100 x 50 tile becomes 99 x 49.5,
  // and half of that height is 24.75, so the height is not cut to a whole number.
  EXPECT_FLOAT_EQ(tile->touchSize.y, 24.75f);
  // 333 x 0.5 = 166.5 and 333 x 0.75 = 249.75, both cut down to whole numbers.
  EXPECT_FLOAT_EQ(grid->cellWidth, 166.0f);
  EXPECT_FLOAT_EQ(grid->cellHeight, 249.0f);
  // The inactive picture left the grid on the first frame.
  EXPECT_NE(hidden->transform->Parent(), &gridObject->transform);
  EXPECT_EQ(picture->transform->Parent(), &gridObject->transform);

  // Shown again on a wider screen, the grid lays itself out anew.
  gridObject->SetActive(false);
  reference->SetSize({1000.0f, 100.0f});
  // The sizes are checked without a step in between, so the new layout has to happen during
  // activation: 1000 x 0.3 = 300 and 1000 x 0.5 = 500.
  gridObject->SetActive(true);
  EXPECT_FLOAT_EQ(picture->Width(), 300.0f);
  EXPECT_FLOAT_EQ(grid->cellWidth, 500.0f);
}

// Loads a catalogue with good and bad entries mixed. A bad category is left out, while a bad pair
// stays as an empty one, so the pairs after it keep the positions by which tiles and lock entries
// are matched.
TEST(ShellCatalogue, PictureNamesLoadAndABadEntryKeepsItsPlace) {
  CatalogueScene s;
  s.WriteText("Data/catalogue.json", R"({"version": 1, "make": {"folder": "Color"}, "categories": [
      {"index": 1, "name": "Easy", "folder": "Pictures/Easy", "pairs": [{"firstSide": "E_1", "secondSide": "E_2"}]},
      "not a category",
      {"index": 0, "name": "Hard", "folder": "Pictures/Hard",
       "pairs": [{"id": "A", "firstSide": "A_1", "secondSide": "A_2"}, 7, {"firstSide": "C_1"}]},
      {"index": 90000, "folder": "Pictures/Huge", "pairs": []}]})");
  platform::LogCapture log;
  shell::SelectItemsSettings settings;
  ASSERT_TRUE(settings.Load());
  // Placed by index, whatever the order in the file.
  ASSERT_EQ(settings.selectItems.size(), 2u);
  const auto& hard = settings.selectItems[0];
  // The name of a loaded category is its folder, not the "name" written in the data.
  EXPECT_EQ(hard.name, "Pictures/Hard");
  ASSERT_EQ(hard.settingsList.size(), 3u);
  EXPECT_EQ(hard.settingsList[0].firstSide, "A_1");
  EXPECT_EQ(hard.settingsList[0].secondSide, "A_2");
  // The number 7 stands where a pair should be. It becomes a pair with empty names, and C_1 stays
  // third.
  EXPECT_EQ(hard.settingsList[1].firstSide, "");
  EXPECT_EQ(hard.settingsList[2].firstSide, "C_1");
  EXPECT_EQ(hard.settingsList[2].secondSide, "");
  EXPECT_EQ(settings.selectItems[1].name, "Pictures/Easy");
  EXPECT_EQ(settings.selectItems[1].settingsList[0].secondSide, "E_2");
  // The paths in the log count positions in the data, not category indexes: the hard category has
  // index 0 but is third in the array, hence categories[2].
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "categories[2].pairs[1]"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "categories[1]"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "categories[2].pairs[2].secondSide"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "categories[3].index"));

  s.WriteText("Data/catalogue.json", "{\"version\": 1, \"categories\": {}}");
  // The same settings object is loaded again, so this also shows that a failed load drops the
  // categories read before.
  EXPECT_FALSE(settings.Load());
  EXPECT_TRUE(settings.selectItems.empty());
  std::filesystem::remove(s.assets / "Data/catalogue.json");
  // Without this the next load could be answered from the cache although the data is gone.
  platform::Resources::ClearCache();
  EXPECT_FALSE(settings.Load());
  EXPECT_TRUE(log.Contains("no data file \"Data/catalogue\""));
}

// The shipped catalogue: every picture it names is there, and so is a tile picture per pair.
TEST(ShellCatalogue, TheShippedCatalogueNamesPicturesThatExist) {
  platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  platform::Engine engine;
  // The component type has to be registered before the tile picture objects are loaded, as they
  // are expected to carry it.
  shell::SelectSpritesHelper::Register();
  platform::LogCapture log;
  shell::SelectItemsSettings settings;
  ASSERT_TRUE(settings.Load());
  ASSERT_GE(settings.selectItems.size(), 2u);
  // The catalogue may hold more categories; the first two, which the hard and easy lists use, are
  // the ones checked.
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const auto& category = settings.selectItems[c];
    EXPECT_GE(category.settingsList.size(), 40u);
    for (const auto& pair : category.settingsList) {
      EXPECT_TRUE(platform::Resources::Exists<platform::Texture2D>(category.name + "/" + pair.firstSide)) << pair.firstSide;
      EXPECT_TRUE(platform::Resources::Exists<platform::Texture2D>(category.name + "/" + pair.secondSide)) << pair.secondSide;
    }
    GameObject* tiles = platform::Resources::Load<GameObject>("SelectTextures" + std::to_string(c));
    // A missing object gives a null helper here, so the test stops at the assertion below instead
    // of following a null pointer.
    auto* helper = tiles ? tiles->GetComponent<shell::SelectSpritesHelper>() : nullptr;
    ASSERT_TRUE(helper);
    // Pictures are matched to pairs by position, so the counts must be equal and no slot may be
    // empty.
    EXPECT_EQ(helper->itemsSprites.size(), category.settingsList.size());
    for (const auto& sprite : helper->itemsSprites) EXPECT_TRUE(sprite);
  }
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "catalogue"));
}

// ---- chooser roles ----

struct ColorsByNumbersSpy : shell::IColorsByNumbers, shell::IColorsByNumbersHints {
  platform::Color color;
  // Stays at -1 until SetCurrent is called.
  int number = -1;
  bool hintActive = false;
  // Collects every UseHint call, which shows both how often a hint was spent and on which number.
  std::vector<int> hints;
  void SetCurrent(platform::Color c, int n) override {
    color = c;
    number = n;
  }
  bool HintActive() const override { return hintActive; }
  void UseHint(int n) override { hints.push_back(n); }
};

// Uses one chooser in three roles. Its indexColor of 3 serves in turn as the mask number, the
// saved picture index and the palette number.
TEST(ShellItem, MaskIndexAndPaletteChoosers) {
  CatalogueScene s;
  auto* item = GameObject::Create("Chooser", s.shell.ui)->AddComponent<Item>();
  auto* picture = item->gameObject->AddComponent<platform::UISprite>();
  picture->SetColor(platform::Color(0.2f, 0.4f, 0.6f));
  item->indexColor = 3;

  // A mask chooser puts its whole set on the board; half a set changes nothing.
  item->mask = std::make_shared<platform::Texture2D>(2, 2);
  item->mask2 = std::make_shared<platform::Texture2D>(2, 2);
  // The shadow is still null here, so the set is incomplete and the mask number must not be
  // stored.
  item->SetMask();
  EXPECT_FALSE(Prefs::HasKey("MaskNumber"));
  item->shadow = std::make_shared<platform::Texture2D>(2, 2);
  item->SetMask();
  EXPECT_EQ(Prefs::GetInt("MaskNumber"), 3);
  auto* seg = board::Segmenting::I.Get();
  EXPECT_EQ(seg->mat1->GetTexture("_MainTex"), item->mask);
  EXPECT_EQ(seg->mat3->GetTexture("_MainTex"), item->mask2);
  EXPECT_EQ(seg->mat5->GetTexture("_MainTex"), item->shadow);
  // The shell finds the default mask on its first chooser.
  EXPECT_EQ(item->Masks().shadow, item->shadow);

  item->SaveIndex();
  EXPECT_EQ(Prefs::GetInt("ColorsByNumbersIndex"), 3);
  EXPECT_EQ(s.shell.calls->interstitials, 1);

  ColorsByNumbersSpy spy;
  // The two interfaces are looked up separately, so the spy is registered once for each.
  shell::IColorsByNumbers::current.Set(&spy);
  shell::IColorsByNumbersHints::current.Set(&spy);
  item->SetColor();
  EXPECT_EQ(spy.color, platform::Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(spy.number, 3);
  EXPECT_TRUE(spy.hints.empty());
  spy.hintActive = true;
  item->SetColor();
  EXPECT_EQ(spy.hints, std::vector<int>{3});
  // The spy is a local object and these registrations outlive the test, so both must be cleared
  // before it goes. The checks above are EXPECTs, which do not return early and skip this.
  shell::IColorsByNumbers::current.Clear();
  shell::IColorsByNumbersHints::current.Clear();
}

// Lighting one chooser must put out the others in its own group and leave the remaining groups
// alone. The groups are the lists kept by the shell, so each chooser is added to one of them as
// well as given its side and flag.
TEST(ShellItem, UpdateLightMovesTheHighlightWithinItsGroup) {
  CatalogueScene s;
  Game& game = *s.shell.game;
  // Each chooser: child 0 the chooser highlight, child 1 the palette selection frame.
  auto chooser = [&](const char* name, Game::ObjectList& group, int side, int flag) {
    GameObject* go = GameObject::Create(name, s.shell.ui);
    GameObject* light = GameObject::Create("Light", &go->transform);
    GameObject* frame = GameObject::Create("Frame", &go->transform);
    auto* item = go->AddComponent<Item>();
    item->side = side;
    item->flag = flag;
    item->lght = {light};
    (void)frame;
    group.push_back(go);
    return item;
  };
  Item* front = chooser("Front", game.selectColorBtns, 1, 0);
  Item* front2 = chooser("Front2", game.selectColorBtns, 1, 0);
  Item* back = chooser("Back", game.selectColorBtns1, 0, 0);
  // The flag of 1 makes this a palette button; the three choosers above have 0.
  Item* pick = chooser("Pick", game.pickers, 1, 1);
  auto lit = [](Item* i, int child) { return i->transform->GetChild(child)->gameObject->ActiveSelf(); };

  // Every highlight starts lit because objects are created active, so the checks look for those
  // that have gone out.
  front->UpdateLight();
  front2->UpdateLight();
  EXPECT_FALSE(lit(front, 0));
  EXPECT_TRUE(lit(front2, 0));
  EXPECT_TRUE(lit(back, 0)) << "the other side's group keeps its highlight";
  back->UpdateLight();
  EXPECT_TRUE(lit(front2, 0));
  pick->UpdateLight();
  EXPECT_FALSE(lit(pick, 1)) << "a palette button hides the palette's selection frames";
  EXPECT_TRUE(lit(pick, 0));
  EXPECT_TRUE(lit(front2, 0));
}

// Runs the tile's start-up with different stored progress. A prize key marks the picture as
// finished and takes precedence; otherwise a stored percentage shows the label, and with neither
// the tile is left as it was.
TEST(ShellItem, ColoursByNumbersTileShowsItsProgress) {
  struct Case {
    const char* name;
    bool prize;
    int percent;  // -1: no key
    platform::Color picture;
    bool markSet, percentShown;
  } cases[] = {
      {"untouched", false, -1, platform::Color(0.3f, 0.3f, 0.3f), false, false},
      {"started", false, 42, platform::Color(0.5f, 0.5f, 0.5f, 1.0f), false, true},
      {"finished", true, -1, platform::Color::White(), true, false},
      {"finished wins over percent", true, 80, platform::Color::White(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueScene s;
    // Both keys end in the tile's indexColor, which is 5 here.
    if (c.prize) Prefs::SetInt("ColorsByNumbersPrize5", 1);
    if (c.percent >= 0) Prefs::SetInt("ColorsByNumbersProcent5", c.percent);
    GameObject* go = GameObject::Create("Picture5", s.shell.ui);
    // Inactive until the fields are set, since the tile reads its progress once it is activated.
    go->SetActive(false);
    auto* picture = CatalogueScene::AddWidgetTo<platform::UISprite>("Picture", &go->transform);
    picture->SetColor(platform::Color(0.3f, 0.3f, 0.3f));
    // Unlike the percent object and its label, the picture and the mark are not assigned to fields
    // of the item, so it has to find them itself.
    auto* mark = CatalogueScene::AddWidgetTo<platform::UISprite>("Mark", &go->transform);
    GameObject* percent = GameObject::Create("Percent", &go->transform);
    percent->SetActive(false);
    auto* label = percent->AddComponent<platform::UILabel>();
    auto* item = go->AddComponent<Item>();
    item->colorsByNumbersItem = true;
    item->indexColor = 5;
    item->successSprite = platform::Sprite::Create(std::make_shared<platform::Texture2D>(2, 2));
    item->procentObj = percent;
    item->procentLable = label;
    go->SetActive(true);
    s.Step();
    EXPECT_EQ(picture->GetColor(), c.picture);
    EXPECT_EQ(mark->GetSprite() == item->successSprite, c.markSet);
    EXPECT_EQ(percent->ActiveSelf(), c.percentShown);
    if (c.percentShown) {
      EXPECT_EQ(item->procent, c.percent);
      // A literal suits the one case that shows a percentage; another such case would need its own
      // expected text.
      EXPECT_EQ(label->Text(), "42%");
    }
  }
}

}  // namespace
}  // namespace shelltest
