/*
 * Builds the drawing screen: a half-transparent canvas over the board, a tools layer with palette,
 * brush size, undo and clear, a panel of reference pictures, the button that saves the finished
 * board, and the two entries that open painting and photos. AddPainter fills fields of the shared
 * Game object, and button presses go back through Game::I, which is looked up again at each press.
 * Small components poll the Game and the paint surface in LateUpdate, so labels, rings and the
 * preview follow any change without being told. The tools object sits in paintMenuObjs, and the
 * save button reads that list to know when painting is over. Cameras and play objects must already
 * be in the Game when the builders run.
 */
#include "scenes/painter_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "painter/board_canvas_frame.h"
#include "painter/picture_manager.h"
#include "painter/set_painter_settings.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/paint/paint_surface.h"
#include "platform/render/display.h"
#include "platform/store/pictures_folder.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_texture.h"
#include "scenes/photo_screen.h"
#include "shell/item.h"
#include "shell/item_button.h"
#include "shell/back_key_action.h"
#include "shell/menu_button.h"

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

// The brush colours of the palette; the last button is the eraser.
const std::vector<Color>& BrushPalette() {
  // Eleven colours plus the eraser make twelve buttons, which just fill one line of the palette
  // grid in AddPainter (maxPerLine 12). A twelfth colour would push the eraser onto a second line.
  static const std::vector<Color> colours = {
      {0.10f, 0.10f, 0.13f}, {1.0f, 1.0f, 1.0f},    {0.93f, 0.22f, 0.27f}, {1.0f, 0.58f, 0.20f},
      {1.0f, 0.86f, 0.22f},  {0.36f, 0.78f, 0.36f}, {0.27f, 0.70f, 0.93f}, {0.27f, 0.36f, 0.88f},
      {0.62f, 0.40f, 0.92f}, {0.98f, 0.52f, 0.72f}, {0.55f, 0.36f, 0.22f},
  };
  return colours;
}

std::shared_ptr<platform::Texture2D> MakeCanvas(const char* name) {
  auto canvas = std::make_shared<platform::Texture2D>(kCanvasWidth, kCanvasHeight);
  canvas->name = name;
  // Clamp keeps sampling at the border from wrapping round, so a stroke on one edge does not bleed
  // in on the opposite one.
  canvas->wrapMode = platform::TextureWrapMode::Clamp;
  canvas->Apply();
  return canvas;
}

// The reference picture sets: "Painter/Sets/Set<N>_<step>" for N 1..7, steps from 0.
std::vector<std::shared_ptr<platform::Texture2D>> LoadSet(int number) {
  std::vector<std::shared_ptr<platform::Texture2D>> set;
  // Loading stops at the first missing step, so the files must be numbered without gaps: with
  // steps 0 to 4 and 6 present, the set holds five pictures and step 6 is not reached. At most
  // twelve steps (0 to 11) are read, and a set without step 0 comes back empty.
  for (int step = 0; step < 12; ++step) {
    const std::string path = "Painter/Sets/Set" + std::to_string(number) + "_" + std::to_string(step);
    auto t = platform::Resources::Load<platform::Texture2D>(path);
    if (!t) break;
    set.push_back(std::move(t));
  }
  return set;
}

// Shows which canvas is being painted and what the main button does next.
class PainterStepLabels : public platform::Component {
 public:
  platform::Ref<UILabel> title, next;
  std::string firstTitle, secondTitle, nextText, doneText;

 protected:
  // The side is read from the Game each frame instead of being pushed here, so the labels stay
  // right whichever code changes paintSide. The texts are resolved once, when the screen is built.
  void LateUpdate() override {
    Game* game = Game::I.Get();
    if (!game) return;
    const bool first = game->paintSide == Game::PaintSide::First;
    if (title) title->SetText(first ? firstTitle : secondTitle);
    if (next) next->SetText(first ? nextText : doneText);
  }
};

// The brush preview beside the slider: a dot of the brush's colour and size.
class BrushPreview : public platform::Component {
 public:
  platform::Ref<platform::PaintSurface> surface;
  platform::Ref<UISprite> dot;

