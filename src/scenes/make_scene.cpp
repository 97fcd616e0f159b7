/*
 * Builds the scene where a design is put together from a texture and a palette colour for each
 * side of the sequins, and the screen on which the saved design is played. BuildMake starts from
 * the board scene, whose Game and root the rest hangs on, and clears the board before adding both
 * screens. Each chooser button carries an Item with a side, a colour index and a texture name; a
 * SideChoosers per side copies the last choice of one row into the items of the other, so a single
 * press holds the whole combination. The click handlers keep that state alive through a
 * shared_ptr.
 */
#include "scenes/make_scene.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/segmenting.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_texture.h"
#include "scenes/board_scene.h"
#include "scenes/scene_catalogue.h"
#include "scenes/scene_kit.h"
#include "shell/game.h"
#include "shell/item.h"
#include "shell/item_button.h"
#include "shell/menu_button.h"
#include "shell/select_items_settings.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;
using shell::Game;

namespace {

using namespace kit;

constexpr const char* kLightPath = "UI/Ring";

// One design texture: its resource name under "Color/" (a number) and its chooser picture.
struct DesignTexture {
  // Kept as text although it is a number: the same string becomes the Item's firstSide and part of
  // the chooser's object name.
  std::string name;
  // Null when a catalogue entry gives no "button" path; the fallback list makes it from the
  // texture itself.
  std::shared_ptr<platform::Sprite> button;
};

// True only when the whole string is a non-negative int. "12" passes; "12a" stops before its end,
// "-3" is below zero, and an empty or overflowing string makes from_chars report an error.
bool IsNumber(const std::string& name) {
  int number = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  return ec == std::errc() && end == name.data() + name.size() && number >= 0;
}

// The textures the catalogue data offers, in its order; without that list, every numbered
// texture under "Color/" with a swatch made from the texture itself.
std::vector<DesignTexture> DesignTextures() {
  // Two sources, tried in order. Entries keep the order of the catalogue list, while textures
  // found in the folder are sorted by their number.
  std::vector<DesignTexture> textures;
  if (auto data = platform::Resources::Load<platform::JsonData>(shell::SelectItemsSettings::kPath)) {
    platform::DataReader list = platform::DataReader(*data).Child("make").Child("textures");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      platform::DataReader entry = list.Element(i);
      DesignTexture t;
      entry.Read("name", t.name, true);
      if (!IsNumber(t.name)) {
        // The bad entry is reported and dropped alone; the entries after it are still read.
        entry.Error("name", "a design texture is named by a number; it is not offered");
        continue;
      }
      const std::string button = entry.Get("button", "");
      if (!button.empty()) t.button = LoadSprite(button.c_str());
      textures.push_back(std::move(t));
    }
  }
  // The catalogue wins as soon as one entry survives. Missing data, an empty list and a list whose
  // names were all rejected end up alike in the folder scan below.
  if (!textures.empty()) return textures;

  std::vector<std::pair<int, std::shared_ptr<platform::Texture2D>>> numbered;
  // IsNumber runs first, so std::stoi cannot throw here: the name is known to be digits that fit
  // an int.
  for (const auto& texture : platform::Resources::LoadAll<platform::Texture2D>(shell::Item::kDesignTextureFolder))
    if (texture && IsNumber(texture->name)) numbered.emplace_back(std::stoi(texture->name), texture);
  // Sorting by value puts 2 before 10; sorting the names as text would turn them round.
  std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, texture] : numbered) textures.push_back({texture->name, platform::Sprite::Create(texture)});
  if (textures.empty()) platform::Log::Warning("Make scene: no design textures under \"Color/\"; only colours are offered");
  return textures;
}

// The choosers of one side. A texture button plays its texture in the side's current colour
// and a colour button the side's current texture in its colour, so the two rows combine; each
// row keeps its own highlight.
struct SideChoosers {
  std::vector<platform::Ref<shell::Item>> textures;  // [0] is "no texture"
  // Position in this list equals the palette index, since the buttons are added in palette order;
  // [0] is the colour Reset goes back to.
  std::vector<platform::Ref<shell::Item>> colours;
  // The ring of the last choice in each row, remembered so that a press in the other row can
  // switch it on again.
  platform::Ref<GameObject> textureLight, colourLight;
  
