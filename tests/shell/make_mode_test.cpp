// Make mode on a real shell and board: the chooser buttons, saving a design (its record, the
// counter, the screenshot of the board without the interface, playing it), the make list with
// its previews, playing and selling designs.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue_scene.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/store/data_folder.h"

namespace shelltest {
namespace {

using platform::Color;
using platform::Prefs;
using shell::Item;
using State = Game::MenuState;

const std::vector<Color> kColors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1},
                                    {1, 0, 1}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0.1f, 0.1f, 0.1f}};
const std::vector<Color> kPreviewColors = {{0.9f, 0, 0}, {0, 0.9f, 0}, {0, 0, 0.9f}, {0.9f, 0.9f, 0},
                                           {0, 0.9f, 0.9f}, {0.9f, 0, 0.9f}, {0.4f, 0.4f, 0.4f}, {0.2f, 0.2f, 0.2f}};

// The shell of the design-making screen (or of the lists screen), its two screens and a design
// texture "Color/3" and the "default" preview texture in the content folder.
class MakeScene : public CatalogueScene {
 public:
  explicit MakeScene(State state = State::Make) : CatalogueScene(state) {
    Game& g = *shell.game;
    g.colors = kColors;
    g.colors2 = kPreviewColors;
    g.grey = Color(0.8f, 0.8f, 0.8f);
    g.presetName = "Design";
    g.uiCam = shell.ui->gameObject;
    g.makeMenuObjs = {GameObject::Create("MakeScreen", shell.ui)};
    // Interface outside the design-making screen: a green strip down the left of the screen.
    auto* strip = GameObject::Create("Strip", shell.ui)->AddComponent<platform::UISprite>();
    strip->SetSize({400.0f, 1900.0f});
    strip->transform->SetLocalPosition({-300.0f, 0.0f, 0.0f});
    strip->SetColor(Color(0, 1, 0));
    Picture("Color/3", {255, 255, 255, 255});
    Picture("default", {200, 200, 200, 255});
  }
  ~MakeScene() {
    renderer.reset();
    display.reset();
  }

  // A headless screen the frames are drawn to, as the game has.
  bool OpenScreen(int w = 90, int h = 160) {
    platform::DisplaySettings settings;
    settings.headless = true;
    settings.width = w;
    settings.height = h;
    display = platform::Display::Create(settings);
    if (!display) return false;
    renderer = std::make_unique<platform::RenderSystem>(display.get());
    renderer->Attach(shell.engine);
    return true;
  }

  Item* Chooser(int side, int colorIndex, const std::string& texture) {
    auto* item = GameObject::Create("Chooser", shell.ui)->AddComponent<Item>();
    item->side = side;
    item->indexColor = colorIndex;
    item->folder = "Color";
    item->firstSide = texture;
    return item;
  }

  std::string Record(int index) const { return Prefs::GetString("Design" + std::to_string(index), "absent"); }

  std::unique_ptr<platform::Display> display;
  std::unique_ptr<platform::RenderSystem> renderer;
};

// Average colour of a block of a decoded picture.
Color Average(const platform::Image& image, int x0, int y0, int w, int h) {
  float r = 0, g = 0, b = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const platform::Color32& p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      r += p.r;
      g += p.g;
      b += p.b;
    }
  const float n = static_cast<float>(w * h) * 255.0f;
  return Color(r / n, g / n, b / n);
}

