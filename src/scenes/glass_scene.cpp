/*
 * Assembles the glass game's scene in code and connects its widgets to the game's controller and
 * drawing component. BuildGlass creates the ads, the services and the glass world, then lets the
 * helpers build the hud, the win panel and, for a new player, the tutorial. The helpers store
 * widgets in the controller's fields, through which the controller can later drive them, and the
 * buttons call back into the controller through checked references. The currency store and the
 * shop are added after that, and the controller's object is switched on as the last step, when its
 * fields are filled. A separate function adds the tile that opens this scene from the list of
 * mini-games.
 */
#include "scenes/glass_scene.h"

#include <string>

#include "board/segmenting.h"
#include "economy/rewarded_video_controller.h"
#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_tutorial.h"
#include "minigames/glass/glass_world.h"
#include "minigames/glass/shop/aqua_shop.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_root.h"
#include "scenes/glass_game_links.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "services/load_level_on_click_async.h"
#include "services/scene_services.h"
#include "shell/back_key_action.h"
#include "shell/menu_button.h"

namespace scenes {

using glass::Aqua_Controller;
using glass::Aqua_Shop;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;

namespace {

using namespace kit;

namespace tone {
inline const Color ink{0.20f, 0.16f, 0.30f};
inline const Color track{1.0f, 1.0f, 1.0f, 0.75f};
inline const Color water{0.22f, 0.58f, 0.98f};
inline const Color go{0.50f, 0.33f, 0.90f};
inline const Color dim{0.08f, 0.06f, 0.14f, 0.55f};
}  // namespace tone

UIButton* AddPill(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text, Color color,
                  Color textColor, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  pill->raycastTarget = true;
  // The label leaves a margin of 50 by 34 units in all: a 300 by 110 pill has 250 by 76 for its
  // text, which shrinks to stay on one line.
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, size - Vector2{50.0f, 34.0f}, text, 58, textColor, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.94f);
}

// The sign of fromLeft picks the side: 110 is measured from the left border, -110 from the right
// one, and zero counts as left. fromTop is a positive distance downwards, negated for the anchor
// because y grows upwards.
UIButton* AddCorner(const char* name, Transform* parent, float fromLeft, float fromTop, const char* glyph, Color disc,
                    const Art& art) {
  UIButton* b = AddRoundButton(name, parent, {0.0f, 0.0f}, glyph, disc, art);
  auto* s = b->GetComponent<UISprite>();
  if (fromLeft >= 0.0f) {
    s->SetAnchor(WidgetEdge::Left, 0.0f, fromLeft);
  } else {
    s->SetAnchor(WidgetEdge::Right, 1.0f, fromLeft);
  }
  s->SetAnchor(WidgetEdge::Top, 1.0f, -fromTop);
  return b;
}

void BuildHud(Aqua_Controller& c, glass::Aqua_Draw& draw, Transform* hud, const Art& art) {
  // The handlers below outlive this call, so they capture this reference and test it on every
  // click instead of holding the plain controller reference.
  platform::Ref<Aqua_Controller> g(&c);
  UIButton* home = AddCorner("MenuButton", hud, 110.0f, 110.0f, "\u2302", look::white, art);
  home->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";
  // No shell runs this scene: the back key does what the home button does, unless the shop is
  // up: its own back key closes it.
  platform::Ref<UIButton> homeRef(home);
  home->gameObject->AddComponent<shell::BackKeyAction>()->onBack = [homeRef] {
    // The shop is looked up at each key press because it is built after the hud; at this point
    // there is no instance to capture.
    if (const Aqua_Shop* shop = Aqua_Shop::Instance.Get(); shop && shop->HoldsBackKey()) return;
    // Runs the button's own onClick, so the key and the tap share one path, and the key does
    // nothing while the button is hidden or disabled.
    if (homeRef && homeRef->IsActiveAndEnabled()) homeRef->onClick.Invoke();
  };

  // The level in the middle of the top.
  auto* levelCard = AddSprite("Level", hud, {0.0f, 0.0f}, {330.0f, 120.0f}, art.pill, look::clearWhite, true);
  levelCard->SetAnchor(WidgetEdge::Top, 1.0f, -110.0f);
  auto* caption = AddLabel("Caption", levelCard->transform, {-50.0f, 2.0f}, {200.0f, 80.0f}, Text("Glass_Level"), 46, tone::ink, false);
  caption->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // The number is a label of its own, apart from the translated caption, so the controller can
  // change it without composing text.
  c.currentLevelLabelUI = AddLabel("Number", levelCard->transform, {95.0f, 2.0f}, {110.0f, 84.0f}, "1", 58, look::accent, true);

  UIButton* restart = AddCorner("RestartButton", hud, -110.0f, 110.0f, "\u21BB", look::white, art);
  restart->onClick.Add([g] {
    if (g) g->BtnReset();
  });

  // The hint: a star with the hints left, at the right edge of the row under the ink bar (the
  // top row has no room left beside the level card on narrow screens).
  UIButton* hint = AddCorner("HintButton", hud, -30.0f, 277.0f, "\u2605", look::white, art);
  // The controller gets the whole button object; the badge and its count are children and are
  // shown or hidden with it.
  c.btnHint = hint->gameObject;
  auto* badge = AddSprite("Badge", hint->transform, {46.0f, -46.0f}, {64.0f, 64.0f}, art.circle, look::accent, false);
  c.countHintsUI = AddLabel("Count", badge->transform, {0.0f, 2.0f}, {56.0f, 50.0f}, "2", 38, look::white, true);
  hint->onClick.Add([g] {
    if (g) g->BtnHint();
  });

  // Ink: the bar and the percentage.
  auto* track = AddSprite("InkBar", hud, {0.0f, 0.0f}, {620.0f, 44.0f}, art.pill, tone::track, true);
  track->SetAnchor(WidgetEdge::Top, 1.0f, -245.0f);
  // Moves the bar 60 units left to make room for the percentage, and passes y back so that the
  // anchored height is kept. The bar then covers x from -370 to 250, and the label, 390 to the
  // right of the bar's centre and 150 wide, covers 255 to 405.
  track->transform->SetLocalPosition({-60.0f, track->transform->LocalPosition().y, 0.0f});
  auto* fill = AddSprite("Fill", track->transform, {0.0f, 0.0f}, {620.0f, 44.0f}, art.pill, tone::water, false);
  // Filled from the left, so the bar loses its right end first as the ink runs down. The drawing
  // component gets the fill and the percentage label, not the track behind them.
  fill->SetType(platform::SpriteType::Filled);
  fill->SetFillMethod(platform::FillMethod::Horizontal);
  fill->SetFillOrigin(platform::FillOrigin::Left);
  draw.distanceBar = fill;
  draw.percentLabel = AddLabel("Percent", track->transform, {390.0f, 0.0f}, {150.0f, 60.0f}, "100%", 44, tone::ink, true);

  // Undo and replay at the bottom, over the banner strip and clear of the level; never both at
  // once (replay is offered before the first line, undo after it).
  const float bottom = platform::AdOverlay::kBannerHeight + 80.0f;
  UIButton* undo = AddPill("UndoButton", hud, {0.0f, 0.0f}, {300.0f, 110.0f}, Text("Glass_Undo"), look::white, tone::ink, art);
  undo->GetComponent<UISprite>()->SetAnchor(WidgetEdge::Bottom, 0.0f, bottom);
  undo->onClick.Add([g] {
    if (g) g->BtnUndo();
  });
  c.btnUndo = undo->gameObject;
  UIButton* replay = AddPill("ReplayButton", hud, {0.0f, 0.0f}, {300.0f, 110.0f}, Text("Glass_Replay"), look::white, tone::ink, art);
  // Same size and anchor as the undo button: the two share one spot, which works only as long as
  // they are not shown together.
  replay->GetComponent<UISprite>()->SetAnchor(WidgetEdge::Bottom, 0.0f, bottom);
  replay->onClick.Add([g] {
    if (g) g->BtnReplay();
  });
  c.btnReplay = replay->gameObject;

  // The countdown, shown in the last three seconds.
  auto* timer = AddSprite("Countdown", hud, {0.0f, 0.0f}, {200.0f, 200.0f}, art.circle, Color(1, 1, 1, 0.85f), false);
  timer->SetAnchor(WidgetEdge::Top, 1.0f, -540.0f);
  c.timerUI = AddLabel("Digits", timer->transform, {0.0f, 4.0f}, {180.0f, 160.0f}, "2", 110, look::accent, true);
  // The controller gets the disc, not the digits, so switching this one object shows or hides
  // both. It starts hidden.
  c.timer = timer->gameObject;
  timer->gameObject->SetActive(false);
}

// Builds the whole panel once and leaves it hidden. The controller receives the frame to show and
// the labels to fill, which is why most texts here start empty.
void BuildWinPanel(Aqua_Controller& c, Transform* root, const Art& art) {
  platform::Ref<Aqua_Controller> g(&c);
  auto* frame = AddWidget<Widget>("WinPanel", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  frame->AnchorStretch();
  // Above the hud and below the fade, which has depth 40.
  frame->SetDepth(20);
  auto* dim = AddWidget<UISprite>("Dim", frame->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(tone::dim);
  // The dimmed layer covers the screen and takes touches, so a tap beside the card lands here and
  // not on the hud buttons behind it.
  dim->raycastTarget = true;
  auto* card = AddSprite("Card", frame->transform, {0.0f, 40.0f}, {880.0f, 820.0f}, art.panel, look::white, true);
  auto* passed = AddLabel("LevelPassed", card->transform, {0.0f, 290.0f}, {800.0f, 130.0f}, "", 80, look::accent, true);
  passed->SetOverflow(platform::LabelOverflow::ShrinkContent);
  c.levelPassedlUI = passed;
  auto* coin = AddSprite("Coin", card->transform, {-220.0f, 140.0f}, {100.0f, 100.0f}, LoadSprite(kCoinIconPath), look::white, false);
  c.rewardMoneyUI = AddLabel("Coins", coin->transform, {120.0f, 0.0f}, {180.0f, 90.0f}, "", 66, tone::ink, true);
  auto* crystal = AddSprite("Crystal", card->transform, {110.0f, 140.0f}, {100.0f, 100.0f}, LoadSprite(kCrystalIconPath), look::white, false);
  c.rewardCrytsalUI = AddLabel("Crystals", crystal->transform, {110.0f, 0.0f}, {160.0f, 90.0f}, "", 66, tone::ink, true);

  // Triple reward (a video): offered only when the game has a video item wired to it.
  UIButton* triple = AddPill("TripleButton", card->transform, {0.0f, -30.0f}, {640.0f, 150.0f}, Text("Glass_TripleReward"),
                             look::gold, tone::ink, art);
  // The two labels with the larger amounts are children of this button, so hiding the button hides
  // them as well.
  c.btnIncreaseReward = triple->gameObject;
  c.rewardIncreaseMoneyUI = AddLabel("MoreCoins", triple->transform, {-150.0f, -100.0f}, {200.0f, 60.0f}, "", 40, tone::ink, true);
  c.rewardIncreaseCrystalsUI = AddLabel("MoreCrystals", triple->transform, {150.0f, -100.0f}, {200.0f, 60.0f}, "", 40, tone::ink, true);
  triple->onClick.Add([g] {
    // The callback is tested at the click because it can be set after the panel is built, or not
    // at all.
    if (g && g->onTripleRewardVideo) g->onTripleRewardVideo();
  });
  triple->gameObject->SetActive(false);

  UIButton* next = AddPill("NextLevelButton", card->transform, {0.0f, -270.0f}, {560.0f, 170.0f}, Text("Glass_NextLevel"), tone::go,
                           look::white, art);
  // Unlike the other buttons, this one is handed over as its sprite, not as its game object.
  c.btnNExtLevel = next->GetComponent<UISprite>();
  next->onClick.Add([g] {
    if (g) g->BtnNextLevelAfterWin();
  });
  c.containerWin = frame->gameObject;
  // Comes after all children are in place; hiding the frame hides the dimming, the card and
  // everything added under it later.
  frame->gameObject->SetActive(false);
}

void BuildTutorial(Transform* root, const Art& art) {
  (void)art;
  auto* hand = AddSprite("Tutorial", root, {0.0f, 330.0f}, {190.0f, 190.0f}, LoadSprite("Glass/Hand"), look::white, false);
  // A child of the hand, so it grows and shrinks with the pulse.
  auto* text = AddLabel("Text", hand->transform, {0.0f, -150.0f}, {800.0f, 90.0f}, Text("Glass_DrawHint"), 50, tone::ink, true);
  text->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // A gentle pulse while it waits, a fade when the first line is drawn.
  auto* pulse = hand->gameObject->AddComponent<platform::TweenScale>();
  pulse->from = {1.0f, 1.0f, 1.0f};
  pulse->to = {1.12f, 1.12f, 1.0f};
  pulse->duration = 0.8f;
  // Ping-pong runs back and forth: 0.8 seconds up to 1.12 times the size, then 0.8 seconds back,
  // without a jump.
  pulse->style = platform::TweenStyle::PingPong;
  auto* fade = hand->gameObject->AddComponent<platform::TweenAlpha>();
  fade->from = 1.0f;
  fade->to = 0.0f;
  fade->duration = 0.4f;
  // Off until it is needed; left enabled, it would fade the hand out as soon as the scene starts.
  // The tutorial component gets it through its tween field.
  fade->SetEnabled(false);
  auto* tutorial = hand->gameObject->AddComponent<glass::Aqua_Tutorial>();
  tutorial->tween = fade;
}

}  // namespace

void BuildGlass() {
  AddAds();
  services::SceneServices::Create();
  // There may be no board instance, for example when no board was created before this scene, hence
  // the test.
  if (board::Segmenting* board = board::Segmenting::I.Get()) board->HideBoards();

  // The world is a local value that ends with this function. Whatever lives longer has to keep the
  // controller or the other objects it points to, not a reference to the world itself.
  glass::GlassWorld world = glass::GlassWorld::Build(false);
  Aqua_Controller& c = *world.controller;

  GameObject* uiObject = MakeUiRoot();
  Transform* root = &uiObject->transform;
  Art art;

  GameObject* hud = GameObject::Create("HUD", root);
  BuildHud(c, *world.draw, &hud->transform, art);
  BuildWinPanel(c, root, art);
  // A missing entry reads as level 1, so a new player gets the tutorial; with 2 or more stored it
  // is not built at all.
  if (platform::Prefs::GetInt(Aqua_Controller::kCurrentLevelKey, 1) <= 1) BuildTutorial(root, art);

  auto* black = AddWidget<UISprite>("BlackScreen", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  black->AnchorStretch();
  // Starts fully transparent, so it covers nothing until its alpha is raised. Its depth of 40 puts
  // it over the hud and the win panel.
  black->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  black->SetDepth(40);
  c.blackScreen = black;

  // The balances, shown with the win panel (where they change), under its card.
  Transform* panel = c.containerWin ? &c.containerWin->transform : &hud->transform;
  // The card's lower edge is at 40 - 410 = -370 and this pill's top is at -510, which leaves 140
  // units between them. The two pills cover -285 to -15 and 15 to 285.
  auto* coins = AddSprite("Balance", panel, {-150.0f, -560.0f}, {270.0f, 100.0f}, art.pill, look::clearWhite, true);
  AddSprite("Coin", coins->transform, {-88.0f, 0.0f}, {70.0f, 70.0f}, LoadSprite(kCoinIconPath), look::white, false);
  UILabel* coinLabel = AddLabel("CurrencyLabel", coins->transform, {28.0f, 2.0f}, {170.0f, 74.0f}, "", 46, tone::ink, true);
  auto* crystals = AddSprite("CrystalBalance", panel, {150.0f, -560.0f}, {270.0f, 100.0f}, art.pill, look::clearWhite, true);
  AddSprite("Crystal", crystals->transform, {-88.0f, 0.0f}, {70.0f, 70.0f}, LoadSprite(kCrystalIconPath), look::white, false);
  UILabel* crystalLabel = AddLabel("CrystalsLabel", crystals->transform, {28.0f, 2.0f}, {170.0f, 74.0f}, "", 46, tone::ink, true);

  // The callback captures local variables by reference, so it may only run during this call and
  // must not be kept by the store.
  scenes::CreateCurrencyStore(root, "Glass", [&](economy::RewardedVideoController& store) {
    store.noLockItems = true;
    store.lockItems.clear();
    store.currencyLabel = coinLabel;
    store.crystalsLabel = crystalLabel;
  });
  AddGlassShopAndTools(world, root, &hud->transform);
  // Has to stay last: the fields set above are then in place when the controller wakes. Moving it
  // up would let the controller start without its widgets.
  c.gameObject->SetActive(true);
}

void AddGlassEntry(GameObject* panel, GameObject* grid) {
  // Without a grid there is nowhere to put the tile, and the panel's note is left as it is.
  if (!grid) return;
  Art art;
  auto* tile = AddSprite("GlassTile", &grid->transform, {0.0f, 0.0f}, {460.0f, 820.0f}, art.tile, look::white, true);
  tile->raycastTarget = true;
  AddSprite("Picture", tile->transform, {0.0f, 90.0f}, {400.0f, 560.0f}, LoadSprite("Glass/Tile"), look::white, false);
  auto* title = AddLabel("Title", tile->transform, {0.0f, -300.0f}, {420.0f, 110.0f}, Text("Glass_Title"), 56, look::ink, true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  MakeButton(tile, 0.95f);
  // The loader sits on the same object as the button made above, and the name must match the
  // scene's.
  tile->gameObject->AddComponent<services::LoadLevelOnClickAsync>()->levelName = "Glass";
  // Both the panel and its note are optional.
  if (panel)
    if (Transform* note = panel->transform.Find("EmptyNote")) note->gameObject->SetActive(false);
}

}  // namespace scenes
