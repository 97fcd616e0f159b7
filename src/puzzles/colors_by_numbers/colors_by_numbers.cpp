/*
 * Numbers the sequins of a board pattern after a source picture and lets the player colour them by
 * tapping or sliding. Start builds the picture and restores saved progress; from then on finger
 * events set a gesture mode, which Update turns into painting and OnDrag into camera moves.
 * currentSequins, extras and successSequins share one index per numbered sequin, while colors,
 * countNumbers and successColors share number - 1. Every right colour goes through ColourSequin,
 * and Check then looks for finished colours and the finished picture. OnDestroy saves and hands
 * the board back.
 */
#include "puzzles/colors_by_numbers/colors_by_numbers.h"

#include <algorithm>
#include <cmath>

#include "board/segmenting.h"
#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/physics.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "puzzles/colors_by_numbers/colors_by_numbers_hints.h"
#include "puzzles/colors_by_numbers/progress_file.h"
#include "shell/game.h"
#include "shell/item.h"
#include "util/load_from_file.h"

namespace cbn {

using board::Sequin;
using platform::Color;
using platform::GameObject;
using platform::Log;
using platform::Prefs;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kMoveThreshold = 5.0f;  // pixels
// A finger that stays within kMoveThreshold for more frames than this starts a slide; one that
// moves further starts a drag at once.
constexpr int kDecisionFrames = 5;
constexpr int kMaxSlideSteps = 64;  // rays along one frame's slide

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

void SetActive(const platform::Ref<GameObject>& o, bool value) {
  if (o && o->ActiveSelf() != value) o->SetActive(value);
}

// Picker buttons are read by child position: 0 is the number label, 1 the frame of the choice, 2
// the finished mark, 3 the pattern mark. A missing child gives null, which the callers test.
GameObject* Child(GameObject* parent, int i) {
  if (!parent || i < 0 || i >= parent->transform.ChildCount()) return nullptr;
  return parent->transform.GetChild(i)->gameObject;
}

}  // namespace

// ---- lifecycle ----

void ColorsByNumbers::Awake() {
  Instance = this;
  shell::IColorsByNumbers::current.Set(this, this);
}

void ColorsByNumbers::OnDestroy() {
  // Leaving keeps every coloured sequin: the file is brought up to date with the percentage.
  if (!currentSequins.empty() && canSave) Save();
  // All three flags are set, so materials, touch areas and sequin flags go back, and the
  // controller stops calling this object.
  ResetSequins(true, true, true);
  // Another object's Awake may already have taken Instance; that entry must stay.
  if (Instance.Get() == this) Instance = nullptr;
  shell::IColorsByNumbers::current.Release(this);
}

// The 12 shapes repeat: numbers 1 and 13 both get the circle, so past 12 a shape alone does not
// tell two numbers apart.
const char* ColorsByNumbers::PatternOf(int number) {
  static const char* const kPatterns[] = {"\u25CF", "\u25B2", "\u25A0", "\u25C6", "\u2605", "\u2665",
                                          "\u2663", "\u2660", "\u25BC", "\u271A", "\u25D0", "\u2666"};
  constexpr int n = sizeof(kPatterns) / sizeof(kPatterns[0]);
  return number >= 1 ? kPatterns[(number - 1) % n] : "";
}

// Also called while the picture is being built, when successColors is still empty; the range test
// then makes the number count as unfinished.
void ColorsByNumbers::ShowPattern(GameObject* button, int number) const {
  GameObject* mark = Child(button, 3);
  if (!mark) return;
  if (auto* label = mark->GetComponent<platform::UILabel>()) label->SetText(PatternOf(number));
  // A finished number needs no telling apart.
  const bool done = number >= 1 && number <= static_cast<int>(successColors.size()) && successColors[number - 1];
  mark->SetActive(patterns && !done);
}

// Stores the choice for the next Start and refreshes what is on the screen. Highlight runs again
// because the labels of the highlighted sequins carry the shape too.
void ColorsByNumbers::SetPatterns(bool on) {
  patterns = on;
  Prefs::SetInt(kPatternsKey, on ? 1 : 0);
  for (std::size_t k = 0; k < pickers.size(); ++k) ShowPattern(pickers[k].Get(), static_cast<int>(k) + 1);
  Highlight(highlighted);
}

// Initialized has to come last: it makes pickers that depend on the pattern choice, and loads
// progress under the file prefix set here.
void ColorsByNumbers::Start() {
  patterns = Prefs::GetInt(kPatternsKey, 0) == 1;
  if (board::Segmenting* b = board::Segmenting::I.Get()) {
    b->ChangePattern();
    auto load = [](const char* path) { return platform::Resources::Load<platform::Texture2D>(path); };
    b->SetMask(load("Masks/Mask00"), load("Masks/Mask00_1"), load("Masks/Mask00_shadow"));
  }
  saveFilePath = "";  // names are relative to the data folder
  saveFilePrefix = ProgressFile::kPrefix;
  FitView();
  Initialized();
}

// The board's own controller goes first, the global one is the fallback. The result can be null.
board::SequinsController* ColorsByNumbers::Controller() const {
  if (board::Segmenting* b = board::Segmenting::I.Get())
    if (board::SequinsController* c = b->Controller()) return c;
  return board::SequinsController::I.Get();
}

// A material set on this component wins over the board's. 0 and 1 are the two layers of the first
// side, 2 and 3 belong to the second; i is not checked.
std::shared_ptr<platform::Material> ColorsByNumbers::BoardMaterial(int i) const {
  if (materials[i]) return materials[i];
  board::Segmenting* b = board::Segmenting::I.Get();
  if (!b) return nullptr;
  switch (i) {
    case 0: return b->mat1;
    case 1: return b->mat2;
    case 2: return b->mat3;
    default: return b->mat4;
  }
}