TEST(ShellMake, FirstSaveKeepsTheRecordPicturesTheBoardAndPlaysIt) {
  MakeScene s;
  ASSERT_TRUE(s.OpenScreen()) << "no headless GL context";
  AchievementLog achievements;
  economy::IAchievementProgress::current.Set(&achievements);
  ASSERT_FALSE(Prefs::HasKey("PresetCounter"));
  ASSERT_EQ(s.shell.game->presetCounter, -1);

  // No texture on side 0 in colour 2, texture 3 on side 1 in colour 5.
  s.Chooser(0, 2, "")->SetTexture();
  s.Chooser(1, 5, "3")->SetTexture();
  EXPECT_EQ(s.BoardPicture(0), "");
  EXPECT_EQ(s.BoardColor(0), kColors[2]);
  EXPECT_EQ(s.BoardPicture(1), "3");
  EXPECT_EQ(s.BoardColor(1), kColors[5]);

  s.shell.game->SaveMakedColor();
  EXPECT_EQ(s.Record(0), "-1,3,2,5");
  EXPECT_EQ(Prefs::GetInt("PresetCounter", -9), 0);
  EXPECT_EQ(s.shell.game->presetCounter, 0);
  EXPECT_FALSE(s.shell.ui->gameObject->ActiveSelf()) << "the interface is hidden for the picture";
  EXPECT_FALSE(s.shell.Shown(s.shell.game->makeMenuObjs));
  EXPECT_EQ(achievements.added[economy::TypeAchive::MakeItem], 1);

  s.Step();
  // The picture of design 1: a JPEG, whatever the name says.
  auto bytes = platform::DataFolder::ReadBytes("/Design1.png");
  ASSERT_TRUE(bytes);
  ASSERT_GT(bytes->size(), 3u);
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xD8);
  EXPECT_EQ((*bytes)[2], 0xFF);
  platform::Image shot;
  ASSERT_TRUE(platform::ImageCodec::Decode(*bytes, shot, "screenshot"));
  ASSERT_EQ(shot.width, 90);
  ASSERT_EQ(shot.height, 160);
  // Split at the centre: side 1 (magenta) above, side 0 (blue) below, and no green strip.
  Color top = Average(shot, 50, 110, 30, 30), bottom = Average(shot, 50, 20, 30, 30), left = Average(shot, 5, 60, 20, 40);
  EXPECT_GT(top.r, bottom.r + 0.25f) << "top " << top.r << " bottom " << bottom.r;
  EXPECT_GT(bottom.b, 0.3f);
  EXPECT_LT(left.g, 0.3f) << "the interface is not in the picture";

  // Then the design plays: the interface back, the play screen shown, every sequin down.
  EXPECT_TRUE(s.shell.ui->gameObject->ActiveSelf());
  EXPECT_TRUE(s.shell.Shown(s.shell.game->gameObjs));
  EXPECT_FALSE(s.shell.Shown(s.shell.game->makeMenuObjs));
  const int pieces = static_cast<int>(board::SequinsController::I->objs.size());
  EXPECT_EQ(s.shell.Faces(), std::make_pair(0, pieces));
}

TEST(ShellMake, ANewDesignStartsPlainAndTheNextSaveTakesTheNextKey) {
  MakeScene s;
  Prefs::SetInt("PresetCounter", 4);
  Prefs::SetString("Design4", "3,3,1,1");
  s.shell.game->presetCounter = 4;
  platform::LogCapture log;

  s.Chooser(1, 5, "3")->SetTexture();
  // Start over: both sides plain colour 0, and so is the record.
  s.Chooser(1, 0, "")->OpenMakeMenu();
  EXPECT_EQ(s.BoardPicture(1), "");
  EXPECT_EQ(s.BoardColor(1), kColors[0]);
  EXPECT_EQ(s.BoardColor(0), kColors[0]);
  // A chooser of a texture that is not there leaves that side plain in its colour.
  s.Chooser(0, 4, "99")->SetTexture();
  EXPECT_EQ(s.BoardPicture(0), "");
  EXPECT_EQ(s.BoardColor(0), kColors[4]);

  s.shell.game->SaveMakedColor();
  EXPECT_EQ(s.Record(4), "3,3,1,1");
  EXPECT_EQ(s.Record(5), "-1,-1,4,0");
  EXPECT_EQ(Prefs::GetInt("PresetCounter"), 5);
  // Without a screen the picture is left out, and the log says so.
  s.Step();
  EXPECT_FALSE(platform::DataFolder::Exists("/Design6.png"));
  EXPECT_TRUE(log.Contains("no screen to read"));
  EXPECT_TRUE(s.shell.Shown(s.shell.game->gameObjs));
}

