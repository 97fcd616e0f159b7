/*
 * Carries out the presses of the creative screens' tiles and choosers: it dresses the two board
 * sides and plays, previews or removes saved designs. Pictures for the board go through
 * LoadTexture and SetBoardSide, and make-mode choices are also noted in Game. Saved designs are
 * read at index makedNum - 1, so makedNum has to be set before a design tile is used. RemoveItem
 * changes records, counters and remaining tiles together, because all of them count by that
 * number.
 */
#include "shell/item.h"

#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "painter/set_painter_settings.h"
#include "shell/colors_by_numbers_link.h"
#include "shell/grid_resizer.h"
#include "shell/interstitial_ads.h"
#include "shell/make_designs.h"
#include "shell/make_generator.h"
#include "shell/time_counter_link.h"

namespace shell {

using platform::Color;
using platform::GameObject;
using platform::Log;
using platform::Prefs;
using platform::Texture2D;

namespace {

// A picture by resource path; a missing one (or one that is no texture) is none.
std::shared_ptr<Texture2D> LoadTexture(const std::string& folder, const std::string& name) {
  if (name.empty()) return nullptr;
  // An empty folder means the name is already the whole path; "Color" and "12" give "Color/12".
  const std::string path = folder.empty() ? name : folder + "/" + name;
  auto texture = platform::Resources::Load<Texture2D>(path);
  if (!texture) Log::Warning("Item: picture \"" + path + "\" is missing; that side stays plain");
  return texture;
}

// colors[index], or white (logged) for an index the palette does not have.
Color PaletteColor(const std::vector<Color>& colors, int index, const char* palette) {
  if (index >= 0 && static_cast<std::size_t>(index) < colors.size()) return colors[index];
  Log::Warning(std::string("Item: no ") + palette + " colour " + std::to_string(index) + "; using white");
  return Color::White();
}

void SetBoardSide(const std::shared_ptr<Texture2D>& texture, int side, Color color) {
  if (board::Segmenting* board = platform::Require(board::Segmenting::I, "Item: the board (Segmenting) to dress"))
    board->SetTexture(texture, side, color);
}

// An empty reference or an object with too few children is passed over.
void HideChild(const platform::Ref<GameObject>& object, int index) {
  if (!object || index >= object->transform.ChildCount()) return;
  object->transform.GetChild(index)->gameObject->SetActive(false);
}

}  // namespace

// A copied tile must drive its own highlight, preview and percent objects, so a new reference to
// an object inside the tile belongs here too.
void Item::OnCloned(const platform::CloneMap& map) {
  for (auto& o : lght) o = map.Remap(o);
  side1 = map.Remap(side1);
  side2 = map.Remap(side2);
  procentObj = map.Remap(procentObj);
  procentLable = map.Remap(procentLable);
}

void Item::Start() {
  if (colorsByNumbersItem) ShowColorsByNumbersProgress();
}

// ---- catalogue and chooser roles ----

void Item::SetTextures() {
  // firstSide dresses board side 1 and secondSide side 0, while in a saved design the slot number
  // is the side number. Both are dressed before ShowGame; without a Game they are still dressed,
  // tinted white.
  auto first = LoadTexture(folder, firstSide);
  auto second = LoadTexture(folder, secondSide);
  Game* game = platform::Require(Game::I, "Item: the shell (Game) to play the picture");
  const Color tint = game ? game->grey : Color::White();
  SetBoardSide(first, 1, tint);
  SetBoardSide(second, 0, tint);
  if (game) game->ShowGame(true);
  if (auto* counter = ITimeCounter::current.Get()) counter->ChangeType(TimeCounterType::AllModes);
}

void Item::SetMask() {
  if (!mask || !mask2 || !shadow) {
    // Half a set would give the two faces different shapes.
    Log::Warning("Item: mask chooser " + std::to_string(indexColor) + " has no full mask set; nothing changes");
    return;
  }
  if (board::Segmenting* board = platform::Require(board::Segmenting::I, "Item: the board (Segmenting) to mask"))
    board->SetMask(mask, mask2, shadow);
  // Reached only with a full mask set, so an incomplete chooser is not remembered; a missing board
  // does not stop the saving.
  Prefs::SetInt(Game::kMaskNumberKey, indexColor);
}

void Item::SaveIndex() {
  Prefs::SetInt(kColorsByNumbersIndexKey, indexColor);
  ShowPacedInterstitial();
}

void Item::SetColor() {
  const auto* picture = GetComponent<platform::Widget>();
  // The colour shown on the button's own widget wins; the color field serves a button without a
  // widget. The mode gets the colour before an active hint is used.
  if (auto* mode = IColorsByNumbers::current.Get()) mode->SetCurrent(picture ? picture->GetColor() : color, indexColor);
  if (auto* hints = IColorsByNumbersHints::current.Get(); hints && hints->HintActive()) hints->UseHint(indexColor);
}

// Hiding comes first, since this button's own highlight may be in the group; the last loop turns
// it back on. The highlight is child 1 of a picker but child 0 of a colour button.
void Item::UpdateLight() {
  if (Game* game = Game::I.Get()) {
    if (side == 1 && flag == 1) {
      for (const auto& o : game->pickers) HideChild(o, 1);
    } else if (side == 1 && flag == 0) {
      for (const auto& o : game->selectColorBtns) HideChild(o, 0);
    } else if (side == 0) {
      for (const auto& o : game->selectColorBtns1) HideChild(o, 0);
    }
  }
  for (const auto& o : lght)
    if (o) o->SetActive(true);
}

// Child 0 of the tile has to be the picture and child 1 the mark. For indexColor 12, a 45 stored
// under "ColorsByNumbersProcent12" shows as "45%" with the picture at half grey. With neither key
// the tile stays unchanged.
void Item::ShowColorsByNumbersProgress() {
  const std::string number = std::to_string(indexColor);
  auto childWidget = [this](int index) -> platform::Widget* {
    if (index >= transform->ChildCount()) return nullptr;
    return transform->GetChild(index)->gameObject->GetComponent<platform::Widget>();
  };
  // Tested first, so a finished picture that also has a percent stored shows as finished.
  if (Prefs::HasKey(kColorsByNumbersPrizeKey + number)) {
    // Finished: the picture in full colour with the success mark; the percent stays hidden.
    if (auto* picture = childWidget(0)) picture->SetColor(Color::White());
    if (auto* mark = dynamic_cast<platform::UISprite*>(childWidget(1))) mark->SetSprite(successSprite);
  } else if (Prefs::HasKey(kColorsByNumbersProcentKey + number)) {
    if (auto* picture = childWidget(0)) picture->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    procent = Prefs::GetInt(kColorsByNumbersProcentKey + number);
    if (procentLable) procentLable->SetText(std::to_string(procent) + "%");
    if (procentObj) procentObj->SetActive(true);
  }
}

// ---- make mode ----

void Item::SetTexture() { SetTextureFromResources(firstSide); }

void Item::SetTextureFromResources(const std::string& texName) {
  std::shared_ptr<Texture2D> texture = texName.empty() ? nullptr : LoadTexture(folder, texName);
  // side indexes Game's per-side arrays below, so any other value has to stop here.
  if (side != 0 && side != 1) {
    Log::Warning("Item: chooser \"" + gameObject->name + "\" names board side " + std::to_string(side));
    return;
  }
  Game* game = Game::I.Get();
  SetBoardSide(texture, side, game ? PaletteColor(game->colors, indexColor, "board") : Color::White());
  if (game) {
    game->currentTextures[side] = texture;
    game->currentColors[side] = indexColor;
  }
  UpdateLight();
}

// Clears the board and Game's noted choices together; otherwise the last choices could carry over
// into the new design.
void Item::OpenMakeMenu() {
  Game* game = Game::I.Get();
  const Color plain = game ? PaletteColor(game->colors, 0, "board") : Color::White();
  for (int s = 0; s < 2; ++s) {
    SetBoardSide(nullptr, s, plain);
    if (game) {
      game->currentTextures[s] = nullptr;
      game->currentColors[s] = 0;
    }
  }
}

void Item::SetMakedTextures() {
  Game* game = platform::Require(Game::I, "Item: the shell (Game) to play the design");
  if (!game) return;
  // A damaged record plays as plain grey on both sides rather than not at all.
  util::DesignRecord plain;
  // -1 means grey in the loop below and passes without a warning, unlike other indexes outside the
  // palette.
  plain.colors = {-1, -1};
  const util::DesignRecord record = LoadDesign(game->presetName, makedNum - 1).value_or(plain);
  for (int s = 0; s < 2; ++s) {
    auto texture = record.HasTexture(s) ? LoadTexture(kDesignTextureFolder, record.textures[s]) : nullptr;
    const int c = record.colors[s];
    Color color = game->grey;
    if (c != -1) {
      if (c >= 0 && static_cast<std::size_t>(c) < game->colors.size())
        color = game->colors[c];
      else
        Log::Warning("Item: design " + std::to_string(makedNum) + " names board colour " + std::to_string(c) +
                     "; using grey");
    }
    SetBoardSide(texture, s, color);
  }
  game->ShowGame(true);
}

void Item::SetMakedPreview() {
  Game* game = Game::I.Get();
  if (!game) return;
  util::DesignRecord blank;
  blank.colors = {kWhitePreviewColor, kWhitePreviewColor};
  const util::DesignRecord record = LoadDesign(game->presetName, makedNum - 1).value_or(blank);
  for (int k = 0; k < 2; ++k) {
    const std::string path = record.HasTexture(k) ? std::string(kDesignTextureFolder) + "/" + record.textures[k]
                                                  : std::string(kDefaultPreviewTexture);
    auto texture = platform::Resources::Load<Texture2D>(path);
    if (!texture) Log::Warning("Item: preview picture \"" + path + "\" is missing");
    const int c = record.colors[k];
    Color tint = Color::White();
    // Previews take their tint from colors2, the board from colors. Index 7 stays white even if
    // colors2 has an entry there, and an index outside the palette turns white without a log line.
    if (c != kWhitePreviewColor && c >= 0 && static_cast<std::size_t>(c) < game->colors2.size()) tint = game->colors2[c];
    platform::UITexture* view = k == 0 ? side1.Get() : side2.Get();
    if (!view) continue;
    view->SetTexture(texture);
    view->SetColor(tint);
  }
}

void Item::ShowCellDialog() {
  Game* game = platform::Require(Game::I, "Item: the shell (Game) to offer the design for sale");
  if (!game) return;
  game->currentMakedItem = this;
  if (game->cellDialog) game->cellDialog->SetActive(true);
}

// Works on the store first, then the counters and tiles, then the layout; Destroy comes last. With
// records 0 to 3 (a = 3) and design number 2 (j = 1), record 2 moves to 1 and 3 to 2, key 3 is
// deleted and the counter becomes 2. Removing the only design leaves the counter at -1.
void Item::RemoveItem() {
  Game* game = Game::I.Get();
  if (!game) return;
  const std::string& presetName = game->presetName;
  const int a = CheckedPresetCounter(presetName);
  const int j = makedNum - 1;
  // The records above this one move down by one; a gap moves down with them.
  for (int k = j; k < a; ++k) {
    // Going upward matters: each record is read before the next turn overwrites it.
    const std::string above = DesignKey(presetName, k + 1);
    if (Prefs::HasKey(above))
      Prefs::SetString(DesignKey(presetName, k), Prefs::GetString(above));
    else
      Prefs::DeleteKey(DesignKey(presetName, k));
  }
  // The top record has moved down: left in place it would count as a design of its own.
  if (j <= a) Prefs::DeleteKey(DesignKey(presetName, a));
  Prefs::SetInt(Game::kPresetCounterKey, a - 1);
  // The counters in memory follow, so a later save in this scene takes the freed top key.
  game->presetCounter = a - 1;

  MakeGenerator* generator = MakeGenerator::Instance.Get();
  if (generator) {
    generator->presetCounter = a - 1;
    for (Item* tile : generator->Tiles()) {
      // With design 2 removed, tile 3 becomes "Design2" and reads its record at index 1, where it
      // has moved.
      if (tile == this || tile->makedNum <= makedNum) continue;
      tile->makedNum -= 1;
      tile->gameObject->name = "Design" + std::to_string(tile->makedNum);
    }
    GridResizer* resizer = generator->makeGridResizer.Get();
    if (resizer) {
      const auto* widget = GetComponent<platform::Widget>();
      // Must come before UpdateGrid below, or the leaving widget would still be among the
      // resizer's items.
      std::erase_if(resizer->items, [widget](const platform::Ref<platform::Widget>& w) { return !w || w.Get() == widget; });
    }
    // Destroy has not been called yet, so Tiles() still counts this tile; passing it lets the note
    // appear when the last design goes.
    generator->UpdateEmptyNote(this);
  }
  // Out of the layout now; the object itself goes at the end of the frame.
  gameObject->SetActive(false);
  if (platform::Transform* parent = transform->Parent())
    if (auto* grid = parent->gameObject->GetComponent<platform::UIGrid>()) {
      grid->SetEnabled(true);
      grid->Reposition();
    }
  if (generator && generator->makeGridResizer) generator->makeGridResizer->UpdateGrid();
  platform::Destroy(gameObject);
}

// ---- painter palette ----

void Item::SetBrushColor() {
  // Without painter settings the press does nothing.
  if (painter::SetPainterSettings* settings = painter::SetPainterSettings::I.Get()) settings->SetColor(color);
}

}  // namespace shell