// Indices from kPhotoIndexBase up name photo files; lower ones are resources of the game.
std::shared_ptr<platform::Texture2D> ColorsByNumbers::LoadPicture(int pictureIndex) const {
  if (pictureIndex >= kPhotoIndexBase) return util::LoadFromFile::LoadTexture(PhotoFileName(pictureIndex));
  return platform::Resources::Load<platform::Texture2D>(locationsPath + itemPrefix + std::to_string(pictureIndex));
}

// Built from index, so index must be set before progress is loaded and must not change before it
// is saved.
std::string ColorsByNumbers::ProgressFileName() const {
  return saveFilePath + ProgressFile::Name(saveFilePrefix.empty() ? ProgressFile::kPrefix : saveFilePrefix, index);
}

// ---- building the numbered picture ----

void ColorsByNumbers::Initialized() {
  board::SequinsController* c = Controller();
  if (c) {
    c->onFingerDrag.Add(this, &ColorsByNumbers::OnDrag);
    c->onFingerDown.Add(this, &ColorsByNumbers::OnDown);
    c->onFingerUp.Add(this, &ColorsByNumbers::OnUp);
    // Rotation stays off while the picture is coloured; Play and ResetSequins turn it on again.
    c->canRotate = false;
    // Kept so that ResetSequins unsubscribes from this very controller, even if Controller() gives
    // another one by then.
    subscribed = c;
  } else {
    Log::Error("Colours by numbers: no finger controller; the picture cannot be coloured");
  }
  index = Prefs::GetInt(kIndexKey, 0);
  currentTexture = LoadPicture(index);
  board::Segmenting* b = board::Segmenting::I.Get();
  pattern = b ? b->def.Get() : nullptr;
  // CheckColor appends to the lists, so they must be empty before the loop below.
  Clear();
  if (!currentTexture || currentTexture->Empty()) {
    Log::Error("Colours by numbers: picture " + std::to_string(index) + " is missing; nothing to colour");
  }
  if (!b || !pattern) {
    Log::Error("Colours by numbers: no default board to colour");
    return;
  }

  const int cols = std::max(1, b->cols), rows = std::max(1, b->rows);
  // The grids must exist before the loop, because CheckColor writes the face of each numbered
  // sequin into them.
  faces.Build(cols, rows, backgroundFace);
  // Each layer samples the middle of what its faces show: the first layer its cell's middle,
  // the second layer (set half a cell right and about half a cell up) its own position.
  const float cu = 1.0f / static_cast<float>(cols), cv = 1.0f / static_cast<float>(rows);
  // With 8 columns and a picture 80 pixels wide, the cell ending at u = 0.5 covers pixels 30 to
  // 40. The first layer reads (0.5 - 0.0625) * 80 = 35, its middle, and the second reads 40. The
  // negative v offset raises the second layer's sample by a sixteenth of a row.
  const SampleMapping sampling[2] = {{1.0f, 0.5f * cu, 1.0f, 0.5f * cv}, {1.0f, 0.0f, 1.0f, -0.0625f * cv}};
  // A null picture gives size 0: each pixel then stays white, each sequin becomes background, and
  // nothing is left to colour.
  const int w = currentTexture ? currentTexture->Width() : 0, h = currentTexture ? currentTexture->Height() : 0;
  for (platform::Transform* child : pattern->transform.Children()) {
    auto* s = child->gameObject->GetComponent<Sequin>();
    if (!s || !s->materials[1]) continue;
    const std::string& name = s->materials[1]->name;
    // The material's name is the only sign of the layer, so a sequin whose material is called
    // anything else gets no number.
    int layer = name == "Sequin" ? 0 : name == "Sequin 1" ? 1 : -1;
    if (layer < 0) continue;
    // Rounded, not cut: a product such as 2.9999998 has to give column 3, not 2.
    FaceColours::Cell cell{layer, static_cast<int>(std::lround(s->uv[0].x * cols)),
                           static_cast<int>(std::lround(s->uv[0].y * rows))};
    Color pixel = Color::White();
    if (w > 0 && h > 0) {
      const int x = sampling[layer].X(s->uv[3].x, w), y = sampling[layer].Y(s->uv[3].y, h);
      pixel = currentTexture->GetPixel(x, y);
    }
    CheckColor(pixel, s, cell);
  }

  std::vector<bool> loaded;
  const std::size_t n = currentSequins.size();
  if (ProgressFile::Load(ProgressFileName(), n, loaded)) {
    // Must have its full size before ColourSequin writes into it.
    successSequins.assign(n, false);
    // The loaded flags say only which sequins are done; the colour comes from the palette. Going
    // through ColourSequin keeps faces, labels and counts the same as after painting by hand.
    for (std::size_t i = 0; i < n; ++i)
      if (loaded[i]) ColourSequin(static_cast<int>(i), colors[extras[i].number - 1]);
  } else {
    successSequins.assign(n, false);
  }
  // The percentage shown on the picture's tile follows what was restored: a lost or damaged
  // file must not leave the tile promising progress the picture does not have.
  const std::string procent = kProcentKey + std::to_string(index);
  // ColourSequin has already stored the percentage for each restored sequin, so a difference is
  // left only when none was restored.
  if (Prefs::HasKey(procent) && Prefs::GetInt(procent) != Percent(counterSuccess, ColourableCount())) {
    Log::Warning("Colours by numbers: picture " + std::to_string(index) + " was " + std::to_string(Prefs::GetInt(procent)) +
                 "% done but its progress file gives " + std::to_string(Percent(counterSuccess, ColourableCount())) +
                 "%; the percentage follows the file");
    Prefs::SetInt(procent, Percent(counterSuccess, ColourableCount()));
  }
  // All start as false, even if some are done, so that Check below finds the finished colours and
  // marks their pickers.
  successColors.assign(colors.size(), false);
  // Besides the tint, this call attaches the face grids to the board's materials.
  SetBgColor(Color::White(), Side::first);
  SetBgColor(Color(0.0f, 0.0f, 0.0f, 1.0f), Side::second);
  // Goes with number 1, which AddColor has made the current one.
  if (!colors.empty()) currentColor = colors[0];
  // A picture restored complete goes on to Ready from here.
  Check();
}

