/*
 * Builds the colouring scene and fills the grid of tiles that leads into it. The scene's mode
 * object is created inactive, receives its camera, bars, palette, hint controls and completion
 * buttons, and is activated last. Buttons that drive the mode or its hints find them through
 * `Instance` at each press, while the photo dialog's buttons hold its chooser directly. Only an
 * index passes from the grid to the scene: a new photo is saved first, its index is written to the
 * preferences, and then the scene is loaded by name.
 */
#include "scenes/colors_by_numbers_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/board_camera_fit.h"
#include "economy/balance_label.h"
#include "economy/rewarded_video_controller.h"
#include "platform/ads/ad_overlay.h"
#include "platform/camera/web_cam_texture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/store/pictures_folder.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/widget.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"
#include "puzzles/colors_by_numbers/colors_by_numbers_hints.h"
#include "puzzles/colors_by_numbers/photo_picture.h"
#include "scenes/board_above_banner.h"
#include "scenes/board_scene.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "services/load_level_on_click_async.h"
#include "shell/back_key_action.h"
#include "shell/game.h"
#include "shell/item.h"
#include "shell/item_button.h"
#include "shell/menu_button.h"

namespace scenes {

using cbn::ColorsByNumbers;
using cbn::ColorsByNumbersHints;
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

// Shared by the store, the picture tiles and the photo loader, so they must all keep meaning the
// same scene.
constexpr const char* kSceneName = "ColorsByNumbers";
// In interface units, like the palette's height. The offer and the balances are hung below the
// header by this amount, so they follow a change to it.
constexpr float kHeaderHeight = 200.0f;
constexpr float kPaletteHeight = 350.0f;
// Pictures shipped with the game: Item0 ... up to this many.
constexpr int kMaxPictures = 200;

// Keeps the board's view between the top bar and the palette (or the banner strip once the
// palette is gone), so every sequin can be brought into sight and none hides under a bar.
class ColoringViewport : public platform::Component {
 public:
  // `bottom` is the floor of the view while it is active in the hierarchy, otherwise `strip` is.
  // With no active `top` the view reaches the screen's upper edge.
  platform::Ref<Widget> top, bottom, strip;

