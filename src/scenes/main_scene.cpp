#include "scenes/main_scene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/sprite.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/text/font.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_table.h"
#include "platform/ui/widget.h"
#include "economy/balance_label.h"
#include "services/mute_sound.h"
#include "shell/game.h"
#include "shell/menu_button.h"
#include "scenes/achievements_window.h"
#include "scenes/board_scene.h"
#include "scenes/colors_by_numbers_scene.h"
#include "scenes/couple_scene.h"
#include "scenes/daily_window.h"
#include "scenes/glass_scene.h"
#include "scenes/helix_scene.h"
#include "scenes/painter_screen.h"
#include "scenes/photo_screen.h"
#include "scenes/quiz_lists.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_bonuses.h"
#include "scenes/scene_promo.h"
#include "scenes/scene_widgets.h"
#include "scenes/scene_catalogue.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_settings.h"
#include "scenes/scene_looks.h"
#include "scenes/scene_store.h"
#include "scenes/store_dialogs.h"
#include "scenes/symmetry_scene.h"
#include "scenes/wheel_window.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;
using shell::Game;

namespace {

using namespace kit;

// The sound switch: a disc with the speaker, pinned to the top right corner of its screen
// (xFromRight reference pixels from the right edge). Every copy reads and writes the same
// stored choice, so the title's and the play screen's switches agree.
void AddMuteButton(Transform* parent, float xFromRight, const Art& art) {
  auto* disc = AddSprite("SoundSwitch", parent, {0.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::white, false);
  disc->SetAnchor(WidgetEdge::Right, 1.0f, -xFromRight);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);
  services::MuteSound* mute = services::MuteSound::Create(disc->transform, {92.0f, 92.0f});
  mute->image->SetColor(look::accent);
}

// ---- title menu ----

void BuildTitle(Game& game, Transform* root, const Art& art) {
  GameObject* title = GameObject::Create("Menu", root);
  game.mainMenuObjs.push_back(title);

  auto* card = AddSprite("TitleCard", &title->transform, {0.0f, 430.0f}, {880.0f, 470.0f}, art.panel,
                         look::clearWhite, true);
  auto* name = AddLabel("GameName", card->transform, {0.0f, 60.0f}, {800.0f, 220.0f}, Text("Locale_Text_Title"), 160,
                        look::accent, true);
  name->SetEffect(platform::LabelEffect::Shadow, Color(0.55f, 0.18f, 0.35f, 0.35f), {0.0f, -6.0f});
  AddLabel("Tagline", card->transform, {0.0f, -120.0f}, {760.0f, 110.0f},
           Text("Locale_Text_StrokeTheSequinsToFlip"), 46,
           look::softInk, false);

  auto* play = AddSprite("PlayButton", &title->transform, {0.0f, -560.0f}, {640.0f, 200.0f}, art.pill,
                         look::play, true);
  AddLabel("Label", play->transform, {0.0f, 6.0f}, {560.0f, 150.0f}, Text("Locale_Text_Play"), 88, look::white, true);
  AddMuteButton(&title->transform, 40.0f, art);
  auto* settings = AddSettingsButton(&title->transform, {0.0f, 0.0f}, art)->GetComponent<UISprite>();
  settings->SetAnchor(WidgetEdge::Left, 0.0f, 40.0f);
  settings->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);

  auto* button = MakeButton(play, 0.95f);
  button->onClick.Add([] {
    if (Game* g = Game::I.Get()) {
      g->ShowMenu(false);
      g->SMain();
    }
  });
}

// ---- mode lists ----

// A list panel under the scroll view's content: the grid the catalogue fills, and a note that
// says what the list will hold while it has nothing.
struct Panel {
  GameObject* panel = nullptr;
  GameObject* grid = nullptr;
};

// Shows a list's note only while its grid has no entry to show.
class EmptyListNote : public platform::Component {
 public:
  platform::Ref<GameObject> grid, note;

 protected:
  void LateUpdate() override {
    if (!grid || !note) return;
    bool any = false;
    for (Transform* child : grid->transform.Children())
      if (child->gameObject->ActiveSelf()) any = true;
    if (note->ActiveSelf() == any) note->SetActive(!any);
  }
};

// Keeps an empty strip under the lowest shown entry of the lists, so that the last row can be
// scrolled up clear of the look shop's button floating over the lower right of the lists.
class ListBottomPad : public platform::Component {
 public:
  platform::Ref<GameObject> content, pad;
  float height = 0.0f;