// Sorts one sequin into background or numbered. A background sequin enters no list, so list
// positions count just the sequins to be coloured.
void ColorsByNumbers::CheckColor(Color clr, Sequin* sequin, FaceColours::Cell cell) {
  const Color rounded = RoundColor(clr);
  sequin->success = false;
  sequin->isBackground = IsBackground(rounded);
  auto* box = sequin->gameObject->GetComponent<platform::BoxCollider>();
  auto* sphere = sequin->gameObject->GetComponent<platform::SphereCollider>();
  if (sequin->isBackground) {
    // Only the flat box: the round touch areas reach over the neighbours and would take their taps.
    if (sphere) sphere->SetEnabled(false);
    return;
  }
  // The entry with the cell has to be in extras before AddColor, which takes the length of
  // currentSequins as the new index and adds a blank entry if extras has none there.
  Extra extra;
  extra.cell = cell;
  extras.push_back(extra);
  AddColor(rounded, sequin);
  // Uses the index AddColor has just given.
  SetFace(sequin->index, defaultColor);
  // A numbered sequin answers through its round area alone until Play or ResetSequins turns both
  // on.
  if (box) box->SetEnabled(false);
  if (sphere) sphere->SetEnabled(true);
}

// Gives the sequin the next index and the number of its colour. Sequins of red, blue and red get
// 1, 2 and 1 and leave counts of 2 and 1. A colour met for the first time also gets a picker
// button, if there is a template and a grid.
void ColorsByNumbers::AddColor(Color color, Sequin* sequin) {
  if (!sequin) return;
  if (extras.size() <= currentSequins.size()) extras.emplace_back();  // called without CheckColor
  sequin->index = static_cast<int>(currentSequins.size());
  currentSequins.emplace_back(sequin);
  sequin->color = color;
  sequin->currentColor = defaultColor;
  Extra& extra = extras[sequin->index];
  extra.face = defaultColor;
  extra.label = numberColor;

  for (std::size_t k = 0; k < colors.size(); ++k) {
    if (SameColor(colors[k], color)) {
      extra.number = static_cast<int>(k) + 1;
      CreateNumber(sequin, extra.number);
      countNumbers[k] += 1;
      return;
    }
  }
  // counter and colors grow together and are cleared together, so number - 1 is the colour's
  // position.
  const int number = ++counter;
  colors.push_back(color);
  extra.number = number;
  GameObject* grid = pickerGridObjs.empty() ? nullptr : pickerGridObjs[0].Get();
  if (pickerTemplate && grid) {
    GameObject* button = platform::Instantiate(pickerTemplate.Get(), &grid->transform);
    button->name = "Color" + std::to_string(number);
    button->SetActive(true);
    // The game keeps its own list of these buttons; Clear takes them out of it again.
    if (shell::Game* game = shell::Game::I.Get()) game->pickers.emplace_back(button);
    pickers.emplace_back(button);
    if (number == 1) {
      // The first colour is the choice at the start, so its frame is shown without a press.
      if (GameObject* frame = Child(button, 1)) frame->SetActive(true);
      currentNumber = 1;
    }
    if (GameObject* labelObject = Child(button, 0))
      if (auto* label = labelObject->GetComponent<platform::UILabel>()) {
        label->SetText(std::to_string(number));
        label->SetColor(ContrastInk(color));
      }
    if (auto* sprite = button->GetComponent<platform::UISprite>()) sprite->SetColor(color);
    if (GameObject* mark = Child(button, 3))
      if (auto* label = mark->GetComponent<platform::UILabel>()) label->SetColor(ContrastInk(color));
    ShowPattern(button, number);
    if (auto* item = button->GetComponent<shell::Item>()) {
      item->color = color;
      item->indexColor = number;
      // The ring follows the choice.
      if (auto* press = button->GetComponent<platform::UIButton>())
        press->onClick.Add([ref = platform::Ref<shell::Item>(item)] {
          // A Ref is captured and tested because the item may be destroyed while the button still
          // holds this callback.
          if (ref) ref->UpdateLight();
        });
    }
    if (auto* layout = grid->GetComponent<platform::UIGrid>()) {
      layout->Reposition();
      layout->SetEnabled(true);
    }
  } else if (number == 1) {
    currentNumber = 1;
  }
  CreateNumber(sequin, number);
  // Runs with or without a button, so countNumbers stays as long as colors.
  countNumbers.push_back(1);
}

// The label is an object apart from the sequin, set at its position lowered by offset and at the
// depth numberZ. The sequin's reference to it is what ColourSequin uses to hide it and Clear to
// destroy it.
GameObject* ColorsByNumbers::CreateNumber(Sequin* sequin, int value) {
  GameObject* label = GameObject::Create("Number", numbersRoot ? &numbersRoot->transform : nullptr);
  const Vector3 p = sequin->transform->Position();
  label->transform.SetPosition({p.x, p.y - offset, numberZ});
  auto* text = label->AddComponent<platform::TextMesh>();
  text->text = std::to_string(value);
  text->font = numberFont;
  text->fontSize = numberFontSize;
  text->characterSize = numberCharacterSize;
  text->anchor = platform::TextAnchor::MiddleCenter;
  text->alignment = platform::TextAlignment::Center;
  text->richText = false;
  text->color = numberColor;
  sequin->number = label;
  return label;
}

