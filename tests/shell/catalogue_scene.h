/*
 * Builds a catalogue grid and a make list on a running shell, over a content folder that each test
 * fills itself. A test writes its pictures first, creates the currency store if it needs locks or
 * coins, then builds the grid or list and steps frames. The builders share one pattern: components
 * are added to an inactive object, wired together, and only then activated, so they wake with all
 * their settings in place. Results can be read back from the materials of the board.
 */
#pragma once
// The catalogue and the own designs on a real shell and board: a real preference file and a
// content folder of small generated pictures in a temporary folder, the currency store with a
// lock catalogue the test writes, and the picture grid and make list built as the scene does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/achievement_progress.h"
#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "scenes/store_dialogs.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/ui/ui_label.h"
#include "platform/resources/image_codec.h"
#include "platform/store/data_folder.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_texture.h"
#include "shell/grid_resizer.h"
#include "shell/item.h"
#include "shell/item_button.h"
#include "shell/make_generator.h"
#include "shell/select_generator.h"
#include "shell/select_items_settings.h"
#include "shell_scene.h"
#include "support/temp_dir.h"
#include "catalogue_files.h"

namespace shelltest {

using economy::ListItem;
using economy::ListOfList;
using economy::LockItem;
using economy::RewardedVideoController;
using economy::TypeOfCurrency;
using economy::TypeOfLock;

class CatalogueScene {
 public:
  // The preference file and the shell already exist when this body runs; only then is the resource
  // root moved to the test's folder.
  explicit CatalogueScene(Game::MenuState state = Game::MenuState::Main) : shell(true, state) {
    assets = files.dir.Path() / "assets";
    // The content is the test's own; the engine's shaders are resources beside it.
    std::filesystem::create_directories(assets);
    // Copies the files directly inside Shaders and creates the target folder; without a recursive
    // option, subfolders are not copied.
    std::filesystem::copy(std::filesystem::path(PAILLETTE_ASSETS_DIR) / "Shaders", assets / "Shaders");
    platform::Resources::SetRoot(assets.string());
  }
  // Runs before the members are destroyed, so the shell is still alive while the achievement
  // recorder is dropped and the root goes back. Both are global and would otherwise carry over
  // into the next test.
  ~CatalogueScene() {
    economy::IAchievementProgress::current.Clear();
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  }

  // A w x h picture of one colour under the content folder ("Pictures/Hard/P0A").
  void Picture(const std::string& path, platform::Color32 color, int w = 8, int h = 8) {
    std::vector<platform::Color32> pixels(static_cast<std::size_t>(w * h), color);
    Write(path + ".png", platform::ImageCodec::EncodePng(w, h, pixels));
  }
  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path file = assets / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // cache is cleared.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // Lets a test overwrite a picture halfway through: the next load reads the new file and not a
    // cached copy.
    platform::Resources::ClearCache();
  }
  void WriteText(const std::string& relative, const std::string& text) {
    Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // The tile pictures of a category: "SelectTextures" + category naming Tiles/C<category>_<i>.
  void TilePictures(int category, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
      std::string path = "Tiles/C" + std::to_string(category) + "_" + std::to_string(i);
      // Red is 10 * i, so tile 3 has red 30. From tile 26 on the cast wraps: 260 becomes 4.
      Picture(path, {static_cast<std::uint8_t>(10 * i), 100, 200, 255}, 9, 16);
      // The comma goes before every name but the first. Category 1 with two tiles lists Tiles/C1_0
      // and Tiles/C1_1, without the extension that Picture adds to the file.
      list += (i ? ", \"" : "\"") + path + "\"";
    }
    WriteText("SelectTextures" + std::to_string(category) + ".prefab.json",
              "{\"version\": 1, \"root\": {\"components\": [{\"type\": \"SelectSpritesHelper\", \"itemsSprites\": [" +
                  list + "]}]}}");
  }

  RewardedVideoController* Store(std::vector<std::vector<ListItem>> categories, int coins = 0) {
    // Written before the store wakes, and written even for 0, so a balance saved earlier in the
    // test is replaced.
    platform::Prefs::SetInt(RewardedVideoController::kCoinsKey, coins);
    GameObject* go = GameObject::Create("RewardedVideoController");
    go->SetActive(false);
    store = go->AddComponent<RewardedVideoController>();
    int c = 0;
    for (auto& entries : categories) {
      ListOfList list;
      // The first category is Hard and every later one is Easy, so a third category would repeat
      // the second one's name.
      list.name = c == 0 ? "Hard" : "Easy";
      list.startingIndex = 1;
      list.listItems = std::move(entries);
      store->lockItems.push_back(std::move(list));
      ++c;
    }
    go->SetActive(true);
    return store;
  }