// The scene always wires the board and the shell: a chooser or design tile pressed without
// them must say so rather than drop the player's press without a trace.
TEST(ShellMake, APressWithoutTheBoardOrTheShellIsReportedAsAWiringFault) {
  MakeScene s;
  Item* chooser = s.Chooser(0, 2, "3");
  Item* tile = s.Chooser(0, 0, "");
  tile->makedNum = 1;
  Prefs::SetString("Design0", "3,3,1,1");
  ASSERT_NE(board::Segmenting::I.Get(), nullptr);
  platform::DestroyImmediate(board::Segmenting::I->gameObject);
  platform::DestroyImmediate(s.shell.game->gameObject);
  ASSERT_EQ(board::Segmenting::I.Get(), nullptr);
  ASSERT_EQ(Game::I.Get(), nullptr);

  const struct {
    const char* press;
    Item* item;
    void (*run)(Item&);
    const char* report;
  } cases[] = {
      {"texture chooser", chooser, [](Item& i) { i.SetTexture(); }, "Item: the board (Segmenting) to dress"},
      {"design tile", tile, [](Item& i) { i.SetMakedTextures(); }, "Item: the shell (Game) to play the design"},
      {"sell button", tile, [](Item& i) { i.ShowCellDialog(); }, "Item: the shell (Game) to offer the design for sale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    platform::LogCapture log;
    c.run(*c.item);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, std::string("Missing service: ") + c.report));
  }
  EXPECT_EQ(Prefs::GetString("Design0"), "3,3,1,1");
}