// Destroys the buttons and labels and puts the lists and counters back to the start, so that
// another picture can be built.
void ColorsByNumbers::Clear() {
  for (auto& p : pickers)
    if (p) platform::Destroy(p.Get());
  // Has to come before pickers.clear(), because the filter looks up each of the game's buttons in
  // pickers.
  if (shell::Game* game = shell::Game::I.Get()) {
    std::erase_if(game->pickers, [this](const platform::Ref<GameObject>& o) {
      return std::any_of(pickers.begin(), pickers.end(), [&](const auto& p) { return p.Get() == o.Get(); });
    });
  }
  pickers.clear();
  for (auto& s : currentSequins)
    if (s && s->number) platform::Destroy(s->number.Get());
  currentSequins.clear();
  extras.clear();
  colors.clear();
  countNumbers.clear();
  successColors.clear();
  successSequins.clear();
  counter = 0;
  counterSuccess = 0;
  currentNumber = 0;
  highlighted = 0;
}

// ---- faces, labels, colouring ----

void ColorsByNumbers::SetFace(int i, Color c) {
  // The remembered face and the drawn cell change together. Tap, Slide and Highlight compare
  // against the remembered one, so writing to the grid alone would mislead them.
  if (i < 0 || i >= static_cast<int>(extras.size())) return;
  extras[i].face = c;
  faces.Set(extras[i].cell, c);
}

void ColorsByNumbers::SetLabelColor(int i, Color c) {
  if (i < 0 || i >= static_cast<int>(extras.size())) return;
  // Recorded even if the label is gone, so LabelColor gives the last colour set.
  extras[i].label = c;
  if (Sequin* s = currentSequins[i].Get())
    if (s->number)
      if (auto* text = s->number->GetComponent<platform::TextMesh>()) text->color = c;
}

void ColorsByNumbers::SetLabelText(int i, const std::string& text) {
  // Highlight calls this for each sequin, so an equal text is left as it is.
  if (i < 0 || i >= ColourableCount()) return;
  if (Sequin* s = currentSequins[i].Get())
    if (s->number)
      if (auto* mesh = s->number->GetComponent<platform::TextMesh>(); mesh && mesh->text != text) mesh->text = text;
}

std::string ColorsByNumbers::LabelText(int i) const {
  if (i < 0 || i >= ColourableCount()) return {};
  const Sequin* s = currentSequins[i].Get();
  const auto* mesh = s && s->number ? s->number->GetComponent<platform::TextMesh>() : nullptr;
  return mesh ? mesh->text : std::string();
}

// Marks a sequin as done. The success test lets this happen once per sequin, so neither count can
// move twice. i must be a valid index, as it is not checked. Check is left to the caller, who can
// paint several sequins first.
void ColorsByNumbers::ColourSequin(int i, Color c) {
  Sequin* s = currentSequins[i].Get();
  if (!s || s->success) return;
  // The face shows the product, not the palette colour: 0.8 with a multiplier of 0.5 is painted as
  // 0.4.
  const Color painted = Multiply(c, multiplier);
  SetFace(i, painted);
  s->currentColor = painted;
  if (s->number) s->number->SetActive(false);
  s->success = true;
  successSequins[i] = true;
  counterSuccess += 1;
  const int k = extras[i].number - 1;
  // Check takes a count of 0 as a finished colour.
  if (k >= 0 && k < static_cast<int>(countNumbers.size())) countNumbers[k] -= 1;
  // The percentage is stored at once, the file only by Save. If the two disagree at the next
  // start, Initialized follows the file.
  Prefs::SetInt(kProcentKey + std::to_string(index), Percent(counterSuccess, ColourableCount()));
}

// Marks colours with no sequin left, then ends the colouring when the whole picture is done.
// successColors and isPlaying keep either from happening twice, so it can be called after any
// stroke. A picture without numbered sequins does not complete.
void ColorsByNumbers::Check() {
  GameObject* grid = pickerGridObjs.empty() ? nullptr : pickerGridObjs[0].Get();
  for (std::size_t k = 0; k < countNumbers.size(); ++k) {
    if (countNumbers[k] != 0 || successColors[k]) continue;
    successColors[k] = true;
    // When no pickers were made, the grid's own children are taken as the buttons, in number
    // order.
    GameObject* button = k < pickers.size() ? pickers[k].Get() : Child(grid, static_cast<int>(k));
    if (!button) continue;
    if (auto* sprite = button->GetComponent<platform::UISprite>()) {
      // The tint for mistakes serves here as the look of a used-up button, which also stops being
      // a target for touches.
      sprite->SetColor(wrong);
      sprite->raycastTarget = false;
    }
    if (GameObject* label = Child(button, 0)) label->SetActive(false);
    if (GameObject* done = Child(button, 2)) done->SetActive(true);
    // successColors is already set for this colour, so this hides the mark.
    ShowPattern(button, static_cast<int>(k) + 1);
  }
  if (!isPlaying && !currentSequins.empty() && counterSuccess == ColourableCount()) Ready();
}

// Changes over from colouring to the finished picture. isPlaying goes first: it stops taps, slides
// and camera drags and keeps Check from coming here again. unzoomCam lets Update ease the view out
// to the whole board.
void ColorsByNumbers::Ready() {
  isPlaying = true;
  unzoomCam = true;
  for (auto& o : pickerGridObjs) SetActive(o, false);
  SetActive(playBtn, true);
  SetActive(selectBtn, true);
  // Hints end with the colouring. One still running is also switched off in Prefs, so that it is
  // not found active at the next start.
  if (ColorsByNumbersHints* hints = ColorsByNumbersHints::Instance.Get()) {
    if (hints->button) hints->button->gameObject->SetActive(false);
    SetActive(hints->HintForAd, false);
    hints->stopTimer = true;
    if (hints->active) {
      hints->active = false;
      Prefs::SetInt(ColorsByNumbersHints::kHintActiveKey, 0);
      if (hints->timerLable) hints->timerLable->gameObject->SetActive(false);
    }
  }
  // No sequin has number 0, so each goes back to its own face and plain label.
  Highlight(0);
  SetActive(currency, true);
  SetActive(currencyCristal, true);
  const std::string prize = kPrizeKey + std::to_string(index);
  // Written only if absent, so finishing or reopening the picture does not set a later value back
  // to 1.
  if (!Prefs::HasKey(prize)) Prefs::SetInt(prize, 1);
  if (canSave) Save();
  // Comes last, so listeners find the interface switched and the saving above done.
  onComplete.Invoke();
}