  // The picture grid as the scene builds it, with the picture names of settings.
  shell::SelectGenerator* Catalogue(std::vector<shell::SelectItemSettings> settings, int maxItems = 40,
                                    int itemsPerFrame = 2) {
    // The resizer gets this widget as its reference size. The grid is its sibling under the UI,
    // not its child.
    auto* reference = AddWidgetTo<platform::Widget>("Viewport", shell.ui);
    reference->SetSize({1080.0f, 1500.0f});
    GameObject* gridObject = GameObject::Create("Grid", shell.ui);
    auto* grid = gridObject->AddComponent<platform::UIGrid>();
    grid->maxPerLine = 2;
    resizer = gridObject->AddComponent<shell::GridResizer>();
    resizer->grid = grid;
    resizer->widget = reference;
    resizer->SizeMultiplier = 0.4f;
    resizer->WidthMultiplier = 0.5f;
    resizer->HeightMultiplier = 0.8f;

    GameObject* go = GameObject::Create("Catalogue");
    // The generator must not wake before its template, grid, names and limits are set below.
    go->SetActive(false);
    auto* names = go->AddComponent<shell::SelectItemsSettings>();
    names->selectItems = std::move(settings);
    generator = go->AddComponent<shell::SelectGenerator>();
    generator->tileTemplate = TileTemplate();
    generator->gridScript = resizer;
    generator->itemsSettings = names;
    generator->maxItems = maxItems;
    generator->itemsPerFrame = itemsPerFrame;
    go->SetActive(true);
    return generator;
  }

  // Builds the pattern for one picture tile. The lock overlay gets the same 400 x 700 size as the
  // picture so that it covers it, and the template is left inactive.
  static GameObject* TileTemplate() {
    GameObject* tile = GameObject::CreateTemplate("PictureTile");
    auto* picture = tile->AddComponent<platform::UISprite>();
    picture->SetSize({400.0f, 700.0f});
    picture->raycastTarget = true;
    tile->AddComponent<platform::UIButton>();
    tile->AddComponent<shell::Item>();
    tile->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetTextures;
    scenes::AddTileLock(tile, {400.0f, 700.0f});
    tile->SetActive(false);
    return tile;
  }

  // Names for n tiles of a category folder: P<i>A and P<i>B.
  static shell::SelectItemSettings Names(const std::string& folder, int n) {
    // The names must match the files a test writes: Names("Hard", 2) lists P0A with P0B and P1A
    // with P1B, where the first belongs to Pictures/Hard/P0A. With n = 0 the category has no
    // entries.
    shell::SelectItemSettings s;
    s.name = folder;
    for (int i = 0; i < n; ++i) {
      std::string first = "P", second = "P";
      first += std::to_string(i);
      second += std::to_string(i);
      first += 'A';
      second += 'B';
      s.settingsList.push_back({first, second});
    }
    return s;
  }

  // The make list under the make panel, as the scene builds it.
  shell::MakeGenerator* MakeList() {
    auto* reference = AddWidgetTo<platform::Widget>("MakeViewport", shell.ui);
    reference->SetSize({1080.0f, 1500.0f});
    // Catalogue also names its grid object Grid, so after both builders have run a search by that
    // name is ambiguous.
    GameObject* gridObject = GameObject::Create("Grid", shell.ui);
    gridObject->AddComponent<platform::UIGrid>()->maxPerLine = 3;
    auto* r = gridObject->AddComponent<shell::GridResizer>();
    r->grid = gridObject->GetComponent<platform::UIGrid>();
    r->widget = reference;
    r->SizeMultiplier = 0.3f;
    r->WidthMultiplier = 0.32f;
    r->HeightMultiplier = 0.5f;

    GameObject* tile = GameObject::CreateTemplate("DesignTile");
    tile->AddComponent<platform::UISprite>()->SetSize({300.0f, 500.0f});
    tile->AddComponent<platform::UIButton>();
    auto* item = tile->AddComponent<shell::Item>();
    // The two side pictures are children of the tile, and the item refers to them directly.
    item->side1 = AddWidgetTo<platform::UITexture>("Side1", &tile->transform);
    item->side2 = AddWidgetTo<platform::UITexture>("Side2", &tile->transform);
    tile->SetActive(false);

    GameObject* go = GameObject::Create("MakeGenerator");
    // Inactive until the template, the grid and its resizer are assigned, as in Catalogue.
    go->SetActive(false);
    maker = go->AddComponent<shell::MakeGenerator>();
    maker->tileTemplate = tile;
    maker->makeGrid = gridObject;
    maker->makeGridResizer = r;
    go->SetActive(true);
    return maker;
  }

  template <class T>
  static T* AddWidgetTo(const char* name, platform::Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<T>();
  }

  // The frame length is fixed, so 60 steps are one second of game time however long they really
  // take.
  void Step(int frames = 1) { shell.engine.StepFrames(frames, 1.0f / 60.0f); }

  // The picture on board side 1 / side 0, by name ("" when plain).
  std::string BoardPicture(int side) const {
    // Needs a live board. Side 1 reads mat1 and any other value reads mat3, as in BoardColor.
    auto* seg = board::Segmenting::I.Get();
    auto tex = (side == 1 ? seg->mat1 : seg->mat3)->GetTexture("_SecondTex");
    return tex ? tex->name : "";
  }
  platform::Color BoardColor(int side) const {
    auto* seg = board::Segmenting::I.Get();
    return (side == 1 ? seg->mat1 : seg->mat3)->GetColor("_Color");
  }

  // Being first also makes it the last to be destroyed: the shell is gone before the preference
  // file is closed and the folder object is released.
  GameFiles files;  // first: the shell reads the preference file on its first frame
  ShellScene shell;
  std::filesystem::path assets;
  // These four point at what the builders made last and are null until the matching builder has
  // run. The scene holds the components, so they are not deleted here.
  RewardedVideoController* store = nullptr;
  shell::SelectGenerator* generator = nullptr;
  shell::GridResizer* resizer = nullptr;
  shell::MakeGenerator* maker = nullptr;
};

}  // namespace shelltest