 protected:
  // Measured anew each frame, so the view grows by itself when the palette is hidden. Screen
  // pixels are divided by the screen height to give the camera's fractions: a header whose lower
  // edge is at 1720 of 1920 pixels gives a `high` of about 0.896.
  void LateUpdate() override {
    auto* camera = GetComponent<platform::Camera>();
    const float h = static_cast<float>(platform::Screen::height);
    if (!camera || h <= 0.0f) return;
    float low = 0.0f, high = 1.0f;
    if (top && top->gameObject->ActiveInHierarchy()) high = top->ScreenRect().y / h;
    Widget* floor = bottom && bottom->gameObject->ActiveInHierarchy() ? bottom.Get() : strip.Get();
    if (floor) {
      const platform::Rect r = floor->ScreenRect();
      // The upper edge of the floor bar, since screen rectangles count up from the bottom.
      low = (r.y + r.height) / h;
    }
    // The order matters. With `low` capped at 0.6, `low + 0.2` cannot pass 1, so the next clamp
    // has ordered bounds, and the view keeps at least a fifth of the screen. For example, 0.75 and
    // 0.7 become 0.6 and 0.8.
    low = std::clamp(low, 0.0f, 0.6f);
    high = std::clamp(high, low + 0.2f, 1.0f);
    const platform::Rect want{0.0f, low, 1.0f, high - low};
    const platform::Rect& now = camera->rect;
    // Compared with the camera's current rectangle rather than a remembered one, so a value set
    // elsewhere is also put back, and an unchanged layout causes no write.
    if (now.y != want.y || now.height != want.height || now.width != 1.0f || now.x != 0.0f) camera->rect = want;
  }
};

// The label becomes the button's tween target, which leaves the pill's own colour to its owner:
// the colour count buttons, for instance, are recoloured to show the selection.
UIButton* AddPill(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                  Color color, Color textColor, int fontSize, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  pill->raycastTarget = true;
  // Kept 40 narrower and 30 lower than the pill, so a 320 by 130 pill gives the text 280 by 100.
  // The header finds this child by the name "Label", so renaming it would leave the hint text
  // under its badge.
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, size - Vector2{40.0f, 30.0f}, text, fontSize,
                         textColor, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  UIButton* button = MakeButton(pill, 0.94f);
  button->tweenTarget = label;
  return button;
}

// One palette button: the colour disc with its number (child 0), the selection ring (child 1)
// and the finished tick (child 2).
GameObject* MakePaletteButton(const Art& art) {
  // The number is left blank here because one template serves all the colours. A new child belongs
  // after the existing ones, or the child indexes given above would shift.
  GameObject* button = GameObject::CreateTemplate("PaletteButton");
  auto* disc = button->AddComponent<UISprite>();
  disc->SetSize({128.0f, 128.0f});
  disc->SetSprite(art.circle);
  disc->raycastTarget = true;
  auto* label = AddLabel("Label", &button->transform, {0.0f, 2.0f}, {110.0f, 90.0f}, "", 60, look::ink, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // At 150 against the disc's 128, the ring stands 11 units outside it all round. It starts hidden
  // and is handed to the item below through `lght`.
  auto* frame = AddSprite("Frame", &button->transform, {0.0f, 0.0f}, {150.0f, 150.0f}, art.ring, look::ink, false);
  frame->gameObject->SetActive(false);
  auto* done = AddSprite("Done", &button->transform, {0.0f, 0.0f}, {70.0f, 70.0f}, LoadSprite("UI/Check"), look::white,
                         false);
  done->gameObject->SetActive(false);
  // Child 3, at the disc's lower right so that it leaves the number readable. It starts hidden and
  // without text, as the patterns are an optional aid.
  auto* pattern = AddLabel("Pattern", &button->transform, {44.0f, -44.0f}, {56.0f, 56.0f}, "", 46, look::ink, true);
  pattern->gameObject->SetActive(false);
  auto* press = button->AddComponent<UIButton>();
  press->pressedScale = 0.9f;
  press->tweenTarget = label;  // the disc keeps its colour: it is the colour chosen
  auto* item = button->AddComponent<shell::Item>();
  item->side = 1;
  item->flag = 1;
  item->lght.emplace_back(frame->gameObject);
  button->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetColor;
  return button;
}

// Fills in the widget fields of `hints` while building, so it must run before the mode's object is
// activated. The bar comes back through `header`, because the caller measures the view from it and
// looks up the patterns button in it.
void BuildHeader(Game& game, ColorsByNumbersHints& hints, Transform* root, const Art& art, Widget*& header) {
  auto* bar = AddBar("Header", root, true, kHeaderHeight);
  bar->SetColor(look::clearWhite);
  bar->raycastTarget = true;
  header = bar;
  UIButton* menu = AddRoundButton("MenuButton", bar->transform, {-430.0f, 0.0f}, "\u2302", look::lavender, art);
  menu->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";
  game.backBtn = menu->gameObject;

  // The colour-blind aid: a small pattern per number on the palette and in the hint.
  UIButton* aid = AddRoundButton("PatternsButton", bar->transform, {-290.0f, 0.0f}, "\u25D0", look::lavender, art);
  // Captures nothing and looks the mode up on each press, so a press does nothing when there is no
  // mode. The hint and completion buttons work the same way.
  aid->onClick.Add([] {
    if (auto* m = ColorsByNumbers::Instance.Get()) m->SetPatterns(!m->Patterns());
  });

  // The hint button with the stock beside it, and the running hint's countdown.
  UIButton* hint = AddPill("HintButton", bar->transform, {300.0f, 0.0f}, {320.0f, 130.0f},
                           Text("ColorsByNumbers_Hint"), look::gold, look::ink, 50, art);
  // The pill's label is centred by default and would run under the badge. Moved to -48 and
  // narrowed to 196 it ends at 50, while the badge, 96 wide at 115, begins at 67.
  if (Transform* l = hint->transform->Find("Label")) {
    l->SetLocalPosition({-48.0f, 4.0f, 0.0f});
    // Clear of the stock's badge in every language: a long word gets smaller.
    if (auto* text = l->gameObject->GetComponent<UILabel>()) text->SetSize({196.0f, 90.0f});
  }
  auto* badge = AddSprite("Count", hint->transform, {115.0f, 0.0f}, {96.0f, 96.0f}, art.circle, look::white, false);
  hints.hintLable = AddLabel("Label", badge->transform, {0.0f, 2.0f}, {80.0f, 70.0f}, "0", 48, look::ink, true);
  hints.hintLable->SetOverflow(platform::LabelOverflow::ShrinkContent);
  hints.button = hint->GetComponent<UISprite>();
  // The second entry is the gold the pill is built with, so the two must be changed together.
  hints.buttonColors = {Color(0.80f, 0.78f, 0.86f), look::gold};
  hint->onClick.Add([] {
    if (auto* h = ColorsByNumbersHints::Instance.Get()) h->TakeHint();
  });
  // Its box spans -180 to 60 and the hint pill begins at 140, so both can show at the same time.
  // It stays hidden until a countdown needs it.
  hints.timerLable = AddLabel("HintTimer", bar->transform, {-60.0f, 0.0f}, {240.0f, 110.0f}, "0:00", 64, look::accent,
                              true);
  hints.timerLable->gameObject->SetActive(false);

  // The offer of hints for a video: pops up under the bar now and then and pulses.
  auto* offer = AddWidget<Widget>("HintForAd", root, {0.0f, 0.0f}, {340.0f, 130.0f});
  // Anchored to the top and right edges instead of a fixed position, so it keeps its place under
  // the header on every screen shape.
  offer->SetAnchor(WidgetEdge::Top, 1.0f, -kHeaderHeight - 95.0f);
  offer->SetAnchor(WidgetEdge::Right, 1.0f, -40.0f);
  // A separate object for the beat: the outer one scales from 0 to 1 as the offer appears, the
  // inner one pulses. Two tweens on the same transform would overwrite each other's scale.
  GameObject* pulse = GameObject::Create("Pulse", offer->transform);
  UIButton* offerButton = AddPill("Offer", &pulse->transform, {0.0f, 0.0f}, {340.0f, 130.0f},
                                  Text("ColorsByNumbers_HintsForVideo"), look::play, look::white, 46, art);
  offerButton->onClick.Add([] {
    if (auto* h = ColorsByNumbersHints::Instance.Get()) h->OpenAdDialog();
  });
  // Added disabled, like the beat below, so neither runs during building. Only the beat is passed
  // to the hints by name; this one is reached through the `HintForAd` object it sits on.
  auto* grow = offer->gameObject->AddComponent<platform::TweenScale>();
  grow->from = {0.0f, 0.0f, 1.0f};
  grow->to = {1.0f, 1.0f, 1.0f};
  grow->duration = 0.3f;
  grow->SetEnabled(false);
  auto* beat = pulse->AddComponent<platform::TweenScale>();
  beat->from = {1.0f, 1.0f, 1.0f};
  beat->to = {1.08f, 1.08f, 1.0f};
  beat->duration = 0.6f;
  // Runs up to 1.08 in 0.6 seconds and back in another 0.6, so one full beat takes 1.2 seconds.
  beat->style = platform::TweenStyle::PingPong;
  beat->SetEnabled(false);
  offer->gameObject->SetActive(false);
  // The outer object is handed over, so hiding it hides the pulsing button as well.
  hints.HintForAd = offer->gameObject;
  hints.hintpingponganim = beat;

  // The question before the video.
  auto* dialog = AddWidget<Widget>("HintForAdDialog", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dialog->AnchorStretch();
  dialog->raycastTarget = true;
  // Lifts the question above the bars and buttons, which are built in the same root.
  dialog->SetDepth(40);
  auto* veil = AddWidget<UISprite>("Veil", dialog->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  veil->AnchorStretch();
  veil->SetColor(look::dim);
  // Takes the touches that land beside the card, so they do not reach the board or the buttons
  // behind the question.
  veil->raycastTarget = true;
  auto* card = AddSprite("Panel", dialog->transform, {0.0f, 0.0f}, {860.0f, 520.0f}, art.panel, look::dialogPanel, true);
  auto* question = AddLabel("Question", card->transform, {0.0f, 90.0f}, {760.0f, 240.0f},
                            Text("ColorsByNumbers_WatchForHints"), 56, look::ink, true);
  question->SetOverflow(platform::LabelOverflow::ShrinkContent);
  UIButton* yes = AddPill("Watch", card->transform, {-190.0f, -150.0f}, {330.0f, 130.0f}, Text("Locale_Text_Watch"),
                          look::play, look::white, 54, art);
  yes->onClick.Add([] {
    if (auto* h = ColorsByNumbersHints::Instance.Get()) h->AdDialogYes();
  });
  UIButton* no = AddPill("NotNow", card->transform, {190.0f, -150.0f}, {330.0f, 130.0f}, Text("Helix_NoThanks"),
                         look::lavender, look::ink, 54, art);
  no->onClick.Add([] {
    if (auto* h = ColorsByNumbersHints::Instance.Get()) h->CloseAdDialog();
  });
  // The back key closes the question rather than leaving the picture.
  auto* back = dialog->gameObject->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = [] {
    if (auto* h = ColorsByNumbersHints::Instance.Get()) h->CloseAdDialog();
  };
  dialog->gameObject->SetActive(false);
  hints.HintForAdDialog = dialog->gameObject;
}

// The amount starts empty and is left to the `BalanceLabel` for the given currency. Its box begins
// at -61 and the icon ends at -64, so a wider icon would run into the number. The pill is returned
// so that the caller can hide it.
UISprite* AddBalance(const char* name, Transform* parent, float x, const char* icon, economy::TypeOfCurrency currency,
                     const Art& art) {
  auto* pill = AddSprite(name, parent, {x, 0.0f}, {300.0f, 100.0f}, art.pill, look::clearWhite, true);
  AddSprite("Icon", pill->transform, {-100.0f, 0.0f}, {72.0f, 72.0f}, LoadSprite(icon), look::white, false);
  auto* amount = AddLabel("Amount", pill->transform, {34.0f, 2.0f}, {190.0f, 76.0f}, "", 48, look::ink, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  amount->gameObject->AddComponent<economy::BalanceLabel>()->currency = currency;
  return pill;
}

// The finished picture: play with the board, or choose the colour its sequins show on the back.
void BuildCompletion(ColorsByNumbers& mode, Transform* root, const Art& art) {
  // The bottom controls always stand above the banner's full height, whether or not one is
  // showing, so a banner that loads late covers none of them.
  const float strip = platform::AdOverlay::kBannerHeight;
  UIButton* play = AddPill("PlayButton", root, {0.0f, 0.0f}, {420.0f, 150.0f}, Text("Locale_Text_Play"), look::play,
                           look::white, 70, art);
  auto* playSprite = play->GetComponent<UISprite>();
  playSprite->SetAnchor(WidgetEdge::Bottom, 0.0f, strip + 130.0f);
  // This right edge is 20 left of the middle and the other button's left edge 20 right of it: a
  // gap of 40 between the two, centred on any screen width.
  playSprite->SetAnchor(WidgetEdge::Right, 0.5f, -20.0f);
  play->onClick.Add([] {
    if (auto* m = ColorsByNumbers::Instance.Get()) m->Play();
  });
  UIButton* select = AddPill("BackSideButton", root, {0.0f, 0.0f}, {420.0f, 150.0f},
                             Text("ColorsByNumbers_BackSide"), look::gold, look::ink, 56, art);
  auto* selectSprite = select->GetComponent<UISprite>();
  selectSprite->SetAnchor(WidgetEdge::Bottom, 0.0f, strip + 130.0f);
  selectSprite->SetAnchor(WidgetEdge::Left, 0.5f, 20.0f);
  select->onClick.Add([] {
    if (auto* m = ColorsByNumbers::Instance.Get()) m->ShowSelect();
  });
  // Both exist from the start but stay hidden; the mode receives the objects and decides when the
  // picture is finished.
  play->gameObject->SetActive(false);
  select->gameObject->SetActive(false);
  mode.playBtn = play->gameObject;
  mode.selectBtn = select->gameObject;

  auto* panel = AddSprite("BackColours", root, {0.0f, 0.0f}, {1000.0f, 190.0f}, art.panel, look::clearWhite, true);
  // The buttons below reach up to `strip + 280` (130 plus their height of 150), which leaves 50
  // free under this panel.
  panel->SetAnchor(WidgetEdge::Bottom, 0.0f, strip + 330.0f);
  panel->raycastTarget = true;
  const Color swatches[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.95f, 0.36f, 0.56f, 1.0f},
                            {1.0f, 0.80f, 0.30f, 1.0f}, {0.35f, 0.78f, 0.86f, 1.0f}, {0.50f, 0.33f, 0.90f, 1.0f}};
  // Six discs at steps of 160 run from -400 to 400, centred in the panel. A seventh would be
  // centred at 560, outside its half width of 500, so adding a swatch means changing the start or
  // the step.
  float x = -400.0f;
  int n = 0;
  for (const Color& c : swatches) {
    const std::string name = "BackColour" + std::to_string(n++);
    auto* disc = AddSprite(name.c_str(), panel->transform, {x, 0.0f}, {130.0f, 130.0f}, art.circle, c, false);
    AddSprite("Rim", disc->transform, {0.0f, 0.0f}, {130.0f, 130.0f}, art.ring, look::softInk, false);
    disc->raycastTarget = true;
    MakeButton(disc, 0.9f)->pressedTint = Color::White();
    // The colour is captured by value, since the swatch array is gone by the time a button is
    // pressed.
    disc->GetComponent<UIButton>()->onClick.Add([c] {
      if (auto* m = ColorsByNumbers::Instance.Get()) m->SetBgColor(c, ColorsByNumbers::Side::second);
    });
    x += 160.0f;
  }
  panel->gameObject->SetActive(false);
  mode.selectObjs.emplace_back(panel->gameObject);

  auto* balances = AddWidget<Widget>("Balances", root, {0.0f, 0.0f}, {700.0f, 100.0f});
  // The row stays active and only its two pills are hidden below, so each can be shown through its
  // own object.
  balances->SetAnchor(WidgetEdge::Top, 1.0f, -kHeaderHeight - 80.0f);
  mode.currency = AddBalance("Coins", balances->transform, -170.0f, kCoinIconPath, economy::TypeOfCurrency::Coins, art)
                      ->gameObject;
  mode.currencyCristal =
      AddBalance("Crystals", balances->transform, 170.0f, kCrystalIconPath, economy::TypeOfCurrency::Cristals, art)
          ->gameObject;
  mode.currency->SetActive(false);
  mode.currencyCristal->SetActive(false);
}

}  // namespace

// The order counts. `BuildBoardScene` creates the text table that the labels read, the header must
// exist before the palette's setup searches it and the viewport measures it, and the mode wakes
// only when everything it refers to is in place.
void BuildColorsByNumbers() {
  AddAds();
  BoardScene scene = BuildBoardScene(Game::MenuState::ColorsByNumbers);
  Game* game = scene.game;
  Transform* root = scene.root;
  Art art;

  // The board's camera looks straight at the board and zooms by its orthographic size; the
  // mode frames it and keeps it between the bars itself.
  platform::Camera* camera = scene.camera;
  camera->orthographic = true;
  // Both of these adjust the camera for other scenes. `BoardAboveBanner` writes the same view
  // rectangle as `ColoringViewport`, so leaving it enabled would have the two overwriting each
  // other.
  if (auto* fit = camera->gameObject->GetComponent<board::BoardCameraFit>()) fit->SetEnabled(false);
  if (auto* above = camera->gameObject->GetComponent<BoardAboveBanner>()) above->SetEnabled(false);

  GameObject* modeObject = GameObject::Create("ColorsByNumbers");
  modeObject->SetActive(false);  // configured before it wakes
  auto* mode = modeObject->AddComponent<ColorsByNumbers>();
  auto* hints = modeObject->AddComponent<ColorsByNumbersHints>();
  mode->mainCam = camera;
  mode->UICam = scene.uiObject;
  mode->numbersRoot = GameObject::Create("Numbers");

  Widget* header = nullptr;
  BuildHeader(*game, *hints, root, art, header);

  // The palette above the banner strip.
  const float strip = platform::AdOverlay::kBannerHeight;
  // Unlike the palette, this bar is not among the picker objects, so it remains as the viewport's
  // floor once they are hidden.
  auto* stripBar = AddBar("BannerStrip", root, false, strip);
  stripBar->SetColor(look::lavender);
  auto* palette = AddBar("Palette", root, false, kPaletteHeight);
  // Raised by the strip's height, so the palette begins exactly where the strip ends.
  palette->SetAnchor(WidgetEdge::Bottom, 0.0f, strip);
  palette->SetColor(look::clearWhite);
  // Stops touches between the palette buttons from falling through to the stroke rectangle, which
  // lies behind at depth -100.
  palette->raycastTarget = true;
  GameObject* gridObject = GameObject::Create("Grid", palette->transform);
  auto* grid = gridObject->AddComponent<platform::UIGrid>();
  grid->cellWidth = 160.0f;
  grid->cellHeight = 160.0f;
  // Six cells of 160 take 960 of the 1080 reference width. Twelve colours, the most a photo can be
  // given, make two lines: 320 of the palette's 350. A third line would not fit.
  grid->maxPerLine = 6;
  grid->pivot = {0.5f, 0.5f};
  mode->pickerGridObjs.emplace_back(gridObject);
  mode->pickerGridObjs.emplace_back(palette->gameObject);
  // The colour-blind aid is of no more use once the palette has gone with the finished picture.
  if (Transform* aid = header->transform->Find("PatternsButton")) mode->pickerGridObjs.emplace_back(aid->gameObject);
  mode->pickerTemplate = MakePaletteButton(art);

  BuildCompletion(*mode, root, art);

  // Sits on the camera's object because it finds the camera through `GetComponent`.
  auto* viewport = camera->gameObject->AddComponent<ColoringViewport>();
  viewport->top = header;
  viewport->bottom = palette;
  viewport->strip = stripBar;

  // The store pays nothing here; it plays the videos for hints.
  CreateCurrencyStore(root, kSceneName, [](economy::RewardedVideoController& store) {
    store.noLockItems = true;
    store.lockItems.clear();
  });
  // From here the mode and its hints run, so any new field has to be assigned above this line.
  modeObject->SetActive(true);
}

namespace {

// A picture tile of the colours grid: the picture (child 0, dimmed while under way), the tick of
// a finished picture (child 1) and its percentage; it opens the picture in the mode's scene.
void AddPictureTile(Transform* grid, int index, std::shared_ptr<platform::Texture2D> picture, const Art& art) {
  // The index identifies the picture throughout: in the tile's name, in the preference key of its
  // prize and in the item. Picture 7, for example, is "ColorsTile7" and its key ends in 7.
  const std::string name = "ColorsTile" + std::to_string(index);
  auto* tile = AddSprite(name.c_str(), grid, {0.0f, 0.0f}, {440.0f, 800.0f}, art.tile, look::white, true);
  tile->raycastTarget = true;
  auto* view = AddWidget<platform::UITexture>("Picture", tile->transform, {0.0f, 30.0f}, {380.0f, 684.0f});
  view->SetTexture(std::move(picture));
  // The tile's item puts the tick on it once the picture is finished; it shows only then.
  const bool finished = platform::Prefs::HasKey(ColorsByNumbers::kPrizeKey + std::to_string(index));
  // Created even for an unfinished picture, only fully transparent, so the tick's place as child 1
  // does not depend on progress.
  AddSprite("Mark", tile->transform, {150.0f, -330.0f}, {100.0f, 100.0f}, nullptr,
            finished ? look::play : Color(1.0f, 1.0f, 1.0f, 0.0f), false);
  auto* procent = AddSprite("Procent", tile->transform, {0.0f, 30.0f}, {220.0f, 110.0f}, art.pill, look::clearWhite, true);
  auto* label = AddLabel("Label", procent->transform, {0.0f, 2.0f}, {190.0f, 90.0f}, "", 56, look::ink, true);
  // Hidden here and handed to the item with its label, as the percentage is the item's to fill in.
  procent->gameObject->SetActive(false);
  MakeButton(tile, 0.96f);
  auto* item = tile->gameObject->AddComponent<shell::Item>();
  item->colorsByNumbersItem = true;
  item->indexColor = index;
  item->successSprite = LoadSprite("UI/Check");
  item->procentObj = procent->gameObject;
  item->procentLable = label;
  // One press does both: the item saves the choice and the loader below opens the scene.
  // `PhotoChooser::Make` takes the same two steps directly.
  tile->gameObject->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SaveIndex;
  tile->gameObject->AddComponent<services::LoadLevelOnClickAsync>()->levelName = kSceneName;
}

// The dialog lays these out in rows of three, and its card has room for two rows.
constexpr std::size_t kPhotoChoices = 6;
// 32 MiB, passed to each read as its limit. A picture that yields no bytes is passed over.
constexpr std::size_t kMaxPhotoBytes = 32u * 1024 * 1024;
// Buttons are created in this order, and `SetColours` matches button k with entry k. The chooser's
// default of 8 must stay one of these values, or no button would be marked at first.
constexpr int kColourChoices[] = {4, 8, 12};

// The player's own photo: the camera's live picture (when the device has a camera and the
// permission is given) and the newest pictures of the pictures folder to choose from, how many
// colours, and the button that turns the choice into a picture and opens it.
class PhotoChooser : public platform::Component {
 public:
  // Distinct from -1, which means nothing is chosen, and from the picture indexes, which start at
  // 0.
  static constexpr int kCamera = -2;  // `chosen` for the camera's picture

  // With a camera, slot k shows picture k - 1, so six views leave room for five pictures; without
  // one, slot k shows picture k. `rings` runs parallel to this list.
  std::vector<platform::Ref<platform::UITexture>> views;  // slot 0 shows the camera when there is one
  std::vector<platform::Ref<GameObject>> rings;
  std::vector<platform::Ref<UISprite>> colourButtons;
  platform::Ref<GameObject> note, make, loader;
  // Holds only the pictures that decoded, so an index here counts successes, not files. Rebuilt on
  // each opening.
  std::vector<std::shared_ptr<platform::Texture2D>> pictures;
  // Kept between openings once created; closing only stops it.
  std::unique_ptr<platform::WebCamTexture> camera;
  int chosen = -1;
  int colours = 8;

  // Until there is a camera, each opening asks for the permission again. If it is not granted by
  // the time of the check, this opening offers the folder's pictures alone.
  void Open() {
    if (!camera) {
      platform::CameraPermission::Request();
      if (platform::CameraPermission::Granted() && !platform::WebCamTexture::Devices().empty())
        camera = std::make_unique<platform::WebCamTexture>("", 640, 480, 24);
    }
    const std::size_t first = camera ? 1 : 0;
    pictures.clear();
    for (const std::string& name : platform::PicturesFolder::List(views.size() - first)) {
      auto bytes = platform::PicturesFolder::Read(name, kMaxPhotoBytes);
      // Unreadable or undecodable files leave no gap: with a camera and five names of which one
      // fails, slots 1 to 4 are filled and slot 5 is hidden.
      if (!bytes) continue;
      if (auto texture = cbn::PhotoPicture::Decode(*bytes)) pictures.push_back(std::move(texture));
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
      if (!views[i]) continue;
      const bool isCamera = camera && i == 0;
      // The unsigned `i - first` cannot wrap: the `i >= first` test comes before it, and slot 0
      // with a camera is already settled by `isCamera`.
      const bool has = isCamera || (i >= first && i - first < pictures.size());
      views[i]->gameObject->SetActive(has);
      if (isCamera)
        Show(views[i].Get(), camera->Texture(), static_cast<float>(camera->Width()), static_cast<float>(camera->Height()));
      else if (has)
        Show(views[i].Get(), pictures[i - first], static_cast<float>(pictures[i - first]->Width()),
             static_cast<float>(pictures[i - first]->Height()));
    }
    // Needed on every opening, because `Close` stops the camera but keeps it.
    if (camera) camera->Play();
    if (note) note->SetActive(pictures.empty() && !camera);
    // Preselects the camera, else the first picture, else nothing, which also hides the make
    // button.
    Choose(camera ? kCamera : pictures.empty() ? -1 : 0);
    // The buttons are all built in lavender, so this marks the default on the first opening and
    // the player's last pick on later ones.
    SetColours(colours);
    gameObject->SetActive(true);
  }
  // The middle of the picture in the view's shape, as the board will take it.
  static void Show(platform::UITexture* view, std::shared_ptr<platform::Texture2D> texture, float w, float h) {
    view->SetTexture(std::move(texture));
    const platform::Vector2 size = view->Size();
    const float want = size.y > 0.0f ? size.x / size.y : 1.0f;
    // Without a usable size the texture is still shown, uncropped, and the divisions below are
    // avoided.
    if (w <= 0.0f || h <= 0.0f) return;
    if (w / h > want) {
      // Too wide, so the sides are cut. A 640 by 480 camera picture in a 240 by 390 view keeps
      // 0.615 * 480 / 640, about 0.46 of its width, starting at about 0.27.
      const float part = want * h / w;
      view->SetUvRect({(1.0f - part) * 0.5f, 0.0f, part, 1.0f});
    } else {
      // Too tall, so top and bottom are cut. A 1080 by 2400 picture in the same view keeps about
      // 0.73 of its height, starting at about 0.13.
      const float part = w / (want * h);
      view->SetUvRect({0.0f, (1.0f - part) * 0.5f, 1.0f, part});
    }
  }
  void Close() {
    if (camera) camera->Stop();
    gameObject->SetActive(false);
  }
  // i: a picture of the folder, kCamera, or -1 for none.
  void Choose(int i) {
    chosen = i;
    // Turns a choice into the slot whose ring lights up. With a camera, picture 2 is in slot 3; -1
    // matches no slot, so every ring goes dark.
    const int slot = i == kCamera ? 0 : i < 0 ? -1 : i + (camera ? 1 : 0);
    for (std::size_t k = 0; k < rings.size(); ++k)
      if (rings[k]) rings[k]->SetActive(static_cast<int>(k) == slot);
    if (make) make->SetActive(i >= 0 || i == kCamera);
  }
  // The reverse of the mapping in `Choose`: with a camera, slot 0 is `kCamera` and slot 3 is
  // picture 2; without one, slot 3 is picture 3. Change the two together.
  void ChooseSlot(int slot) { Choose(camera ? (slot == 0 ? kCamera : slot - 1) : slot); }
  void SetColours(int n) {
    colours = n;
    for (std::size_t k = 0; k < colourButtons.size(); ++k)
      if (colourButtons[k]) colourButtons[k]->SetColor(kColourChoices[k] == n ? look::gold : look::lavender);
  }
  // Turns the choice into a stored picture and opens it. Each failure on the way returns early
  // with the dialog still open, so the player can choose again.
  void Make() {
    std::shared_ptr<platform::Texture2D> source;
    if (chosen == kCamera && camera) {
      // The frame on show now, as the photo.
      if (camera->FramesReceived() == 0) {
        platform::Log::Warning("Colours by numbers: the camera has shown no picture yet; nothing to colour");
        return;
      }
      const auto& live = camera->Texture();
      // A copy of the frame, so the picture is made from pixels that later camera frames do not
      // touch.
      source = std::make_shared<platform::Texture2D>(live->Width(), live->Height());
      source->SetPixels32(live->RawPixels());
    } else if (chosen >= 0 && chosen < static_cast<int>(pictures.size())) {
      source = pictures[chosen];
    }
    if (!source) return;
    auto picture = cbn::PhotoPicture::Make(*source, colours);
    // A failed conversion and a failed save both end as a negative index, and the stored choice is
    // then left as it was.
    const int index = picture ? cbn::PhotoPicture::Save(*picture) : -1;
    if (index < 0) return;
    if (camera) camera->Stop();
    // Written before the load starts, because the loader knows only the scene's name and the index
    // is what tells the scene which picture to open.
    platform::Prefs::SetInt(ColorsByNumbers::kIndexKey, index);
    if (loader)
      if (auto* load = loader->GetComponent<services::LoadLevelOnClickAsync>()) load->OnClick();
  }

 protected:
  // Covers the ways the dialog can go away without `Close`, such as its parent being hidden, so
  // the camera does not keep running unseen.
  void OnDisable() override {
    if (camera) camera->Stop();
  }
};

// The chooser sits on the dialog's own object, and the buttons inside the dialog capture it as a
// plain pointer because they belong to the same object tree. The dialog is returned hidden; `Open`
// fills and shows it.
PhotoChooser* BuildPhotoChooser(Transform* root, const Art& art) {
  auto* dialog = AddWidget<Widget>("PhotoDialog", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dialog->AnchorStretch();
  dialog->raycastTarget = true;
  dialog->SetDepth(40);
  auto* chooser = dialog->gameObject->AddComponent<PhotoChooser>();
  auto* veil = AddWidget<UISprite>("Veil", dialog->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  veil->AnchorStretch();
  veil->SetColor(look::dim);
  veil->raycastTarget = true;
  auto* card = AddSprite("Panel", dialog->transform, {0.0f, 0.0f}, {960.0f, 1400.0f}, art.panel, look::dialogPanel, true);
  AddLabel("Title", card->transform, {0.0f, 600.0f}, {860.0f, 110.0f}, Text("ColorsByNumbers_PhotoTitle"), 60, look::ink,
           true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  for (std::size_t i = 0; i < kPhotoChoices; ++i) {
    // Three columns 300 apart and two rows 440 apart. Slot 4, for example, is column 1 of row 1,
    // at x = 0 and y = -110.
    const float x = -300.0f + 300.0f * static_cast<float>(i % 3), y = 330.0f - 440.0f * static_cast<float>(i / 3);
    const std::string name = "Photo" + std::to_string(i);
    // Larger than the view by 15 on each side, so that when active it shows as a border around the
    // chosen picture.
    auto* ring = AddSprite((name + "Ring").c_str(), card->transform, {x, y}, {270.0f, 420.0f}, art.pill, look::play, true);
    ring->gameObject->SetActive(false);
    auto* view = AddWidget<platform::UITexture>(name.c_str(), card->transform, {x, y}, {240.0f, 390.0f});
    view->raycastTarget = true;
    MakeButton(view, 0.95f)->onClick.Add([chooser, i] { chooser->ChooseSlot(static_cast<int>(i)); });
    // `Open` shows only the slots that have something to display.
    view->gameObject->SetActive(false);
    chooser->views.emplace_back(view);
    chooser->rings.emplace_back(ring->gameObject);
  }
  auto* note = AddLabel("NoPictures", card->transform, {0.0f, 150.0f}, {800.0f, 400.0f}, Text("ColorsByNumbers_PhotoNone"),
                        50, look::softInk, false);
  note->SetOverflow(platform::LabelOverflow::ResizeHeight);
  chooser->note = note->gameObject;
  AddLabel("ColoursCaption", card->transform, {-300.0f, -370.0f}, {260.0f, 90.0f}, Text("ColorsByNumbers_PhotoColours"),
           50, look::ink, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // Three buttons 170 wide at -60, 130 and 320 leave gaps of 20 and end at 405, inside the card's
  // half width of 480. A fourth at 510 would not fit.
  float x = -60.0f;
  for (int n : kColourChoices) {
    const std::string name = "Colours" + std::to_string(n);
    UIButton* b = AddPill(name.c_str(), card->transform, {x, -370.0f}, {170.0f, 110.0f}, std::to_string(n),
                          look::lavender, look::ink, 54, art);
    b->onClick.Add([chooser, n] { chooser->SetColours(n); });
    chooser->colourButtons.emplace_back(b->GetComponent<UISprite>());
    x += 190.0f;
  }
  UIButton* make = AddPill("MakePhotoPicture", card->transform, {190.0f, -560.0f}, {400.0f, 140.0f},
                           Text("ColorsByNumbers_PhotoMake"), look::play, look::white, 60, art);
  make->onClick.Add([chooser] { chooser->Make(); });
  chooser->make = make->gameObject;
  UIButton* close = AddPill("ClosePhotoDialog", card->transform, {-230.0f, -560.0f}, {340.0f, 140.0f},
                            Text("Locale_Text_Close"), look::lavender, look::ink, 56, art);
  close->onClick.Add([chooser] { chooser->Close(); });
  // The back key closes the chooser and stays on the colours list.
  auto* back = dialog->gameObject->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = [chooser] { chooser->Close(); };
  // The loader has an object of its own, apart from the make button, so that the scene loads only
  // when `Make` calls it after a successful save and not on every press.
  GameObject* loader = GameObject::Create("PhotoLoader", dialog->transform);
  loader->AddComponent<services::LoadLevelOnClickAsync>()->levelName = kSceneName;
  chooser->loader = loader;
  dialog->gameObject->SetActive(false);
  return chooser;
}

}  // namespace

// Without a grid nothing is added. Without a root there is no chooser, and the photo tile still
// appears but its press does nothing.
void AddColorsByNumbersEntries(Transform* root, GameObject* panel, GameObject* grid) {
  if (!grid) return;
  Art art;
  // First the player's own photo: the tile that makes one, then the ones made.
  PhotoChooser* chooser = root ? BuildPhotoChooser(root, art) : nullptr;
  auto* photo = AddSprite("PhotoTile", &grid->transform, {0.0f, 0.0f}, {440.0f, 800.0f}, art.tile, look::lavender, true);
  photo->raycastTarget = true;
  AddSprite("Disc", photo->transform, {0.0f, 90.0f}, {300.0f, 300.0f}, art.circle, look::play, false);
  AddLabel("Glyph", photo->transform, {0.0f, 95.0f}, {260.0f, 220.0f}, "+", 200, look::white, true);
  AddLabel("Title", photo->transform, {0.0f, -230.0f}, {400.0f, 200.0f}, Text("ColorsByNumbers_YourPhoto"), 56, look::ink,
           true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // A `Ref` instead of a plain pointer, as the tile and the dialog hang in different trees and the
  // chooser may be null from the start.
  platform::Ref<PhotoChooser> chooserRef(chooser);
  MakeButton(photo, 0.96f)->onClick.Add([chooserRef] {
    if (chooserRef) chooserRef->Open();
  });
  // A saved photo that fails to load is skipped and the rest still get their tiles, unlike the
  // shipped pictures below, where the first failure ends the list.
  for (int index : cbn::PhotoPicture::Saved())
    if (auto picture = cbn::PhotoPicture::Load(index)) AddPictureTile(&grid->transform, index, picture, art);

  int made = 0;
  // The numbering must have no gaps: with Item0 to Item2 and Item4 present, the loop stops at the
  // missing Item3 and makes three tiles.
  for (int i = 0; i < kMaxPictures; ++i) {
    auto picture = platform::Resources::Load<platform::Texture2D>("ColorsByNumbers/Item" + std::to_string(i));
    if (!picture) break;
    AddPictureTile(&grid->transform, i, picture, art);
    ++made;
  }
  if (made == 0) platform::Log::Warning("Colours by numbers: no pictures under ColorsByNumbers/; the list stays empty");
  // Done even when no shipped picture was found, because the photo tile is in the grid in any
  // case.
  if (panel)
    if (Transform* note = panel->transform.Find("EmptyNote")) note->gameObject->SetActive(false);
}

}  // namespace scenes