TEST(ShellMake, TheListShowsEachSavedDesignWithItsPreviewAndPlaysIt) {
  MakeScene s(State::Main);
  Prefs::SetString("Design0", "-1,3,2,7");
  Prefs::SetString("Design2", "3,-1,-1,4");  // design index 1 was never saved
  Prefs::SetString("Design3", "not a design");
  Prefs::SetInt("PresetCounter", 3);
  shell::MakeGenerator* maker = s.MakeList();
  s.Step();
  platform::LogCapture log;

  s.shell.game->OpenMakeMenu();
  EXPECT_TRUE(maker->generated);
  EXPECT_EQ(s.shell.game->currentColors, (std::array<int, 2>{0, 0}));
  EXPECT_FALSE(s.shell.game->currentTextures[0]);
  // A tile every 0.2 s of real time; the missing design costs no wait.
  const std::size_t counts[][2] = {{11, 0}, {2, 1}, {5, 1}, {8, 2}, {4, 2}, {8, 3}};
  for (auto [frames, tiles] : counts) {
    s.Step(static_cast<int>(frames));
    ASSERT_EQ(maker->Tiles().size(), tiles);
  }
  // Opening the list again does not fill it twice.
  s.shell.game->OpenMakeMenu();
  s.Step(40);
  ASSERT_EQ(maker->Tiles().size(), 3u);

  std::vector<Item*> tiles = maker->Tiles();
  EXPECT_EQ(tiles[0]->makedNum, 1);
  EXPECT_EQ(tiles[1]->makedNum, 3);
  EXPECT_EQ(tiles[2]->makedNum, 4);
  EXPECT_EQ(maker->makeGridResizer->items.size(), 3u);
  EXPECT_FLOAT_EQ(tiles[0]->GetComponent<platform::Widget>()->Width(), 324.0f);
  struct View {
    const char* texture;
    Color tint;
  };
  auto expect = [](const Item* tile, View a, View b) {
    SCOPED_TRACE(tile->makedNum);
    EXPECT_EQ(tile->side1->GetTexture()->name, a.texture);
    EXPECT_EQ(tile->side1->GetColor(), a.tint);
    EXPECT_EQ(tile->side2->GetTexture()->name, b.texture);
    EXPECT_EQ(tile->side2->GetColor(), b.tint);
  };
  // Colour 7 shows white; a side without texture shows the default picture.
  expect(tiles[0], {"default", kPreviewColors[2]}, {"3", Color::White()});
  expect(tiles[1], {"3", Color::White()}, {"default", kPreviewColors[4]});
  expect(tiles[2], {"default", Color::White()}, {"default", Color::White()});
  EXPECT_TRUE(log.Contains("\"Design3\" holds \"not a design\""));

  // Tapping a tile plays its design: colour -1 is the shell's grey.
  tiles[1]->GetComponent<platform::UIButton>()->onClick.Invoke();
  EXPECT_EQ(s.shell.game->menuState, State::Game);
  EXPECT_EQ(s.BoardPicture(0), "3");
  EXPECT_EQ(s.BoardColor(0), Color(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(s.BoardPicture(1), "");
  EXPECT_EQ(s.BoardColor(1), kColors[4]);
  tiles[0]->SetMakedTextures();
  EXPECT_EQ(s.BoardPicture(1), "3");
  EXPECT_EQ(s.BoardColor(1), kColors[7]);
  EXPECT_EQ(s.BoardColor(0), kColors[2]);
}

// Both faces of the design show while choosing: the faces meet in the middle of the board left
// visible between the bars (the screen's middle without that window), and no row stands
// edge-on at the seam.
TEST(ShellMake, EnteringMakeModePosesBothFacesAroundTheVisibleMiddle) {
  struct Case {
    const char* name;
    float windowBottom, windowTop;  // reference pixels from the bottom and the top; < 0: none
    float split;                    // expected seam, screen pixels (1080 x 1920)
  };
  for (Case k : {Case{"no window", -1.0f, -1.0f, 960.0f}, Case{"above the choosers", 775.0f, 200.0f, 1247.5f}}) {
    SCOPED_TRACE(k.name);
    MakeScene s;
    if (k.windowBottom >= 0.0f) {
      auto* window = GameObject::Create("BoardWindow", s.shell.ui)->AddComponent<platform::Widget>();
      window->AnchorStretch(0.0f, k.windowBottom, 0.0f, k.windowTop);
      s.shell.game->makeBoardWindow = window;
    }
    s.shell.game->currentTextures[1] = std::make_shared<platform::Texture2D>(2, 2);
    s.shell.game->currentColors = {3, 4};
    s.shell.game->ShowMake(true);
    EXPECT_FALSE(s.shell.game->currentTextures[1]);
    EXPECT_EQ(s.shell.game->currentColors, (std::array<int, 2>{0, 0}));
    EXPECT_NEAR(s.shell.game->MakeSplitY(), k.split, 1.0f);
    // Sequins above the seam show side 1, those below side 0; each one turned well past its
    // edge (an edge-on disc shows the backing).
    int above1 = 0, above0 = 0, below1 = 0, below0 = 0, edgeOn = 0;
    for (const auto& o : board::SequinsController::I->objs) {
      float y = s.shell.camera->WorldToScreenPoint(o->transform.Position()).y;
      bool side1 = o->GetComponent<board::Sequin>()->sides[1]->ActiveSelf();
      if (y > k.split + 30.0f) (side1 ? above1 : above0)++;
      if (y < k.split - 30.0f) (side1 ? below1 : below0)++;
      if (std::fabs(o->transform.Rotation().z) < 0.4f) ++edgeOn;
    }
    EXPECT_GT(above1, 0);
    EXPECT_EQ(above0, 0);
    EXPECT_GT(below0, 0);
    EXPECT_EQ(below1, 0);
    EXPECT_EQ(edgeOn, 0);
  }
}

TEST(ShellMake, SellingTheSecondOfThreeDesigns) {
  MakeScene s(State::Main);
  Prefs::SetString("Design0", "1,1,1,1");
  Prefs::SetString("Design1", "2,2,2,2");
  Prefs::SetString("Design2", "3,3,3,3");
  Prefs::SetInt("PresetCounter", 2);
  s.Store({});
  GameObject* dialog = GameObject::Create("CellDialog");
  dialog->SetActive(false);
  s.shell.game->cellDialog = dialog;
  shell::MakeGenerator* maker = s.MakeList();
  s.Step();
  s.shell.game->OpenMakeMenu();
  s.Step(60);
  std::vector<Item*> tiles = maker->Tiles();
  ASSERT_EQ(tiles.size(), 3u);

  tiles[1]->ShowCellDialog();
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(s.shell.game->currentMakedItem.Get(), tiles[1]);
  s.shell.game->CellDialogYes();
  EXPECT_EQ(s.Record(0), "1,1,1,1");
  EXPECT_EQ(s.Record(1), "3,3,3,3");
  EXPECT_EQ(Prefs::GetInt("PresetCounter"), 1);
  EXPECT_EQ(tiles[2]->makedNum, 2);
  EXPECT_EQ(tiles[2]->gameObject->name, "Design2");
  EXPECT_EQ(tiles[0]->makedNum, 1);
  EXPECT_EQ(s.store->coins, 100);
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), 100);
  EXPECT_FALSE(dialog->ActiveSelf());
  s.Step();
  EXPECT_EQ(maker->Tiles().size(), 2u);
  EXPECT_EQ(maker->makeGridResizer->items.size(), 2u);
  // The moved design plays as itself.
  tiles[2]->SetMakedTextures();
  EXPECT_EQ(s.BoardPicture(0), "3");

  // The next design saved takes the freed key, so the old top record is not listed twice.
  s.shell.game->SaveMakedColor();
  EXPECT_EQ(Prefs::GetInt("PresetCounter"), 2);
  EXPECT_EQ(s.Record(2), "-1,-1,0,0");

  // "Keep" only closes; without the store a design is not given away for nothing.
  s.Step();
  tiles = maker->Tiles();
  tiles[0]->ShowCellDialog();
  s.shell.game->CellDialogNo();
  EXPECT_FALSE(dialog->ActiveSelf());
  platform::Destroy(s.store->gameObject);
  s.Step();
  platform::LogCapture log;
  tiles[0]->ShowCellDialog();
  s.shell.game->CellDialogYes();
  EXPECT_EQ(s.Record(0), "1,1,1,1");
  EXPECT_EQ(Prefs::GetInt("PresetCounter"), 2);
  EXPECT_TRUE(log.Contains("no currency store"));
  EXPECT_FALSE(dialog->ActiveSelf());
}