 protected:
  void LateUpdate() override {
    if (!surface || !dot) return;
    // The brush size is treated as a radius: size 15 gives a dot 30 across. The comparisons below
    // leave the sprite alone while nothing has changed.
    const float d = 2.0f * static_cast<float>(surface->BrushSize());
    if (dot->Size() != Vector2{d, d}) dot->SetSize({d, d});
    Color c = surface->BrushColor();
    // The eraser shows as an outline on the panel's colour.
    if (c.a <= 0.0f) c = Color(0.85f, 0.83f, 0.90f);
    if (dot->GetColor() != c) dot->SetColor(c);
  }
};

// Rings the palette button of the brush's colour, and dims undo while there is nothing to undo.
class PainterToolLooks : public platform::Component {
 public:
  platform::Ref<platform::PaintSurface> surface;
  // The eraser's entry is stored with Color::Clear(); its zero alpha is what LateUpdate recognises
  // it by.
  std::vector<std::pair<Color, platform::Ref<GameObject>>> rings;  // brush colour, its ring
  platform::Ref<Widget> undo;

 protected:
  void LateUpdate() override {
    if (!surface) return;
    const Color brush = surface->BrushColor();
    for (auto& [colour, ring] : rings) {
      // The eraser matches any brush with zero alpha, whatever its other channels hold. The other
      // entries need an equal colour, which works because the ring and the button's Item take
      // their colour from the same palette entry.
      const bool on = colour.a <= 0.0f ? brush.a <= 0.0f : colour == brush;
      if (ring && ring->ActiveSelf() != on) ring->SetActive(on);
    }
    if (undo) {
      // Only the look changes: the dimmed button stays active and its press still calls Undo on
      // the surface.
      const float alpha = surface->CanUndo() ? 1.0f : 0.4f;
      if (undo->Alpha() != alpha) undo->SetAlpha(alpha);
    }
  }
};

// Makes a rounded button with a text that shrinks to fit. The label area is 40 narrower and 20
// lower than the pill, so a 240 by 110 pill leaves 200 by 90 for the words. The returned button is
// on the same object as the pill sprite, so callers reach the sprite with GetComponent.
UIButton* AddPill(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                  Color colour, Color ink, int fontSize, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, colour, true);
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, size - Vector2{40.0f, 20.0f}, text, fontSize, ink, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  pill->raycastTarget = true;
  return MakeButton(pill, 0.94f);
}