void ColorsByNumbers::Save() {
  // With nothing numbered there is no progress to write, and an existing file stays as it is.
  if (currentSequins.empty()) return;
  ProgressFile::Save(ProgressFileName(), successSequins);
}

// Stops the timed save, the one at completion and the one on leaving. The percentage in Prefs
// still follows each painted sequin.
void ColorsByNumbers::StopSave() { canSave = false; }

void ColorsByNumbers::SetCurrent(Color color, int number) {
  // The palette's number decides: the button's picture may be tinted while it is pressed.
  if (number >= 1 && number <= static_cast<int>(colors.size()))
    currentColor = colors[number - 1];
  else
    currentColor = color;
  currentNumber = number;
}

// Goes through the whole picture each time, so one pass both undoes the last choice and shows the
// new one. It changes the shown face alone; s->currentColor keeps what has to come back later.
void ColorsByNumbers::Highlight(int number) {
  highlighted = number;
  for (int i = 0; i < ColourableCount(); ++i) {
    Sequin* s = currentSequins[i].Get();
    if (!s) continue;
    if (number > 0 && extras[i].number == number) {
      const Color want = s->color;
      if (!s->success) {
        // The number takes the colour it wants: on a light one, a dark face keeps it readable.
        float lumaWant = 0.299f * want.r + 0.587f * want.g + 0.114f * want.b;
        float lumaHint = 0.299f * hintColor.r + 0.587f * hintColor.g + 0.114f * hintColor.b;
        // With a hint face of brightness 0.8, a wanted colour of 0.6 differs by 0.2 and gets the
        // dark face, while one of 0.3 differs by 0.5 and gets the normal one.
        SetFace(i, std::fabs(lumaWant - lumaHint) < 0.3f ? hintColorDark : hintColor);
      }
      SetLabelColor(i, want);
      // With patterns on, number 3 is written as 3 followed by a square.
      SetLabelText(i, patterns ? std::to_string(extras[i].number) + PatternOf(extras[i].number)
                               : std::to_string(extras[i].number));
    } else {
      if (!SameColor(extras[i].face, s->currentColor)) SetFace(i, s->currentColor);
      SetLabelColor(i, numberColor);
      SetLabelText(i, std::to_string(extras[i].number));
    }
  }
}

// ---- board tints and handing the board back ----

void ColorsByNumbers::SetBgColor(Color color, Side side, int /*nextStep*/) {
  if (side == Side::first || side == Side::both) {
    // Side 1 shows the faces' own colours; its background sequins take the tint.
    backgroundFace = color;
    // Background sequins are in none of the lists, so the pattern's children are searched and the
    // cell is worked out from uv as in Initialized.
    if (board::Segmenting* b = board::Segmenting::I.Get()) {
      for (platform::Transform* child : pattern ? pattern->transform.Children() : std::vector<platform::Transform*>{}) {
        auto* s = child->gameObject->GetComponent<Sequin>();
        if (!s || !s->isBackground || !s->materials[1]) continue;
        int layer = s->materials[1]->name == "Sequin" ? 0 : 1;
        faces.Set({layer, static_cast<int>(std::lround(s->uv[0].x * b->cols)),
                   static_cast<int>(std::lround(s->uv[0].y * b->rows))},
                  color);
      }
    }
    for (int i = 0; i < 2; ++i)
      if (auto m = BoardMaterial(i)) m->SetColor("_Color", Color::White());
    // Before Initialized has built the grids there is nothing to attach, and the tint is just
    // remembered in backgroundFace.
    if (faces.Built()) faces.Attach(BoardMaterial(0), BoardMaterial(1));
  }
  if (side == Side::second || side == Side::both) {
    // The second side carries no picture: a plain tint, with the second texture taken off.
    for (int i = 2; i < 4; ++i)
      if (auto m = BoardMaterial(i)) {
        m->SetColor("_Color", color);
        m->SetTexture("_SecondTex", nullptr);
      }
  }
}