// Saving the untouched starting board and selling it must not mint coins; a design with any
// choice made (a texture or a colour on either side) still pays.
TEST(ShellMake, OnlyADesignThatDiffersFromTheStartingBoardPaysWhenSold) {
  MakeScene s(State::Main);
  Prefs::SetString("Design0", "-1,-1,0,0");
  Prefs::SetString("Design1", "-1,-1,0,3");
  Prefs::SetString("Design2", "4,-1,0,0");
  Prefs::SetInt("PresetCounter", 2);
  s.Store({});
  GameObject* dialog = GameObject::Create("CellDialog");
  dialog->SetActive(false);
  s.shell.game->cellDialog = dialog;
  shell::MakeGenerator* maker = s.MakeList();
  s.Step();
  s.shell.game->OpenMakeMenu();
  s.Step(60);
  ASSERT_EQ(maker->Tiles().size(), 3u);

  const int expected[] = {0, 100, 200};  // coins after selling the blank, then the others
  for (int sold = 0; sold < 3; ++sold) {
    SCOPED_TRACE(sold);
    maker->Tiles().front()->ShowCellDialog();
    s.shell.game->CellDialogYes();
    EXPECT_EQ(s.store->coins, expected[sold]);
    s.Step();
  }
  EXPECT_EQ(Prefs::GetInt("PresetCounter"), -1);
}

}  // namespace
}  // namespace shelltest