 protected:
  void LateUpdate() override {
    if (!content || !pad) return;
    bool any = false;
    float lowest = 0.0f;
    for (Transform* child : content->transform.Children()) {
      if (child == &pad->transform || !child->gameObject->ActiveSelf()) continue;
      platform::Rect local = platform::UITable::ContentBounds(child);
      if (local.width <= 0.0f && local.height <= 0.0f) continue;
      platform::Rect b = platform::Affine2D::Local(*child).MapBounds(local);
      lowest = any ? std::min(lowest, b.YMin()) : b.YMin();
      any = true;
    }
    if (!any) return;
    platform::Vector3 p = pad->transform.LocalPosition();
    const float y = lowest - height / 2.0f;
    if (p.y != y) pad->transform.SetLocalPosition({p.x, y, p.z});
  }
};

// Height of the strip: the look shop's button and its caption rise this far above the lists'
// lower edge.
constexpr float kListBottomPad = 230.0f;

constexpr float kCellWidth = 500.0f;
constexpr float kCellHeight = 880.0f;

Panel AddPanel(const char* name, Transform* content, const std::string& emptyNote) {
  Panel p;
  p.panel = GameObject::Create(name, content);
  p.grid = GameObject::Create("Grid", &p.panel->transform);
  p.grid->transform.SetLocalPosition({0.0f, -kCellHeight / 2.0f, 0.0f});
  auto* grid = p.grid->AddComponent<platform::UIGrid>();
  grid->cellWidth = kCellWidth;
  grid->cellHeight = kCellHeight;
  grid->maxPerLine = 2;
  grid->pivot = {0.5f, 1.0f};
  if (!emptyNote.empty()) {
    auto* note = AddLabel("EmptyNote", &p.panel->transform, {0.0f, -160.0f}, {860.0f, 240.0f}, emptyNote, 52,
                          look::softInk, false);
    note->SetOverflow(platform::LabelOverflow::ResizeHeight);
  }
  p.panel->SetActive(false);
  return p;
}

constexpr int kTabFontSize = 30;

// One tab of the bar: its picture is switched by the shell, its label darkens while pressed.
UISprite* AddTab(const char* name, Transform* bar, float x, const std::string& text, const Art& art,
                 std::function<void()> open) {
  auto* tab = AddSprite(name, bar, {x, 8.0f}, {200.0f, 132.0f}, art.pill, look::white, true);
  // One size for every tab in every language: the longest Russian word still fits the pill,
  // and a long name takes a second line rather than a smaller size.
  auto* label = AddLabel("Label", tab->transform, {0.0f, 4.0f}, {192.0f, 110.0f}, text, kTabFontSize, look::ink, true);
  label->SetOverflow(platform::LabelOverflow::ClampContent);
  label->SetMaxLines(2);
  auto* button = MakeButton(tab, 0.92f);
  button->tweenTarget = label;
  button->pressedTint = Color(0.6f, 0.6f, 0.6f);
  button->onClick.Add(std::move(open));
  return tab;
}

// The balances under the lists header: coins and crystals, counting up with every reward.
constexpr float kWalletHeight = 112.0f;

UISprite* AddBalancePill(const char* name, Transform* parent, float x, const char* iconPath,
                         economy::TypeOfCurrency currency) {
  auto* pill = AddSprite(name, parent, {x, 0.0f}, {300.0f, 92.0f}, LoadSprite("UI/ButtonPill"), look::lavender, true);
  AddSprite("Icon", pill->transform, {-100.0f, 0.0f}, {72.0f, 72.0f}, LoadSprite(iconPath), look::white, false);
  auto* amount = AddLabel("Amount", pill->transform, {34.0f, 2.0f}, {190.0f, 76.0f}, "", 48, look::ink, true);
  amount->SetAlignment(platform::HorizontalAlign::Center);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  amount->gameObject->AddComponent<economy::BalanceLabel>()->currency = currency;
  return pill;
}

void BuildWallet(Transform* lists, const Art& art) {
  auto* wallet = AddBar("Wallet", lists, true, kWalletHeight);
  wallet->SetAnchor(WidgetEdge::Top, 1.0f, -200.0f);
  wallet->SetColor(look::white);
  (void)art;
  AddBalancePill("Coins", wallet->transform, -170.0f, kCoinIconPath, economy::TypeOfCurrency::Coins);
  AddBalancePill("Crystals", wallet->transform, 170.0f, kCrystalIconPath, economy::TypeOfCurrency::Cristals);
}