// The flags choose what goes back: materials, touch areas, or the flags on the sequins. The finger
// events are dropped and rotation is allowed again whatever the flags say.
void ColorsByNumbers::ResetSequins(bool materialsToo, bool colliders, bool script) {
  board::Segmenting* b = board::Segmenting::I.Get();
  if (materialsToo) {
    for (int i = 0; i < 2; ++i)
      if (auto m = BoardMaterial(i)) {
        // Only this mode's own face grid is taken off; a texture that someone else has set since
        // stays.
        if (m->GetTexture("_SecondTex") == faces.Layer(i)) m->SetTexture("_SecondTex", nullptr);
      }
    // The second layer's picture sits a little off the first's on the board.
    if (b)
      if (auto m = BoardMaterial(1)) m->SetTextureOffset("_SecondTex", {b->offsetX, b->offsetY});
  }
  if (pattern) {
    for (platform::Transform* child : pattern->transform.Children()) {
      auto* s = child->gameObject->GetComponent<Sequin>();
      if (!s) continue;
      if (colliders) {
        // The board's own strokes use both touch areas.
        if (auto* box = child->gameObject->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
        if (auto* sphere = child->gameObject->GetComponent<platform::SphereCollider>()) sphere->SetEnabled(true);
      }
      if (script) {
        s->success = false;
        s->isBackground = false;
      }
    }
  }
  // Uses the controller remembered at subscription, not the one Controller() would give now.
  if (board::SequinsController* c = subscribed.Get()) {
    c->onFingerDrag.Remove(this, &ColorsByNumbers::OnDrag);
    c->onFingerDown.Remove(this, &ColorsByNumbers::OnDown);
    c->onFingerUp.Remove(this, &ColorsByNumbers::OnUp);
    c->canRotate = true;
  }
  // A second call then finds no controller and leaves rotation alone.
  subscribed = nullptr;
}

// ---- after completion ----

void ColorsByNumbers::Play() {
  // The finished picture can be stroked again, so the rotation held back since Initialized
  // returns.
  if (board::SequinsController* c = Controller()) c->canRotate = true;
  // Strokes sweep both touch areas of every piece, as on the plain board.
  if (pattern)
    for (platform::Transform* child : pattern->transform.Children()) {
      if (auto* box = child->gameObject->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
      if (auto* sphere = child->gameObject->GetComponent<platform::SphereCollider>()) sphere->SetEnabled(true);
    }
  SetActive(playBtn, false);
  // ShowSelect is a toggle; calling it only while the panel is open closes it.
  if (show) ShowSelect();
}

void ColorsByNumbers::ShowSelect() {
  // Flips the panel and lets it decide the stroke direction: open sets rotateUp, closed sets
  // rotateDown.
  show = !show;
  for (auto& o : selectObjs) SetActive(o, show);
  if (shell::Game* game = shell::Game::I.Get()) {
    game->rotateUp = show;
    game->rotateDown = !show;
  }
}

// ---- gestures ----

void ColorsByNumbers::OnDown() {
  // A new touch reopens the decision in Gestures, which counts frames from 0 and measures movement
  // from fingerPosForDrag.
  checkMode = true;
  frameCount = 0;
  if (isPlaying) return;
  board::SequinsController* c = Controller();
  if (!c || c->fingers.empty()) return;
  fingerPosForDrag = c->fingers[0]->data.position;
  // The interface takes its own touches before they reach the board's rectangle, so a touch
  // the controller hears began on the board.
  isUI = false;
  if (c->fingers.size() >= 2) {
    // Both start points and their distance are taken now, so the first OnDrag sees just the change
    // since this moment and neither zoom nor view jumps.
    mode = 2;
    firstFinger = c->fingers[0]->data.position;
    secondFinger = c->fingers[1]->data.position;
    distance = Distance(firstFinger, secondFinger);
    firstFingerLast = firstFinger;
    secondFingerLast = secondFinger;
  } else {
    mode = 1;
    firstFingerLast = c->fingers[0]->data.position;
  }
}

void ColorsByNumbers::Gestures() {
  // Decides once per touch between slide (dragMode 2) and camera drag (dragMode 1). A finger 2
  // pixels away at the sixth frame starts a slide; one 12 pixels away at the second frame starts a
  // drag. While dragMode is 0 the touch can still end as a tap.
  board::SequinsController* c = Controller();
  if (!c || c->fingers.empty() || !checkMode) return;
  if (dragMode == 0) frameCount += 1;
  const float moved = Distance(c->fingers[0]->data.position, fingerPosForDrag);
  if (frameCount <= kDecisionFrames && moved <= kMoveThreshold) return;
  if (moved < kMoveThreshold) {
    dragMode = 2;
    frameCount = 0;
    // The slide begins where the finger is now, so the small drift before the decision is not
    // painted.
    slideLast = c->fingers[0]->data.position;
  } else {
    dragMode = 1;
  }
  checkMode = false;
}

// A touch that became neither slide nor drag is a tap. The position comes from fingers[0], so the
// controller must still list the lifted finger when it raises the event; with an empty list
// nothing is painted.
void ColorsByNumbers::OnUp() {
  if (dragMode == 0 && !isPlaying) {
    board::SequinsController* c = Controller();
    if (c && !c->fingers.empty() && (mode == 1 || mode == 3) && !isUI) Tap(c->fingers[0]->data.position);
  }
  dragMode = 0;
}

// Gives the numbered sequin at a screen point, or null. Only the one hit the ray reports is looked
// at, so background or another object there ends the search.
Sequin* ColorsByNumbers::SequinUnder(Vector2 screen) const {
  const platform::Camera* cam = mainCam.Get();
  if (!cam) return nullptr;
  platform::Ray ray = cam->ScreenPointToRay(screen);
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(ray.origin, ray.direction, hit)) return nullptr;
  if (!hit.gameObject || hit.gameObject->tag != "Sequin") return nullptr;
  auto* s = hit.gameObject->GetComponent<Sequin>();
  if (!s || s->isBackground) return nullptr;
  // The list must hold this very sequin at its index; one from another pattern could carry a
  // number that now belongs to a different sequin.
  if (s->index < 0 || s->index >= ColourableCount() || currentSequins[s->index].Get() != s) return nullptr;
  return s;
}

// Paints the sequin if the chosen colour is its own; otherwise marks it as a mistake. A mistake
// changes no count and keeps the label, so the right colour can still be put on later.
void ColorsByNumbers::Tap(Vector2 screen) {
  Sequin* s = SequinUnder(screen);
  if (!s) return;
  const int i = s->index;
  const Color painted = Multiply(currentColor, multiplier);
  // The choice is compared with the target before the multiplier, the face after it, because faces
  // hold the product.
  if (SameColor(currentColor, s->color) && !SameColor(extras[i].face, painted)) {
    ColourSequin(i, currentColor);
    Check();
    return;
  }
  if (!SameColor(extras[i].face, painted) && !s->success) {
    SetFace(i, wrong);
    // Stored as well as shown, so Highlight brings the mistake back when it restores the faces.
    s->currentColor = wrong;
  }
  Check();
}

void ColorsByNumbers::Slide() {
  // Paints along the finger's path. Unlike a tap, it leaves no mistake mark on sequins of another
  // colour, so the finger can cross them freely.
  board::SequinsController* c = Controller();
  if (dragMode != 2 || isPlaying || !c || c->fingers.empty()) return;
  const Vector2 now = c->fingers[0]->data.position;
  const Vector2 from = slideLast;
  // Moved on before the mode is tested, so a stretch passed with two fingers is not painted
  // afterwards.
  slideLast = now;
  if ((mode == 1 || mode == 3) && !isUI) {
    // A quick finger crosses several sequins between two frames: every one on its way counts,
    // not only those it happens to be over when a frame comes.
    const int steps = std::clamp(static_cast<int>(std::ceil(Distance(from, now) / SlideStep())), 1, kMaxSlideSteps);
    // With a step of 8 pixels, a move of 30 gives ceil(3.75) = 4 rays, the last one at the finger
    // itself. A finger at rest still gets one ray. k starts at 1 because the start point was
    // tested in the frame before.
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      if (Sequin* s = SequinUnder(from + (now - from) * t)) {
        const int i = s->index;
        if (SameColor(currentColor, s->color) && !SameColor(extras[i].face, Multiply(currentColor, multiplier)))
          ColourSequin(i, currentColor);
      }
    }
  }
  // Once for the whole stretch is enough, since the counts are already up to date.
  Check();
}