// Builds the ideas panel and hands its widgets to the manager, which shows the slides. The
// manager's object should still be inactive at this point; AddPainter wakes it after this returns.
// The panel comes back through panelOut, hidden, for the "?" button to open.
void BuildReference(Game& game, Transform* screen, painter::PictureManager* manager, const Art& art,
                    GameObject*& panelOut) {
  auto* panel = AddSprite("Ideas", screen, {0.0f, 0.0f}, {560.0f, 900.0f}, art.panel, look::clearWhite, true);
  panel->SetAnchor(WidgetEdge::Right, 1.0f, -24.0f);
  panel->SetAnchor(WidgetEdge::Top, 1.0f, -200.0f);
  panel->raycastTarget = true;
  panel->SetDepth(20);
  panelOut = panel->gameObject;

  auto* view = AddWidget<platform::UITexture>("Reference", panel->transform, {0.0f, 150.0f}, {280.0f, 504.0f});
  manager->questionImage = view;

  auto* prev = AddRoundButton("PrevSlide", panel->transform, {-190.0f, -185.0f}, "\u2190", look::lavender, art);
  auto* next = AddRoundButton("NextSlide", panel->transform, {190.0f, -185.0f}, "\u2192", look::lavender, art);
  auto* save = AddPill("GotIt", panel->transform, {0.0f, -185.0f}, {240.0f, 110.0f}, Text("Locale_Text_GotIt"),
                       look::play, look::white, 44, art);
  manager->prevButton = prev->gameObject;
  manager->nextButton = next->gameObject;
  manager->saveButton = save->gameObject;
  // The callbacks keep a Ref and test it before use, since the buttons and the manager are
  // separate objects and a press should do nothing once the manager is gone.
  platform::Ref<painter::PictureManager> ref(manager);
  prev->onClick.Add([ref] {
    if (ref) ref->PrevSlide();
  });
  next->onClick.Add([ref] {
    if (ref) ref->NextSlide();
  });
  platform::Ref<GameObject> panelRef(panel->gameObject);
  // The press handler added here just closes the panel; it stores nothing, although the button is
  // also handed to the manager as saveButton.
  save->onClick.Add([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });

  // The seven sets: the finished picture of each as its chooser.
  GameObject* row = GameObject::Create("Sets", panel->transform);
  row->transform.SetLocalPosition({0.0f, -340.0f, 0.0f});
  auto* grid = row->AddComponent<platform::UIGrid>();
  // Seven cells of 74 take 518 of the panel's 560 width, so the sets fit on one line. The pictures
  // are 66 wide, which leaves 8 between neighbours.
  grid->cellWidth = 74.0f;
  grid->cellHeight = 130.0f;
  grid->maxPerLine = 7;
  grid->pivot = {0.5f, 0.5f};
  for (int i = 0; i < painter::PictureManager::kSetCount; ++i) {
    auto set = LoadSet(i + 1);
    auto* chooser = AddWidget<platform::UITexture>(("Set" + std::to_string(i + 1)).c_str(), &row->transform,
                                                    {0.0f, 0.0f}, {66.0f, 118.0f});
    // The last loaded step is the finished picture. For an empty set the chooser is still made,
    // without a texture, so the buttons keep their index.
    if (!set.empty()) chooser->SetTexture(set.back());
    chooser->raycastTarget = true;
    auto* b = MakeButton(chooser, 0.9f);
    // The index is captured by value and counts from 0 while the file names count from 1: the
    // button "Set3" calls SetCurrentPictures(2).
    b->onClick.Add([ref, i] {
      if (ref) ref->SetCurrentPictures(i);
    });
  }
  (void)game;
  panel->gameObject->SetActive(false);
}

// Shows the save button while the board plays a painting or a photo, saves on press.
class SaveBoardPicture : public platform::Component {
 public:
  platform::Ref<GameObject> button, note;
  platform::Ref<UILabel> noteLabel;
  platform::Ref<GameObject> playScreen;  // the play screen's objects are shown with the board

  // A press during a running save is ignored: busy stays set until SaveRoutine has finished, so
  // two captures cannot overlap.
  void Save() {
    Game* game = Game::I.Get();
    if (busy || !game) return;
    busy = true;
    // The shell runs it: hiding the interface deactivates this object, which would stop it.
    game->StartRoutine(SaveRoutine());
  }

 protected:
  void LateUpdate() override {
    Game* game = Game::I.Get();
    // The play screen must be active in both cases. A painting counts as finished on its second
    // side, with rotate off and no object of paintMenuObjs still active; a photo counts as
    // finished once no object of photoMenuObjs is active. Anything added to those lists therefore
    // also holds the save button back while it shows.
    bool shown = game && playScreen && playScreen->ActiveSelf() &&
                 ((game->menuState == Game::MenuState::Painter && game->paintSide == Game::PaintSide::Second &&
                   !game->rotate && !AnyShown(game->paintMenuObjs)) ||
                  (game->menuState == Game::MenuState::Photo && !AnyShown(game->photoMenuObjs)));
    if (button && button->ActiveSelf() != shown) button->SetActive(shown);
    // The countdown sits behind the active check, so it runs only while the note is shown.
    // Unscaled time keeps the note's duration independent of the game's time scale.
    if (note && note->ActiveSelf() && (noteTime -= platform::Time::unscaledDeltaTime) <= 0.0f) note->SetActive(false);
  }

 private:
  static bool AnyShown(const Game::ObjectList& objects) {
    for (const auto& o : objects)
      if (o && o->ActiveSelf()) return true;
    return false;
  }