void BuildLists(Game& game, Transform* root, const Art& art) {
  GameObject* lists = GameObject::Create("Main", root);
  game.menuObjs.push_back(lists);

  auto* background = AddWidget<UISprite>("Background", &lists->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  background->AnchorStretch();
  background->SetColor(look::listsBackground);
  background->raycastTarget = true;

  // The lists scroll between the header and the tab bar.
  // The bottom strip belongs to the advert banner, which takes its own taps: the tabs sit
  // above it.
  const float bannerStrip = platform::AdOverlay::kBannerHeight;
  auto* viewport = AddWidget<Widget>("Lists", &lists->transform, {0.0f, 0.0f}, {1080.0f, 1500.0f});
  viewport->AnchorStretch(0.0f, 210.0f + bannerStrip, 0.0f, 200.0f + kWalletHeight);
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject->AddComponent<platform::UIScrollView>();
  game.scroll = scroll;
  Transform* content = &scroll->Content()->transform;
  AddWidget<Widget>("TopSpacer", content, {0.0f, 20.0f}, {10.0f, 40.0f});

  Panel hard = AddPanel("HardGrid", content, "");
  Panel easy = AddPanel("EasyGrid", content, Text("Locale_Text_NewPicturesWillAppearHere"));
  Panel make = AddPanel("MakeGrid", content, Text("Locale_Text_YourOwnDesignsWillAppear"));
  Panel games = AddPanel("MiniGamesGrid", content, Text("Locale_Text_GamesWillAppearHereSoon"));
  AddHelixEntry(games.panel, games.grid);
  AddCoupleEntry(games.panel, games.grid);
  AddGlassEntry(games.panel, games.grid);
  Panel colours = AddPanel("ColorsByNumbersGrid", content, Text("Locale_Text_PicturesToColourWillAppear"));
  AddColorsByNumbersEntries(root, colours.panel, colours.grid);
  Panel categories = AddPanel("QuizCategoriesGrid", content, "");
  Panel levels = AddPanel("QuizLevelsGrid", content, "");
  auto* bottomPad = AddWidget<Widget>("BottomSpacer", content, {0.0f, -kListBottomPad / 2.0f}, {10.0f, kListBottomPad});
  auto* padder = bottomPad->gameObject->AddComponent<ListBottomPad>();
  padder->content = scroll->Content();
  padder->pad = bottomPad->gameObject;
  padder->height = kListBottomPad;
  // The lists no catalogue fills yet: their note gives way to the first entry a mode adds.
  for (const Panel* p : {&games, &colours}) {
    auto* empty = p->panel->AddComponent<EmptyListNote>();
    empty->grid = p->grid;
    if (Transform* note = p->panel->transform.Find("EmptyNote")) empty->note = note->gameObject;
  }
  game.hardGrid = hard.panel;
  game.easyGrid = easy.panel;
  game.makeGrid = make.panel;
  game.miniGamesGrid = games.panel;
  game.colorsByNumbersGrid = colours.panel;
  game.quizCategoriesGrid = categories.panel;
  game.quizLevelsGrids.push_back(levels.panel);
  AddQuizLists(game, games.grid);

  // Header: the game's name and the button back to the title.
  auto* header = AddBar("Header", &lists->transform, true, 200.0f);
  // Between the settings button (its right edge at -222) and the video reward button (its left
  // edge at 190), with a margin on each side; a longer name shrinks to fit.
  AddLabel("Title", header->transform, {-16.0f, 0.0f}, {372.0f, 130.0f}, Text("Locale_Text_Title"), 80, look::accent, true);
  UIButton* menu = AddRoundButton("MenuButton", header->transform, {-430.0f, 0.0f}, "\u2302", look::lavender, art);
  game.menuBtn = menu->gameObject;
  menu->gameObject->AddComponent<shell::MenuButton>();
  // On the mode lists screen the menu button also leads on to the title menu.
  menu->onClick.Add([] {
    if (Game* g = Game::I.Get(); g && g->menuState == Game::MenuState::Main) g->ShowMenu(true);
  });
  AddSettingsButton(header->transform, {-290.0f, 0.0f}, art);

  BuildWallet(&lists->transform, art);

  // Tabs.
  auto* strip = AddBar("BannerStrip", &lists->transform, false, bannerStrip);
  strip->SetColor(look::lavender);
  auto* bar = AddBar("Tabs", &lists->transform, false, 210.0f);
  bar->SetAnchor(WidgetEdge::Bottom, 0.0f, bannerStrip);
  struct TabSpec {
    const char* name;
    std::string text;
    platform::Ref<UISprite>* field;
    Game::TabLooks* looks;
    void (Game::*open)();
  };
  const TabSpec tabs[] = {
      {"HardTab", Text("Locale_Text_TabHard"), &game.hardButton, &game.hardButtonStrites, &Game::OpenHardMenu},
      {"EasyTab", Text("Locale_Text_TabEasy"), &game.easyButton, &game.easyButtonStrites, &Game::OpenEasyMenu},
      {"MakeTab", Text("Locale_Text_TabMake"), &game.makeButton, &game.makeButtonStrites, &Game::OpenMakeMenu},
      {"GamesTab", Text("Locale_Text_TabGames"), &game.quizButton, &game.regularSprites, &Game::OpenMiniGamesMenu},
      {"ColoursTab", Text("Locale_Text_TabColorsByNumbers"), &game.colorsByNumbersButton, &game.colorsByNumbersSprites,
       &Game::ShowColorsByNumbersGrid},
  };
  float x = -424.0f;
  for (const TabSpec& t : tabs) {
    auto open = t.open;
    *t.field = AddTab(t.name, bar->transform, x, t.text, art, [open] {
      if (Game* g = Game::I.Get()) (g->*open)();
    });
    *t.looks = {Game::TabLook{art.pill, look::white}, Game::TabLook{art.pill, look::gold}};
    x += 212.0f;
  }
  lists->SetActive(false);
}

// ---- play screen ----

void BuildPlay(Game& game, Transform* root, const Art& art) {
  GameObject* play = GameObject::Create("Game", root);
  game.gameObjs.push_back(play);

  // The balance: a coin and the number of coins. The currency store drives the label.
  auto* balance = AddSprite("Balance", &play->transform, {0.0f, 0.0f}, {330.0f, 124.0f}, art.pill,
                            look::clearWhite, true);
  balance->SetAnchor(WidgetEdge::Right, 1.0f, -36.0f);
  balance->SetAnchor(WidgetEdge::Top, 1.0f, -46.0f);
  auto* coin = AddSprite("Coin", balance->transform, {-108.0f, 0.0f}, {84.0f, 84.0f}, art.circle, look::coin, false);
  AddSprite("Rim", coin->transform, {0.0f, 0.0f}, {84.0f, 84.0f}, art.ring, look::coinRim, false);
  auto* amount = AddLabel("CurrencyLabel", balance->transform, {34.0f, 2.0f}, {200.0f, 90.0f},
                          std::to_string(platform::Prefs::GetInt("shopcurrency", 0)), 56, look::ink, true);
  amount->SetAlignment(platform::HorizontalAlign::Center);
  AddMuteButton(&play->transform, 400.0f, art);
  play->SetActive(false);
}

// The back button sits above every screen that shows it (play and the quiz lists).
void BuildBackButton(Game& game, Transform* root, const Art& art) {
  UIButton* back = AddRoundButton("BackButton", root, {0.0f, 0.0f}, "\u2190", look::white, art);
  auto* disc = back->GetComponent<UISprite>();
  disc->SetAnchor(WidgetEdge::Left, 0.0f, 42.0f);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);
  disc->SetDepth(10);
  back->gameObject->AddComponent<shell::MenuButton>();
  game.backBtn = back->gameObject;
  back->gameObject->SetActive(false);
}

}  // namespace