float ColorsByNumbers::SlideStep() const {
  // A third of a sequin on the screen, at the zoom of the moment.
  const platform::Camera* cam = mainCam.Get();
  const board::Segmenting* b = board::Segmenting::I.Get();
  // The fixed step also keeps a size of 0 out of the division below.
  if (!cam || !b || cam->orthographicSize <= 0.0f) return 4.0f;
  // orthographicSize is half the view's height in world units, hence the 2. A view 1600 pixels
  // high at size 5 has 160 pixels per unit, so a scale of 0.3 gives 48 pixels per sequin and a
  // step of 16.
  const float pixelsPerUnit = cam->PixelRect().height / (2.0f * cam->orthographicSize);
  return std::max(2.0f, b->scale * pixelsPerUnit / 3.0f);
}

void ColorsByNumbers::OnDrag() {
  if (dragMode != 1 || isPlaying) return;
  board::SequinsController* c = Controller();
  if (!c || c->fingers.empty()) return;
  if ((mode == 1 || mode == 3) && !isUI) {
    // Mode 3 is a one-finger touch that has moved the camera; the tests elsewhere treat it like
    // mode 1.
    mode = 3;
    const Vector2 finger = c->fingers[0]->data.position;
    // rtcamOffsetX is half the visible width, as ClampCamera last measured it, so the shift
    // shrinks as the view zooms in. With a positive panFactor the minus sends the camera against
    // the finger, and the board follows the finger.
    MoveCamera((finger - firstFingerLast) * (-rtcamOffsetX * panFactor));
    firstFingerLast = finger;
  } else if (mode == 2 && c->fingers.size() >= 2) {
    firstFinger = c->fingers[0]->data.position;
    secondFinger = c->fingers[1]->data.position;
    const float d = Distance(firstFinger, secondFinger);
    // The change since the last event, not since the start, because distance is renewed each time.
    // A smaller camera size means a closer view, so the sign of pinchFactor decides which way
    // spreading the fingers zooms.
    delta = d - distance;
    distance = d;
    if (mainCam) SetSize(mainCam->orthographicSize + delta * pinchFactor);
    // The two movements are added: fingers going 10 pixels apart in opposite directions cancel out
    // and only zoom, while fingers moving together pan.
    MoveCamera(((firstFinger - firstFingerLast) + (secondFinger - secondFingerLast)) * (rtcamOffsetX * pinchPanFactor));
    firstFingerLast = firstFinger;
    secondFingerLast = secondFinger;
  }
}

// ---- camera ----

void ColorsByNumbers::SetSize(float size) {
  // The inner max keeps the limits in order, as std::clamp is undefined when the lower one is
  // greater. Both cameras get the same size.
  size = std::clamp(size, minSize, std::max(minSize, maxSize));
  if (mainCam) mainCam->orthographicSize = size;
  if (secCam) secCam->orthographicSize = size;
}