  // Hides the interface, captures the board at the end of the frame, brings the interface back,
  // then writes the PNG and shows the result. It works on this component's fields after the wait,
  // so the component has to outlive the routine.
  platform::Routine SaveRoutine() {
    Game* game = Game::I.Get();
    // Held as a Ref because the routine is suspended in between; it is tested again before the
    // interface is switched back on.
    platform::Ref<GameObject> ui = game ? game->uiCam : platform::Ref<GameObject>();
    if (ui) ui->SetActive(false);  // the picture is the board alone
    // The interface was hidden during this frame, so the pixels are read only after the frame has
    // been drawn without it. Reading at once could still catch the buttons.
    co_await platform::WaitForEndOfFrame();
    std::unique_ptr<platform::Texture2D> frame;
    // The board camera's part of the screen: the advert banner's strip below it is left out.
    platform::Camera* camera = game && !game->cams.empty() ? game->cams[0].Get() : nullptr;
    // Without a board camera the whole display is captured. Without a display the frame stays null
    // and the save ends as a failure.
    if (platform::Display* display = platform::Display::Current())
      frame = camera ? display->ReadPixels(camera->PixelRect()) : display->ReadPixels();
    // Restored before encoding and writing, so the interface comes back whether or not the save
    // succeeds.
    if (ui) ui->SetActive(true);
    std::vector<std::uint8_t> png = frame ? frame->EncodeToPNG() : std::vector<std::uint8_t>{};
    // A missing frame and a failed encoding both arrive here as an empty buffer, which skips the
    // write. The player gets the same "not saved" note for these as for a failed write.
    const bool saved = !png.empty() && platform::PicturesFolder::SavePng("Paillette", png).has_value();
    if (noteLabel) noteLabel->SetText(Text(saved ? "Locale_Text_PictureSaved" : "Locale_Text_PictureNotSaved"));
    if (note) note->SetActive(true);
    noteTime = 2.5f;
    // The failures above fall through to this line instead of returning early; an early return
    // would leave busy set and block later saves.
    busy = false;
  }

  bool busy = false;
  float noteTime = 0.0f;
};

}  // namespace

// Builds the save button and its note, both hidden, under a holder that stays active. The
// component is on the holder because an inactive object gets no updates, so on the button itself
// it could not show the button again. The play screen is taken from gameObjs[0] at build time; if
// that list is still empty, the button stays hidden.
void AddSaveBoardPicture(Game& game, Transform* root, const Art& art) {
  GameObject* holder = GameObject::Create("SaveBoardPicture", root);
  auto* saver = holder->AddComponent<SaveBoardPicture>();
  UIButton* save = AddPill("SavePicture", &holder->transform, {0.0f, 0.0f}, {340.0f, 120.0f},
                           Text("Locale_Text_SavePicture"), look::play, look::white, 50, art);
  auto* pill = save->GetComponent<UISprite>();
  pill->SetAnchor(WidgetEdge::Bottom, 0.0f, 40.0f);
  pill->SetDepth(5);
  // The margin repeats the anchor offset set above, because BarAboveBanner replaces that anchor
  // with its own value on its first update.
  pill->gameObject->AddComponent<BarAboveBanner>()->margin = 40.0f;
  platform::Ref<SaveBoardPicture> ref(saver);
  save->onClick.Add([ref] {
    if (ref) ref->Save();
  });
  save->gameObject->SetActive(false);
  auto* note = AddSprite("SavedNote", &holder->transform, {0.0f, 0.0f}, {760.0f, 120.0f}, art.pill, look::clearWhite, true);
  note->SetAnchor(WidgetEdge::Bottom, 0.0f, 200.0f);
  note->SetDepth(6);
  // 200 clears the button's margin of 40 plus its height of 120 and leaves a gap of 40. Both are
  // lifted by the same banner height, so the gap remains while an advert shows.
  note->gameObject->AddComponent<BarAboveBanner>()->margin = 200.0f;
  auto* label = AddLabel("Text", note->transform, {0.0f, 4.0f}, {700.0f, 90.0f}, "", 42, look::ink, true);
  note->gameObject->SetActive(false);
  saver->button = save->gameObject;
  saver->note = note->gameObject;
  saver->noteLabel = label;
  if (!game.gameObjs.empty()) saver->playScreen = game.gameObjs[0];
}