  // Relies on AddChooser having moved the ring to child 0. Gives null for a null item or one
  // without children, which callers test before use.
  static GameObject* Light(shell::Item* item) {
    return item && item->transform->ChildCount() > 0 ? item->transform->GetChild(0)->gameObject : nullptr;
  }
  void Show(const platform::Ref<GameObject>& light) {
    if (light) light->SetActive(true);
  }
  // Hands the chosen texture to the side's colour buttons. With texture "12" chosen, a later press
  // on colour 3 finds firstSide "12" and indexColor 3 in its own Item. It switches on only the
  // colour row's ring; the new texture ring is just recorded. The argument must not be null.
  void TextureChosen(shell::Item* chosen) {
    for (auto& c : colours)
      if (c) c->firstSide = chosen->firstSide;
    textureLight = Light(chosen);
    Show(colourLight);
  }
  // The mirror of TextureChosen: the colour index goes into the side's texture items, and their
  // swatches are repainted. The palette lookup is unchecked, so indexColor must be a valid palette
  // index.
  void ColourChosen(shell::Item* chosen) {
    for (auto& t : textures)
      if (t) {
        t->indexColor = chosen->indexColor;
        // Swatches show the colour their pattern will take (the plain one stays as it is).
        if (!t->firstSide.empty())
          if (auto* w = t->GetComponent<Widget>()) w->SetColor(BoardPalette()[static_cast<std::size_t>(chosen->indexColor)]);
      }
    colourLight = Light(chosen);
    Show(textureLight);
  }
  // A fresh design: no texture, colour 0.
  void Reset() {
    for (auto& t : textures)
      if (GameObject* l = Light(t)) l->SetActive(false);
    for (auto& c : colours)
      if (GameObject* l = Light(c)) l->SetActive(false);
    // Goes through the same two methods as a press, so the copied values are reset too: the colour
    // items get an empty texture name, and the texture items get index 0 with their swatches
    // repainted.
    if (!textures.empty() && textures[0]) TextureChosen(textures[0]);
    if (!colours.empty() && colours[0]) ColourChosen(colours[0]);
    Show(textureLight);
    Show(colourLight);
  }
};

// One chooser button: child 0 is the highlight ring the side's group moves.
shell::Item* AddChooser(Widget* face, int side, int colorIndex, const std::string& textureName, Game::ObjectList& group) {
  // Makes a face pressable and gives its Item the full choice. The texture row passes colour 0 and
  // the colour row an empty texture name as starting values, which SideChoosers overwrites as
  // choices are made.
  face->raycastTarget = true;
  // The ring is 20 units larger than the face, so 10 show on each side: 106 around an 86 swatch,
  // 100 around an 80 disc.
  auto* light = AddSprite("Light", face->transform, {0.0f, 0.0f}, face->Size() + Vector2{20.0f, 20.0f},
                          LoadSprite(kLightPath), look::accent, false);
  light->gameObject->SetActive(false);
  // The plain and colour faces already have a child by now (the cross, the rim). Without this move
  // Light() would return that decoration, and Reset would switch it off instead of the ring.
  light->transform->SetAsFirstSibling();
  MakeButton(face, 0.9f);
  auto* item = face->gameObject->AddComponent<shell::Item>();
  item->side = side;
  item->indexColor = colorIndex;
  item->folder = shell::Item::kDesignTextureFolder;
  item->firstSide = textureName;
  item->lght.push_back(light->gameObject);
  face->gameObject->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetTexture;
  // Both rows of a side land in the same list, so the list does not tell textures from colours;
  // SideChoosers keeps that split.
  group.push_back(face->gameObject);
  return item;
}

GameObject* AddRow(const char* name, Transform* parent, float y, float cell, int perLine) {
  GameObject* row = GameObject::Create(name, parent);
  row->transform.SetLocalPosition({0.0f, y, 0.0f});
  auto* grid = row->AddComponent<platform::UIGrid>();
  grid->cellWidth = cell;
  grid->cellHeight = cell;
  grid->maxPerLine = perLine;
  grid->pivot = {0.5f, 1.0f};
  return row;
}

