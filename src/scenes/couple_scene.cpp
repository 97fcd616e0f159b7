/*
 * Builds the couple mode's screen in code, along with the tile that opens it from a list.
 * BuildCouple makes the shared board scene first, because the camera, interface root and shell
 * game it returns are what the rest is attached to. The HUD and win panel builders then create
 * widgets and store them in the fields of one CoupleGame, which is how that component reaches its
 * labels and panel. Control comes back through button clicks, which go on to the next level or
 * leave for another scene.
 */
#include "scenes/couple_scene.h"

#include "board/sequins_controller.h"
#include "couple/couple.h"
#include "couple/couple_game.h"
#include "economy/balance_label.h"
#include "economy/currency_types.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "board/segmenting.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_root.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "scenes/board_scene.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_promo.h"
#include "scenes/scene_widgets.h"
#include "platform/render/particle_system.h"
#include "widgets/particle_no_time_scale.h"
#include "widgets/tween_scale_animation.h"
#include "promo/custom_video_ads_controller.h"
#include "scenes/store_dialogs.h"
#include "services/load_level_on_click_async.h"
#include "shell/game.h"
#include "shell/menu_button.h"
#include "shell/time_counter_link.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::WidgetEdge;

namespace {

using namespace kit;

// The couple mode's plain board colours, shown while a level's pictures are missing.
const Color kCoverColor{0.55f, 0.40f, 0.85f};
const Color kBeneathColor{1.0f, 0.95f, 0.85f};

// Creates the widgets and hands them out: the back button goes to the shell, the level, pairs and
// status labels to the game. Those three labels start empty and get no text here, so the game's
// fields must be set before it writes to them.
void BuildHud(couple::CoupleGame& game, shell::Game& shell, Transform* root, const Art& art) {
  auto* header = AddBar("Header", root, true, 200.0f);
  header->SetColor(look::clearWhite);
  UIButton* back = AddRoundButton("BackButton", header->transform, {-430.0f, 0.0f}, "\u2190", look::lavender, art);
  back->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";
  shell.backBtn = back->gameObject;

  auto* level = AddLabel("LevelLabel", header->transform, {-40.0f, 30.0f}, {560.0f, 80.0f}, "", 52, look::accent, true);
  level->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* pairs = AddLabel("PairsLabel", header->transform, {-40.0f, -40.0f}, {560.0f, 70.0f}, "", 42, look::ink, false);
  pairs->SetOverflow(platform::LabelOverflow::ShrinkContent);
  game.levelLabel = level;
  game.pairsLabel = pairs;

  auto* balance = AddSprite("Balance", header->transform, {370.0f, 0.0f}, {280.0f, 110.0f}, art.pill, look::lavender, true);
  AddSprite("Coin", balance->transform, {-90.0f, 0.0f}, {76.0f, 76.0f}, LoadSprite(kCoinIconPath), look::white, false);
  auto* amount = AddLabel("CurrencyLabel", balance->transform, {30.0f, 2.0f}, {170.0f, 80.0f}, "", 48, look::ink, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->gameObject->AddComponent<economy::BalanceLabel>()->currency = economy::TypeOfCurrency::Coins;

  auto* status = AddSprite("Status", root, {0.0f, 0.0f}, {900.0f, 130.0f}, art.pill, look::clearWhite, true);
  // The anchor ties the pill to the bottom edge with an offset of 260, so on screens of other
  // heights it keeps its distance from that edge rather than from the centre.
  status->SetAnchor(WidgetEdge::Bottom, 0.0f, 260.0f);
  auto* statusText = AddLabel("StatusLabel", status->transform, {0.0f, 4.0f}, {840.0f, 100.0f}, "", 46, look::ink, true);
  statusText->SetOverflow(platform::LabelOverflow::ShrinkContent);
  game.statusLabel = statusText;
}

// Makes the win panel hidden and leaves the game its root and its reward label. promotion may be
// empty, in which case the next button only moves on to the next level.
void BuildWinPanel(couple::CoupleGame& game, Transform* root, const Art& art,
                   platform::Ref<promo::CustomVideoAdsController> promotion) {
  // The panel's root keeps full alpha; the dimmed backdrop is its first child.
  auto* dim = AddWidget<platform::Widget>("CoupleWin", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetDepth(20);
  auto* backdrop = AddWidget<UISprite>("Backdrop", dim->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  backdrop->AnchorStretch();
  backdrop->SetColor(look::dim);
  // Taking the touches here keeps them from reaching the board and the HUD while the panel is up.
  backdrop->raycastTarget = true;
  auto* card = AddSprite("Card", dim->transform, {0.0f, 60.0f}, {860.0f, 700.0f}, art.panel, look::dialogPanel, true);
  AddLabel("Title", card->transform, {0.0f, 200.0f}, {760.0f, 140.0f}, Text("Couple_WinTitle"), 72, look::accent, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* reward = AddLabel("Reward", card->transform, {0.0f, 30.0f}, {760.0f, 110.0f}, "", 56, look::ink, true);
  reward->SetOverflow(platform::LabelOverflow::ShrinkContent);
  game.winRewardLabel = reward;
  auto* next = AddSprite("NextButton", card->transform, {0.0f, -200.0f}, {520.0f, 170.0f}, art.pill, look::play, true);
  AddLabel("Label", next->transform, {0.0f, 6.0f}, {460.0f, 120.0f}, Text("Couple_Next"), 68, look::white, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // A click can come after these objects are gone, so the handler holds Refs and tests each one
  // when it runs. They are copied by value because promotion is a parameter that ends with this
  // call.
  platform::Ref<couple::CoupleGame> ref = &game;
  // After the first won level ever, the game's own animated banner.
  MakeButton(next, 0.94f)->onClick.Add([ref, promotion] {
    if (ref) ref->NextLevel();
    if (promotion) promotion->ShowAd();
  });
  // The card pops in each time the panel shows.
  auto* pop = card->gameObject->AddComponent<widgets::TweenScaleAnimation>();
  pop->startSize = 0.6f;
  pop->middleSize = 1.06f;
  pop->startSpeed = 0.18f;
  pop->startOnEnable = true;
  game.winPanel = dim->gameObject;
  dim->gameObject->SetActive(false);
}

}  // namespace

// Each step uses what an earlier one made: the board scene supplies the camera and roots, the mode
// component is made before the game that points to it, and the game before the HUD and win panel
// that fill its fields.
void BuildCouple() {
  AddAds();
  BoardScene scene = BuildBoardScene(shell::Game::MenuState::Couple);
  Art art;
  auto* fit = scene.camera->gameObject->AddComponent<FitFineBoard>();
  fit->root = scene.uiObject->GetComponent<platform::UIRoot>();
  // Strokes on the fine board keep turning sequins while the mode holds the pay back.
  if (auto* sc = board::SequinsController::I.Get()) sc->mini = true;

  GameObject* modeObject = GameObject::Create("Couple");
  auto* mode = modeObject->AddComponent<couple::Couple>();
  mode->side1Color = kCoverColor;
  mode->side2Color = kBeneathColor;
  mode->mainCam = scene.camera;
  mode->UICam = scene.uiObject;

  GameObject* markers = GameObject::Create("Markers", scene.root);
  auto* game = modeObject->AddComponent<couple::CoupleGame>();
  game->couple = mode;
  game->markers = markers;
  // Text takes a C string, while a string_view need not end in a null, so the key is copied into a
  // std::string that lives until the call returns.
  game->text = [](std::string_view key) { return Text(std::string(key).c_str()); };

  BuildHud(*game, *scene.game, scene.root, art);
  // Sparkles burst over each spot of a found pair; they keep moving in a paused screen.
  GameObject* sparkles = GameObject::Create("PairSparkles");
  auto* ps = sparkles->AddComponent<platform::ParticleSystem>();
  // With no start on awake, no loop and a rate of zero the system gives off nothing by itself; the
  // sparkles have to be emitted through the game's pairEffect.
  ps->playOnAwake = false;
  ps->loop = false;
  ps->rateOverTime = 0.0f;
  ps->shape = platform::ParticleShape::Sphere;
  ps->radius = 0.3f;
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSpeed = {1.0f, 2.2f};
  ps->startSize = {0.08f, 0.18f};
  ps->startColor = Color(1.0f, 0.9f, 0.45f);
  ps->startColor2 = Color(1.0f, 0.6f, 0.8f);
  ps->colorOverLifetime = true;
  // The end colour has zero alpha, so sparkles fade out instead of vanishing at full strength.
  ps->colorOverLifetimeEnd = Color(1, 1, 1, 0);
  sparkles->AddComponent<widgets::ParticleNoTimeScale>();
  game->pairEffect = ps;
  BuildWinPanel(*game, scene.root, art, AddBannerPromo(scene.root, art));
  if (auto* counter = shell::ITimeCounter::current.Get()) counter->ChangeType(shell::TimeCounterType::AllModes);
  scenes::CreateCurrencyStore(scene.root, "Couple", [&](economy::RewardedVideoController& store) {
    store.noLockItems = true;
    store.lockItems.clear();
  });
}

// Without a grid nothing is built. The panel is optional and serves only to hide its "EmptyNote"
// child, which no longer applies once the list holds a tile.
void AddCoupleEntry(GameObject* panel, GameObject* grid) {
  if (!grid) return;
  Art art;
  auto* tile = AddSprite("CoupleTile", &grid->transform, {0.0f, 0.0f}, {460.0f, 820.0f}, art.tile, look::white, true);
  tile->raycastTarget = true;
  AddSprite("Picture", tile->transform, {0.0f, 90.0f}, {400.0f, 400.0f}, LoadSprite("Couple/Farm_2"), look::white, false);
  auto* title = AddLabel("Title", tile->transform, {0.0f, -300.0f}, {420.0f, 110.0f}, Text("Couple_Title"), 56,
                         look::ink, true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // The returned button is not needed here, since LoadLevelOnClickAsync on the same object names
  // the scene to load.
  MakeButton(tile, 0.95f);
  tile->gameObject->AddComponent<services::LoadLevelOnClickAsync>()->levelName = "Couple";
  AddNewBadge(tile, "Couple");
  if (panel)
    if (Transform* note = panel->transform.Find("EmptyNote")) note->gameObject->SetActive(false);
}

}  // namespace scenes