// Recomputes the offset each frame but moves the widget only when it differs from the last one
// applied. The initial applied value of -1 cannot equal a margin of 0 or more, so the first update
// sets the anchor even without a banner.
void BarAboveBanner::LateUpdate() {
  auto* widget = GetComponent<Widget>();
  if (!widget) return;
  const float bottom = margin + (platform::AdNetwork::IsBannerVisible() ? platform::AdOverlay::kBannerHeight : 0.0f);
  if (bottom == applied) return;
  widget->SetAnchor(WidgetEdge::Bottom, 0.0f, bottom);
  applied = bottom;
}

// Builds the painter under root and leaves it inactive. It stores the two canvases, the view, the
// slider and the tools in the Game. The board camera is picked up here, so game.cams should be
// filled before the call.
void AddPainter(Game& game, Transform* root, const Art& art) {
  game.paintTexture = MakeCanvas("PaintTexture");
  game.paintTexture1 = MakeCanvas("PaintTexture1");

  GameObject* screen = GameObject::Create("Painter", root);
  game.painterScr = screen;

  // The canvas over the board's picture: strokes land on the sequins they will colour.
  auto* canvasView = AddWidget<platform::UITexture>("Canvas", &screen->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  canvasView->raycastTarget = true;
  canvasView->SetDepth(-1);
  // Half see-through: the crisp stroke over the sequins that take it up beneath.
  canvasView->SetAlpha(0.5f);
  game.paintView = canvasView;
  auto* frame = canvasView->gameObject->AddComponent<painter::BoardCanvasFrame>();
  if (!game.cams.empty()) frame->camera = game.cams[0];
  auto* surface = canvasView->gameObject->AddComponent<platform::PaintSurface>();
  canvasView->gameObject->AddComponent<painter::SetPainterSettings>();

  // The tools: everything but the canvas, hidden when the painting is done.
  GameObject* tools = GameObject::Create("PainterTools", &screen->transform);
  // Hiding this object clears the view of the board and, through the same list, lets
  // SaveBoardPicture offer its button.
  game.paintMenuObjs.push_back(tools);

  auto* top = AddBar("PainterTop", &tools->transform, true, 170.0f);
  top->SetColor(look::clearWhite);
  UIButton* back = AddRoundButton("PainterBack", top->transform, {-460.0f, 0.0f}, "\u2190", look::lavender, art);
  back->gameObject->AddComponent<shell::MenuButton>();
  // The back key does what this button does (the shell's own back button is hidden here).
  platform::Ref<UIButton> backRef(back);
  back->gameObject->AddComponent<shell::BackKeyAction>()->onBack = [backRef] {
    // The active check keeps the key from firing while the button is hidden with the tools.
    if (backRef && backRef->IsActiveAndEnabled()) backRef->onClick.Invoke();
  };
  auto* title = AddLabel("PainterTitle", top->transform, {-90.0f, 0.0f}, {520.0f, 110.0f},
                         Text("Locale_Text_PaintFirst"), 48, look::ink, true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  UIButton* undo = AddRoundButton("Undo", top->transform, {260.0f, 0.0f}, "\u21B6", look::lavender, art);
  UIButton* ideas = AddRoundButton("IdeasButton", top->transform, {420.0f, 0.0f}, "?", look::gold, art);

  // Bottom panel: palette, eraser, brush size, clear and next.
  auto* bottom = AddBar("PainterBottom", &tools->transform, false, 380.0f);
  bottom->SetColor(look::clearWhite);
  // The default margin of 0 puts the panel on the screen's edge, or directly on top of the banner.
  bottom->gameObject->AddComponent<BarAboveBanner>();
  GameObject* palette = GameObject::Create("Palette", bottom->transform);
  palette->transform.SetLocalPosition({0.0f, 115.0f, 0.0f});
  auto* grid = palette->AddComponent<platform::UIGrid>();
  // Twelve cells of 88 come to 1056, just inside the 1080 reference width.
  grid->cellWidth = 88.0f;
  grid->cellHeight = 100.0f;
  grid->maxPerLine = 12;
  grid->pivot = {0.5f, 0.5f};
  const auto& colours = BrushPalette();
  auto* toolLooks = bottom->gameObject->AddComponent<PainterToolLooks>();
  toolLooks->surface = surface;
  toolLooks->undo = undo->GetComponent<Widget>();
  // The loop runs one step past the last colour, and that extra step is the eraser. Each use of
  // colours[i] is behind the eraser test, so the index past the end is not read.
  for (std::size_t i = 0; i <= colours.size(); ++i) {
    const bool eraser = i == colours.size();
    const std::string name = eraser ? "Eraser" : "Brush" + std::to_string(i);
    auto* disc = AddSprite(name.c_str(), &palette->transform, {0.0f, 0.0f}, {76.0f, 76.0f}, art.circle,
                           eraser ? look::white : colours[i], false);
    AddSprite("Rim", disc->transform, {0.0f, 0.0f}, {76.0f, 76.0f}, art.ring, Color(0.0f, 0.0f, 0.0f, 0.18f), false);
    if (eraser) AddLabel("Label", disc->transform, {0.0f, 2.0f}, {70.0f, 70.0f}, "\u2715", 40, look::softInk, true);
    auto* ring = AddSprite("Light", disc->transform, {0.0f, 0.0f}, {92.0f, 92.0f}, art.ring, look::accent, false);
    ring->gameObject->SetActive(false);
    // This colour and the Item's colour below must stay the same, or the ring would not light up
    // when its button is pressed.
    toolLooks->rings.emplace_back(eraser ? Color::Clear() : colours[i], ring->gameObject);
    disc->raycastTarget = true;
    MakeButton(disc, 0.88f);
    auto* item = disc->gameObject->AddComponent<shell::Item>();
    item->color = eraser ? Color::Clear() : colours[i];
    disc->gameObject->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetBrushColor;
  }

  AddLabel("BrushLabel", bottom->transform, {-430.0f, 0.0f}, {180.0f, 70.0f}, Text("Locale_Text_Brush"), 40,
           look::softInk, true);
  auto* track = AddSprite("BrushSize", bottom->transform, {-70.0f, 0.0f}, {480.0f, 40.0f}, art.pill, look::lavender, true);
  track->raycastTarget = true;
  // The track is just 40 high, so its touch area is widened to 110, and by 20 at each end to make
  // the extreme values easy to hit.
  track->touchSize = {520.0f, 110.0f};
  // Placed at -240, the left end of the 480 wide track, with its pivot on the left edge, so a
  // change of width moves the right end only.
  auto* fill = AddSprite("Fill", track->transform, {-240.0f, 0.0f}, {480.0f, 40.0f}, art.pill, look::accent, true);
  fill->SetPivot({0.0f, 0.5f});
  fill->SetDepth(1);
  auto* thumb = AddSprite("Thumb", track->transform, {0.0f, 0.0f}, {80.0f, 80.0f}, art.circle, look::white, false);
  // Depths 1, 3 and 4 draw the fill lowest, then the thumb, then its rim.
  thumb->SetDepth(3);
  AddSprite("Rim", thumb->transform, {0.0f, 0.0f}, {80.0f, 80.0f}, art.ring, look::accent, false)->SetDepth(4);
  auto* slider = track->gameObject->AddComponent<platform::UISlider>();
  slider->foreground = fill;
  slider->thumb = thumb->gameObject;
  // Set before the change handler is added below, so this starting value does not call
  // SetBrushSize from here.
  slider->SetValue(0.25f);
  game.widthSlider = slider;
  slider->onChange.Add([](float) {
    if (Game* g = Game::I.Get()) g->SetBrushSize();
  });
  auto* previewBox = AddWidget<Widget>("BrushPreview", bottom->transform, {300.0f, 0.0f}, {100.0f, 100.0f});
  auto* dot = AddSprite("Dot", previewBox->transform, {0.0f, 0.0f}, {30.0f, 30.0f}, art.circle, look::ink, false);
  auto* preview = previewBox->gameObject->AddComponent<BrushPreview>();
  preview->surface = surface;
  preview->dot = dot;

  UIButton* clear = AddPill("ClearCanvas", bottom->transform, {-270.0f, -125.0f}, {400.0f, 120.0f},
                            Text("Locale_Text_ClearCanvas"), look::lavender, look::ink, 46, art);
  UIButton* next = AddPill("PaintNext", bottom->transform, {230.0f, -125.0f}, {460.0f, 120.0f}, Text("Locale_Text_Next"),
                           look::play, look::white, 54, art);
  // Placed on the screen object and not on the tools, so the labels keep following the side while
  // the tools are hidden.
  auto* steps = screen->AddComponent<PainterStepLabels>();
  steps->title = title;
  // Finds the label that AddPill created as a child of the button.
  steps->next = next->gameObject->GetComponentInChildren<UILabel>();
  steps->firstTitle = Text("Locale_Text_PaintFirst");
  steps->secondTitle = Text("Locale_Text_PaintSecond");
  steps->nextText = Text("Locale_Text_Next");
  steps->doneText = Text("Locale_Text_Done");

  // The reference slides.
  GameObject* managerObject = GameObject::Create("PictureManager", &screen->transform);
  // Kept inactive until the canvas, the sets and the panel's widgets are assigned, so the manager
  // does not run half filled.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<painter::PictureManager>();
  manager->drawTexture = game.paintTexture;
  // Lets the loop below address the numbered fields by index. It needs kSetCount entries, in set
  // order, to agree with the chooser buttons.
  painter::PictureManager::PictureSet* sets[] = {&manager->pictureSet1, &manager->pictureSet2, &manager->pictureSet3,
                                                 &manager->pictureSet4, &manager->pictureSet5, &manager->pictureSet6,
                                                 &manager->pictureSet7};
  for (int i = 0; i < painter::PictureManager::kSetCount; ++i) *sets[i] = LoadSet(i + 1);
  GameObject* ideasPanel = nullptr;
  BuildReference(game, &tools->transform, manager, art, ideasPanel);
  managerObject->SetActive(true);

  // One handler serves both sides: it passes no side, and the label alone switches between "next"
  // and "done".
  next->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->SetPaintTexture();
  });
  platform::Ref<platform::PaintSurface> surfaceRef(surface);
  undo->onClick.Add([surfaceRef] {
    if (surfaceRef) surfaceRef->Undo();
  });
  clear->onClick.Add([] {
    // Clearing goes through the picture manager, which holds the canvas as drawTexture, while undo
    // goes straight to the paint surface.
    if (auto* m = painter::PictureManager::Instance.Get()) m->ClearMainTexture();
  });
  platform::Ref<GameObject> ideasRef(ideasPanel);
  ideas->onClick.Add([ideasRef] {
    if (!ideasRef) return;
    const bool open = !ideasRef->ActiveSelf();
    ideasRef->SetActive(open);
    // The first opening picks set 0 so the panel is not blank; later openings keep the set already
    // chosen.
    if (open)
      if (auto* m = painter::PictureManager::Instance.Get(); m && m->currentPictureSet.empty()) m->SetCurrentPictures(0);
  });

  screen->SetActive(false);
}

// Here top is the distance down from the panel's origin to the upper edge of the row. With top 200
// the centre is at -275 and the pills reach from -200 to -350, so the caller can go on at 350 by
// adding the returned 150. The two 310 wide pills at -165 and 165 leave a gap of 20.
float AddCreativeEntries(Game& game, Transform* makePanel, float top, const Art& art) {
  (void)game;
  constexpr float kHeight = 150.0f;
  const float y = -top - kHeight / 2.0f;
  UIButton* paint = AddPill("PainterEntry", makePanel, {-165.0f, y}, {310.0f, kHeight}, Text("Locale_Text_Paint"),
                            look::accent, look::white, 56, art);
  UIButton* photo = AddPill("PhotoEntry", makePanel, {165.0f, y}, {310.0f, kHeight}, Text("Locale_Text_Photo"),
                            Color(0.27f, 0.62f, 0.90f), look::white, 56, art);
  paint->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->OpenPainterMenu();
  });
  photo->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->OpenPhotoMenu();
  });
  return kHeight;
}

}  // namespace scenes