GameObject* BuildSideChoosers(const char* name, Transform* panel, int side, const std::vector<DesignTexture>& textures,
                              Game::ObjectList& group, const std::shared_ptr<SideChoosers>& state, const Art& art) {
  GameObject* choosers = GameObject::Create(name, panel);
  const std::string prefix = side == 1 ? "Front" : "Back";
  // The UIButton comes from MakeButton inside AddChooser and is used unchecked, so the item must
  // have been made there.
  auto onClick = [](shell::Item* item, std::function<void()> f) {
    item->GetComponent<UIButton>()->onClick.Add(std::move(f));
  };

  // The rows start at 175 and -45, 220 apart, so two lines of 100-unit cells fit between them. At
  // ten per line that is the plain button and up to 19 textures before the swatches would run into
  // the colours.
  GameObject* textureRow = AddRow("Textures", &choosers->transform, 175.0f, 100.0f, 10);
  auto* plain = AddSprite((prefix + "Plain").c_str(), &textureRow->transform, {0.0f, 0.0f}, {86.0f, 86.0f},
                          LoadSprite(shell::Item::kDefaultPreviewTexture), look::white, false);
  AddSprite("Cross", plain->transform, {0.0f, 0.0f}, {60.0f, 6.0f}, nullptr, look::softInk, false)
      ->transform->SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, 45.0f));
  // The plain button must come first: Reset treats textures[0] as "no texture".
  std::vector<shell::Item*> items{AddChooser(plain, side, 0, "", group)};
  for (const DesignTexture& t : textures) {
    auto* face = AddSprite((prefix + "Texture" + t.name).c_str(), &textureRow->transform, {0.0f, 0.0f}, {86.0f, 86.0f},
                           t.button, BoardPalette()[0], false);
    // The ring becomes child 0 here; the "Press" widget is added afterwards, so it does not
    // displace it.
    shell::Item* item = AddChooser(face, side, 0, t.name, group);
    // The swatch takes the side's colour, so a press must not bring back the colour it had.
    face->GetComponent<UIButton>()->tweenTarget = AddWidget<Widget>("Press", face->transform, {0.0f, 0.0f}, {1.0f, 1.0f});
    items.push_back(item);
  }
  for (shell::Item* item : items) {
    state->textures.emplace_back(item);
    // The handler holds a Ref it can test, not the raw pointer, and shares ownership of the state,
    // which therefore outlives this function.
    platform::Ref<shell::Item> ref(item);
    onClick(item, [state, ref] {
      if (ref) state->TextureChosen(ref);
    });
  }

  GameObject* colourRow = AddRow("Colours", &choosers->transform, -45.0f, 100.0f, 10);
  // The loop index serves as both the item's indexColor and its palette position, which keeps the
  // lookup in ColourChosen in range.
  for (int c = 0; c < static_cast<int>(BoardPalette().size()); ++c) {
    auto* face = AddSprite((prefix + "Colour" + std::to_string(c)).c_str(), &colourRow->transform, {0.0f, 0.0f},
                           {80.0f, 80.0f}, art.circle, BoardPalette()[static_cast<std::size_t>(c)], false);
    AddSprite("Rim", face->transform, {0.0f, 0.0f}, {80.0f, 80.0f}, art.ring, Color(0.0f, 0.0f, 0.0f, 0.12f), false);
    shell::Item* item = AddChooser(face, side, c, "", group);
    state->colours.emplace_back(item);
    platform::Ref<shell::Item> ref(item);
    onClick(item, [state, ref] {
      if (ref) state->ColourChosen(ref);
    });
  }
  // Has to follow both rows: it takes the first entry of each list and copies their values across.
  state->Reset();
  return choosers;
}

UIButton* AddPillButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                        Color color, Color textColor, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  pill->raycastTarget = true;
  // The text box is 40 narrower and 30 lower than the pill, so a 320 by 130 button leaves 280 by
  // 100, and longer translations shrink into that.
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, size - Vector2{40.0f, 30.0f}, text, 52, textColor, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.94f);
}

UIButton* AddMenuButton(Transform* bar, const Art& art) {
  UIButton* menu = AddRoundButton("MenuButton", bar, {-430.0f, 0.0f}, "\u2302", look::lavender, art);
  menu->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";
  return menu;
}