// Does not look at the board's edges; ClampCamera pulls the view back in LateUpdate.
void ColorsByNumbers::MoveCamera(Vector2 worldDelta) {
  if (!mainCam) return;
  Vector3 p = mainCam->transform->Position();
  mainCam->transform->SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

// Sets the four edge points that ClampCamera keeps the view within, from the board's size or,
// without fitFullView or a board, from what the camera shows now. Start calls it once, and Update
// again whenever the aspect changes.
void ColorsByNumbers::FitView() {
  platform::Camera* cam = mainCam.Get();
  if (!cam) return;
  // Has to be read before the next line overwrites the 0 that stands for a view not fitted yet.
  const bool first = fittedAspect == 0.0f;
  fittedAspect = cam->Aspect();
  board::Segmenting* b = board::Segmenting::I.Get();
  if (fitFullView && b) {
    // The whole board in sight, with a rim of cloth on the longer side of the screen.
    const float sc = b->scale;
    const int cols = std::max(1, b->cols), rows = std::max(1, b->rows);
    const Vector3 sp = b->spawnPoint ? b->spawnPoint->transform.Position() : Vector3();
    // spawnPoint is the middle of the first sequin. With scale 1 and 10 columns from x = 0 the
    // last column stands at 9; the second layer's half cell and half a sequin bring the right edge
    // to 10. The top follows the same way, with the second layer 0.5625 up.
    const float left = sp.x - 0.5f * sc, right = sp.x + static_cast<float>(cols) * sc;
    const float bottom = sp.y - 0.5f * sc, top = sp.y + (static_cast<float>(rows) - 1.0f + 0.5625f + 0.5f) * sc;
    const float aspect = fittedAspect > 0.0f ? fittedAspect : 9.0f / 16.0f;
    // The size is half a height, so the half width is divided by the aspect. A board of 10 by 10
    // in a view half as wide as high needs max(5, 10) = 10, and 10.1 with the rim.
    const float full = 1.01f * std::max(0.5f * (top - bottom), 0.5f * (right - left) / aspect);
    const Vector3 centre{0.5f * (left + right), 0.5f * (bottom + top), b->z - 10.0f};
    // A new shape of the view (the window, the bars around the board) keeps the zoom; a full
    // view stays a full view, and the ease-out after completion goes on toward the new one.
    const bool wasFull = first || cam->orthographicSize >= maxSize - 1e-3f;
    if (first) {
      cam->orthographic = true;
      cam->transform->SetRotation(platform::Quaternion::Identity());
      cam->transform->SetPosition(centre);
    }
    // wasFull was judged by the old limit, so maxSize may change only now; SetSize clamps against
    // the new value and must follow.
    maxSize = full;
    SetSize(wasFull && !unzoomCam ? full : std::min(cam->orthographicSize, full));
    startRM = {centre.x + full * aspect, centre.y, centre.z};
    startLM = {centre.x - full * aspect, centre.y, centre.z};
    startMT = {centre.x, centre.y + full, centre.z};
    startMB = {centre.x, centre.y - full, centre.z};
    return;
  }
  // The view's own rectangle on the screen: the bars above and below the board are not in it.
  const platform::Rect r = cam->PixelRect();
  const float near = cam->nearClipPlane;
  const float midX = r.x + std::floor(r.width / 2.0f), midY = r.y + std::floor(r.height / 2.0f);
  // Here the view of this moment is taken as the whole area the camera may show.
  startRM = cam->ScreenToWorldPoint({r.x + r.width, midY, near});
  startLM = cam->ScreenToWorldPoint({r.x, midY, near});
  startMT = cam->ScreenToWorldPoint({midX, r.y + r.height, near});
  startMB = cam->ScreenToWorldPoint({midX, r.y, near});
}

void ColorsByNumbers::ClampCamera() {
  // Measures half the visible width and height at the current zoom and keeps the camera's centre
  // that far inside the edges from FitView.
  platform::Camera* cam = mainCam.Get();
  if (!cam) return;
  const Vector3 p = cam->transform->Position();
  const float near = cam->nearClipPlane;
  const platform::Rect r = cam->PixelRect();
  const Vector3 right = cam->ScreenToWorldPoint({r.x + r.width, r.y + std::floor(r.height / 2.0f), near});
  const Vector3 top = cam->ScreenToWorldPoint({r.x + std::floor(r.width / 2.0f), r.y + r.height, near});
  // In the board's plane: the near plane's own distance would only shrink the free area.
  rtcamOffsetX = std::fabs(right.x - p.x);
  rtcamOffsetY = std::fabs(top.y - p.y);
  // Edges at -5 and 5 with a half width of 3 let the centre move from -2 to 2. With a half width
  // of 6 the limits cross at 1 and -1, where std::clamp would be undefined, so the centre goes to
  // the middle, 0.
  auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : 0.5f * (lo + hi); };
  const float x = clamp(p.x, startLM.x + rtcamOffsetX, startRM.x - rtcamOffsetX);
  const float y = clamp(p.y, startMB.y + rtcamOffsetY, startMT.y - rtcamOffsetY);
  if (x != p.x || y != p.y) cam->transform->SetPosition({x, y, p.z});
}

// ---- per frame ----

void ColorsByNumbers::Update() {
  if (mainCam && mainCam->Aspect() != fittedAspect) {
    // The window changed shape: frame the board again from the full view.
    FitView();
  }
  // Gestures runs before Slide, so a touch that has just become a slide paints in the same frame.
  Gestures();
  Slide();
  // Stops with the completed picture, so the wheel does not work against the ease-out below.
  if (!isPlaying && platform::Input::mouseScrollDelta.y != 0.0f && mainCam)
    SetSize(mainCam->orthographicSize - platform::Input::mouseScrollDelta.y * wheelStep);
  if (unzoomCam && mainCam) {
    // Goes 0.1 a frame and snaps to maxSize within the last 0.1, since equal steps would seldom
    // meet it exactly: from 4 toward 5.05 it takes ten steps to about 5, then lands on 5.05 and
    // ends.
    float s = mainCam->orthographicSize;
    if (std::fabs(maxSize - s) <= 0.1f)
      s = maxSize;
    else
      s += s < maxSize ? 0.1f : -0.1f;
    mainCam->orthographicSize = s;
    if (secCam) secCam->orthographicSize = s;
    if (s >= maxSize) unzoomCam = false;
  }
  // The file is written at each interval whether or not anything changed, which limits what is
  // lost if the game stops without OnDestroy.
  if (canSave) {
    timer += platform::Time::deltaTime;
    if (timer >= autoSaveTime) {
      timer = 0.0f;
      Save();
    }
  }
}

// Runs after Update, so the zoom steps made there are already in the size that the limits are
// worked out from.
void ColorsByNumbers::LateUpdate() { ClampCamera(); }

// ---- reading ----

int ColorsByNumbers::NumberOf(int i) const {
  // 0 means no number, as numbers begin at 1.
  return i >= 0 && i < static_cast<int>(extras.size()) ? extras[i].number : 0;
}

// The face as shown, which may be a hint or a mistake and not the sequin's target colour.
Color ColorsByNumbers::FaceColor(int i) const {
  return i >= 0 && i < static_cast<int>(extras.size()) ? extras[i].face : Color::White();
}

Color ColorsByNumbers::LabelColor(int i) const {
  return i >= 0 && i < static_cast<int>(extras.size()) ? extras[i].label : Color::White();
}

// False once the sequin is painted, because ColourSequin hides the label.
bool ColorsByNumbers::LabelShown(int i) const {
  if (i < 0 || i >= ColourableCount()) return false;
  const Sequin* s = currentSequins[i].Get();
  return s && s->number && s->number->ActiveSelf();
}

// Uses the camera that SequinUnder casts its ray from, so the point can serve as the position of a
// tap.
Vector2 ColorsByNumbers::ScreenPointOf(int i) const {
  if (i < 0 || i >= ColourableCount() || !mainCam || !currentSequins[i]) return {};
  Vector3 p = mainCam->WorldToScreenPoint(currentSequins[i]->transform->Position());
  return {p.x, p.y};
}

}  // namespace cbn