void BuildMain() {
  AddAds();
  BoardScene scene = BuildBoardScene(Game::MenuState::Menu);
  Game* game = scene.game;
  Transform* root = scene.root;

  Art art;
  BuildTitle(*game, root, art);
  BuildLists(*game, root, art);
  BuildPlay(*game, root, art);
  BuildBackButton(*game, root, art);
  AddStore(*game, root, art);
  AddSymmetryRunButtons(root);
  AddBonuses(*game, art);
  AddAchievements(*game, root, art);  // after the store: its rows pay into it
  AddDailyRewards(*game, root, art);
  AddPrizeWheel(*game, root, art);
  AddCatalogue(*game, root, art);  // after the store: it reads the store's lock catalogue
  AddPainter(*game, root, art);
  AddPhoto(*game, root, art);
  AddSaveBoardPicture(*game, root, art);
  AddSettings(root, art, game->presetName);
  AddLooksShop(*game, root, art);
  AddMenuWidgets(*game, root, art);
  AddTitlePromo(*game, root, art);

  // Back from a scene of its own (the design maker, a puzzle): the shell stored which list to
  // reopen, so the scene opens on the mode lists rather than on the title.
  if (platform::Prefs::GetInt(Game::kMenuStateKey, 0) != 0) {
    game->menuState = Game::MenuState::Main;
    for (auto& o : game->mainMenuObjs) o->SetActive(false);
    for (auto& o : game->menuObjs) o->SetActive(true);
  }
}

}  // namespace scenes