// Leaving with an unsaved design asks first: a dimmed screen that takes every touch, the
// question and its two answers.
GameObject* BuildLeaveDialog(Transform* root, shell::MenuButton* menu, const Art& art) {
  auto* dialog = AddWidget<platform::Widget>("LeaveDialog", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dialog->AnchorStretch();
  dialog->raycastTarget = true;
  dialog->SetDepth(40);
  auto* veil = AddWidget<UISprite>("Veil", dialog->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  veil->AnchorStretch();
  veil->SetColor(look::dim);
  auto* panel = AddSprite("Panel", dialog->transform, {0.0f, 0.0f}, {860.0f, 560.0f}, art.panel, look::white, true);
  panel->raycastTarget = true;
  AddLabel("Question", panel->transform, {0.0f, 120.0f}, {760.0f, 120.0f}, Text("Locale_Text_LeaveDesign"), 58,
           look::ink, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  AddLabel("Note", panel->transform, {0.0f, 0.0f}, {760.0f, 80.0f}, Text("Locale_Text_LeaveDesignNote"), 42,
           look::softInk, false)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // The dialog does no leaving itself: one answer calls back into the menu button, the other only
  // hides the dialog, so the design stays as it was.
  platform::Ref<shell::MenuButton> ref(menu);
  platform::Ref<GameObject> self(dialog->gameObject);
  UIButton* leave = AddPillButton("Leave", panel->transform, {-190.0f, -170.0f}, {320.0f, 130.0f},
                                  Text("Locale_Text_Leave"), look::lavender, look::ink, art);
  leave->onClick.Add([ref] {
    if (ref) ref->Leave();
  });
  UIButton* stay = AddPillButton("Stay", panel->transform, {190.0f, -170.0f}, {320.0f, 130.0f},
                                 Text("Locale_Text_Stay"), look::play, look::white, art);
  stay->onClick.Add([self] {
    if (self) self->SetActive(false);
  });
  // Starts hidden; BuildMakeScreen hands it to the menu button as its leaveDialog.
  dialog->gameObject->SetActive(false);
  return dialog->gameObject;
}

void BuildMakeScreen(Game& game, Transform* root, const Art& art) {
  GameObject* screen = GameObject::Create("Make", root);
  game.makeMenuObjs.push_back(screen);

  auto* header = AddBar("Header", &screen->transform, true, 200.0f);
  header->SetColor(look::clearWhite);
  AddLabel("Title", header->transform, {40.0f, 0.0f}, {700.0f, 130.0f}, Text("Locale_Text_YourDesign"), 72,
           look::accent, true);
  UIButton* home = AddMenuButton(header->transform, art);
  game.menuBtn = home->gameObject;
  auto* menu = home->GetComponent<shell::MenuButton>();
  // Parented to the root rather than to this screen, so the dialog covers the header and choosers
  // and is not a child of either.
  menu->leaveDialog = BuildLeaveDialog(root, menu, art);

  // The bottom strip belongs to the advert banner, which takes its own taps: the choosers sit
  // above it.
  const float bannerStrip = platform::AdOverlay::kBannerHeight;
  AddBar("BannerStrip", &screen->transform, false, bannerStrip)->SetColor(look::clearWhite);
  auto* panel = AddBar("Choosers", &screen->transform, false, 700.0f);
  panel->SetAnchor(WidgetEdge::Bottom, 0.0f, bannerStrip);
  panel->SetColor(look::clearWhite);
  Transform* p = panel->transform;

  // The board between the two bars: the design's faces meet in its middle.
  auto* window = AddWidget<platform::Widget>("BoardWindow", &screen->transform, {0.0f, 0.0f}, {1080.0f, 1000.0f});
  window->AnchorStretch(0.0f, bannerStrip + 700.0f, 0.0f, 200.0f);
  game.makeBoardWindow = window;

  const std::vector<DesignTexture> textures = DesignTextures();
  auto frontState = std::make_shared<SideChoosers>(), backState = std::make_shared<SideChoosers>();
  // Side 1 is the front and side 0 the back. They share the texture list, but each has its own
  // button group and state, so a choice on one leaves the other alone.
  GameObject* front = BuildSideChoosers("FrontChoosers", p, 1, textures, game.selectColorBtns, frontState, art);
  GameObject* back = BuildSideChoosers("BackChoosers", p, 0, textures, game.selectColorBtns1, backState, art);
  // Hidden only after it is fully built; switching tabs merely toggles the two objects, so each
  // side keeps its choices. This matches the tabs' starting colours below.
  back->SetActive(false);

  // Which side the choosers set: the front shows at rest, the back under the strokes.
  const Color on = look::gold, off = look::lavender;
  UIButton* frontTab = AddPillButton("FrontTab", p, {-170.0f, 285.0f}, {320.0f, 100.0f}, Text("Locale_Text_Front"), on,
                                     look::ink, art);
  UIButton* backTab = AddPillButton("BackTab", p, {170.0f, 285.0f}, {320.0f, 100.0f}, Text("Locale_Text_DesignBack"), off,
                                    look::ink, art);
  platform::Ref<GameObject> frontRef(front), backRef(back);
  platform::Ref<UISprite> frontLook(frontTab->GetComponent<UISprite>()), backLook(backTab->GetComponent<UISprite>());
  // Captures by value, because the handlers run long after this function's locals are gone.
  auto choose = [=](bool showFront) {
    if (frontRef) frontRef->SetActive(showFront);
    if (backRef) backRef->SetActive(!showFront);
    for (auto [tab, shown] : {std::pair{frontLook, showFront}, std::pair{backLook, !showFront}}) {
      if (!tab) continue;
      tab->SetColor(shown ? on : off);
      // The button remembers a normal look to return to after a press. Without capturing it again,
      // the next press would bring back the tab's former colour.
      if (auto* b = tab->GetComponent<UIButton>()) b->CaptureNormalLook();
    }
  };
  frontTab->onClick.Add([choose] { choose(true); });
  backTab->onClick.Add([choose] { choose(false); });

  // A fresh design, and saving it.
  UIButton* fresh = AddPillButton("NewDesign", p, {-250.0f, -250.0f}, {420.0f, 120.0f}, Text("Locale_Text_StartOver"),
                                  look::lavender, look::ink, art);
  fresh->gameObject->AddComponent<shell::Item>();
  fresh->gameObject->AddComponent<shell::ItemButton>()->action = shell::ItemAction::OpenMakeMenu;
  // Resets both sides, including the one whose tab is not showing. Reset touches only chooser
  // items, swatches and rings, so this handler by itself does not change the board.
  fresh->onClick.Add([frontState, backState] {
    frontState->Reset();
    backState->Reset();
  });
  UIButton* save = AddPillButton("SaveDesign", p, {250.0f, -250.0f}, {420.0f, 120.0f}, Text("Locale_Text_Save"),
                                 look::play, look::white, art);
  // Looks the Game up at the moment of the press and does nothing if there is none.
  save->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->SaveMakedColor();
  });
}

// After saving, the new design plays: stroke the board to reveal its back.
void BuildPlayScreen(Game& game, Transform* root, const Art& art) {
  GameObject* play = GameObject::Create("Game", root);
  game.gameObjs.push_back(play);
  auto* header = AddBar("Header", &play->transform, true, 200.0f);
  header->SetColor(look::clearWhite);
  platform::UILabel* saved = AddLabel("Saved", header->transform, {40.0f, 0.0f}, {700.0f, 130.0f},
           Text("Locale_Text_SavedStrokeTheSequins"), 56, look::ink, true);
  // One line in every language: a long text gets smaller rather than wrapping.
  saved->SetOverflow(platform::LabelOverflow::ShrinkContent);
  saved->SetMaxLines(1);
  // The back key leads on from here as this button does.
  game.backBtn = AddMenuButton(header->transform, art)->gameObject;
  // Hidden from the start, since the scene opens in the Make state; it is registered in gameObjs
  // for the shell.
  play->SetActive(false);
}

}  // namespace

void BuildMake() {
  BoardScene scene = BuildBoardScene(Game::MenuState::Make);
  Game* game = scene.game;
  Transform* root = scene.root;
  // Both colour lists start out equal, taken from the Game that BuildBoardScene has just returned.
  game->colors2 = game->colors;

  // A new design starts plain, as its record does (no textures, colour 0 on both sides).
  if (board::Segmenting* board = board::Segmenting::I.Get())
    for (int side = 0; side < 2; ++side) board->SetTexture(nullptr, side, BoardPalette()[0]);

  Art art;
  BuildMakeScreen(*game, root, art);
  BuildPlayScreen(*game, root, art);
}

}  // namespace scenes
