/*
 * Builds the Helix game's interface in code and wires it to the game world. BuildHelix makes the
 * world first, then hands its HelixGame to one builder after another; each creates widgets and
 * stores pointers to them in the game, the score keeper or the ball chooser, which drive them from
 * then on. Control comes back through button presses and the end of the countdown, whose handlers
 * hold checked references to the game, the chooser and the video item. The currency store comes
 * last because it takes over balance labels that the top bar must already have made. AddHelixEntry
 * stands apart: it adds the tile that opens this scene to a grid it is given.
 */
#include "scenes/helix_scene.h"

#include <memory>
#include <string>

#include "economy/rewarded_video_controller.h"
#include "board/segmenting.h"
#include "scenes/store_dialogs.h"
#include "economy/time_based_item.h"
#include "minigames/helix/best_score.h"
#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_item.h"
#include "minigames/helix/helix_reward.h"
#include "minigames/helix/helix_second_chance_tbi.h"
#include "minigames/helix/helix_select.h"
#include "minigames/helix/helix_texts.h"
#include "minigames/helix/helix_world.h"
#include "minigames/helix/tab.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/text/font.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_fill.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "services/ads_manager.h"
#include "services/load_level_on_click_async.h"
#include "services/scene_services.h"
#include "shell/menu_button.h"

namespace scenes {

using helix::HelixGame;
using helix::HelixText;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Vector3;
using platform::Widget;
using platform::WidgetEdge;

namespace {

using namespace kit;

namespace tone {
inline const Color ink{0.20f, 0.16f, 0.30f};
inline const Color card{1.0f, 1.0f, 1.0f, 1.0f};
// Just over half opaque, so the game still shows through behind an open window.
inline const Color dim{0.08f, 0.06f, 0.14f, 0.55f};
inline const Color track{1.0f, 1.0f, 1.0f, 0.55f};
inline const Color fill{1.0f, 0.42f, 0.58f};
inline const Color go{0.50f, 0.33f, 0.90f};
inline const Color gold{1.0f, 0.78f, 0.25f};
}  // namespace tone

// Returns the button so that callers can chain onClick.Add straight onto the call. The label box
// is the pill less 50 by 34, so a 560 x 170 pill leaves 510 x 136 for text; a longer translation
// shrinks on its one line instead of spilling over the rounded ends.
UIButton* AddPill(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                  Color color, Color textColor, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  pill->raycastTarget = true;
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, size - Vector2{50.0f, 34.0f}, text, 60, textColor, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.94f);
}

// A window over the game: a dimmed screen that takes every touch and a card in the middle.
Transform* AddWindow(const char* name, Transform* root, Vector2 cardSize, const Art& art, GameObject*& window) {
  // Siblings, not parent and child: alpha multiplies down the tree and the card must stay opaque.
  auto* frame = AddWidget<Widget>(name, root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  // The frame and the dim follow the real screen size, so the 1080 x 1920 given above is just a
  // starting size; the card keeps its fixed size.
  frame->AnchorStretch();
  // Windows sit over the ball chooser at 15; the second-chance window raises itself to 30 to come
  // out over the end windows.
  frame->SetDepth(20);
  auto* dim = AddWidget<UISprite>("Dim", frame->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(tone::dim);
  dim->raycastTarget = true;
  auto* card = AddSprite("Card", frame->transform, {0.0f, 40.0f}, cardSize, art.panel, tone::card, true);
  // Two results: the caller gets the frame through the reference, to show and hide the whole
  // window, and the card as the return value, to hang content on. Activating just the card would
  // not open the window.
  window = frame->gameObject;
  window->SetActive(false);
  return card->transform;
}

// The level circles with the bar between them, and the score under them.
void BuildHud(HelixGame& game, helix::BestScore& score, Transform* hud, const Art& art) {
  // The pieces meet without gaps: the 560 wide track spans -280 to 280, and the 140 wide circles
  // centred at -350 and 350 end exactly there. Change one width and the circle positions must
  // follow.
  auto* row = AddWidget<Widget>("Progress", hud, {0.0f, 0.0f}, {900.0f, 150.0f});
  row->SetAnchor(WidgetEdge::Top, 1.0f, -250.0f);
  auto* track = AddSprite("Track", row->transform, {0.0f, 0.0f}, {560.0f, 44.0f}, art.pill, tone::track, true);
  auto* bar = AddSprite("Fill", track->transform, {0.0f, 0.0f}, {560.0f, 44.0f}, art.pill, tone::fill, false);
  // As a horizontally filled sprite from the left, the bar shows the share given by its fill
  // amount: 0 is empty, 0.5 covers the left 280 units, 1 the whole track. The type has to be
  // Filled for the amount to matter.
  bar->SetType(platform::SpriteType::Filled);
  bar->SetFillMethod(platform::FillMethod::Horizontal);
  bar->SetFillOrigin(platform::FillOrigin::Left);
  bar->SetFillAmount(0.0f);
  game.progressBar = bar;
  auto* cur = AddSprite("CurrentLevel", row->transform, {-350.0f, 0.0f}, {140.0f, 140.0f}, art.circle, tone::fill, false);
  auto* next = AddSprite("NextLevel", row->transform, {350.0f, 0.0f}, {140.0f, 140.0f}, art.ring, tone::fill, false);
  game.spriteCurLevel = cur;
  game.spriteNextLevel = next;
  game.labelCurLevel = AddLabel("Label", cur->transform, {0.0f, 3.0f}, {120.0f, 100.0f}, "1", 60, tone::ink, true);
  game.labelNextLevel = AddLabel("Label", next->transform, {0.0f, 3.0f}, {120.0f, 100.0f}, "2", 60, tone::ink, true);
  // Level numbers grow without a bound set here, so the text shrinks to stay inside its circle.
  for (auto& l : {game.labelCurLevel, game.labelNextLevel}) l->SetOverflow(platform::LabelOverflow::ShrinkContent);

  auto* current = AddLabel("Score", hud, {0.0f, 0.0f}, {700.0f, 150.0f}, "0", 120, look::white, true);
  // Offsets from the top edge are negative and step down the screen: 250 for the level row, 400
  // for the score, 505 for the best score's caption.
  current->SetAnchor(WidgetEdge::Top, 1.0f, -400.0f);
  current->SetEffect(platform::LabelEffect::Shadow, Color(0.2f, 0.1f, 0.3f, 0.35f), {0.0f, -6.0f});
  score.currentScoreLabel = current;
  auto* best = AddLabel("BestCaption", hud, {0.0f, 0.0f}, {700.0f, 70.0f}, HelixText("Helix_Best"), 44, tone::ink, false);
  best->SetAnchor(WidgetEdge::Top, 1.0f, -505.0f);
  // A child of its caption, so moving or hiding the caption takes the value with it.
  auto* bestValue = AddLabel("BestScore", best->transform, {0.0f, -56.0f}, {400.0f, 64.0f}, "0", 48, tone::ink, true);
  score.bestScoreLabel = bestValue;
}

// Adds the way back to the main scene, the music switch and the two balances. The balance labels
// stay empty here; BuildHelix looks them up and hands them to the store.
void BuildTopBar(HelixGame& game, Transform* hud, const Art& art) {
  UIButton* home = AddRoundButton("MenuButton", hud, {0.0f, 0.0f}, "\u2302", look::white, art);
  auto* disc = home->GetComponent<UISprite>();
  disc->SetAnchor(WidgetEdge::Left, 0.0f, 110.0f);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -110.0f);
  home->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";

  // Music: a note, crossed out while off.
  auto* music = AddSprite("MusicButton", hud, {0.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::white, false);
  music->SetAnchor(WidgetEdge::Right, 1.0f, -110.0f);
  music->SetAnchor(WidgetEdge::Top, 1.0f, -110.0f);
  music->raycastTarget = true;
  auto* note = AddLabel("On", music->transform, {0.0f, 4.0f}, {120.0f, 120.0f}, "\u266B", 72, look::accent, true);
  // The same note on the same spot in a softer colour. The cross is a child of this one, so it
  // shows and hides together with the off look.
  auto* off = AddLabel("Off", music->transform, {0.0f, 4.0f}, {120.0f, 120.0f}, "\u266B", 72, look::softInk, true);
  AddSprite("Cross", off->transform, {0.0f, 0.0f}, {100.0f, 10.0f}, nullptr, look::softInk, false)
      ->transform->SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, 45.0f));
  auto* tab = music->gameObject->AddComponent<helix::Tab>();
  tab->onLook = note->gameObject;
  tab->offLook = off->gameObject;
  game.btnMusic = music->gameObject;
  // The handler keeps a checked reference instead of the raw game pointer, so a press that arrives
  // after the game is destroyed does nothing. The other handlers in these builders follow the same
  // pattern.
  platform::Ref<HelixGame> g(&game);
  MakeButton(music, 0.9f)->onClick.Add([g] {
    if (g) g->BtnMusic();
  });

  // The balances the store keeps: coins and crystals.
  auto* coins = AddSprite("Balance", hud, {0.0f, 0.0f}, {300.0f, 110.0f}, art.pill, look::clearWhite, true);
  // The two 300 wide pills are centred at -160 and 160, which leaves a gap of 20 between them: the
  // coins end at -10 and the crystals begin at 10.
  coins->SetAnchor(WidgetEdge::Top, 1.0f, -110.0f);
  coins->transform->SetLocalPosition({-160.0f, 0.0f, 0.0f});
  AddSprite("Coin", coins->transform, {-98.0f, 0.0f}, {76.0f, 76.0f}, LoadSprite(scenes::kCoinIconPath), look::white, false);
  // BuildHelix finds this label by the path "Balance/CurrencyLabel", and the crystal one by
  // "CrystalBalance/CrystalsLabel". Renaming or reparenting either object without changing the
  // path leaves the store without that label.
  AddLabel("CurrencyLabel", coins->transform, {30.0f, 2.0f}, {190.0f, 80.0f}, "", 50, tone::ink, true);
  auto* crystals = AddSprite("CrystalBalance", hud, {0.0f, 0.0f}, {300.0f, 110.0f}, art.pill, look::clearWhite, true);
  crystals->SetAnchor(WidgetEdge::Top, 1.0f, -110.0f);
  crystals->transform->SetLocalPosition({160.0f, 0.0f, 0.0f});
  AddSprite("Crystal", crystals->transform, {-98.0f, 0.0f}, {76.0f, 76.0f}, LoadSprite(scenes::kCrystalIconPath), look::white, false);
  AddLabel("CrystalsLabel", crystals->transform, {30.0f, 2.0f}, {190.0f, 80.0f}, "", 50, tone::ink, true);
}

// Makes the model for the floating reward text, which the game keeps as rewardTemplate. It rises
// from y 60 to 360 in 0.9 seconds; the fade waits 0.45 and then takes 0.45, so the text stays
// solid for the first half and vanishes just as the move ends.
GameObject* MakeRewardTemplate() {
  GameObject* reward = GameObject::CreateTemplate("Reward");
  auto* label = reward->AddComponent<UILabel>();
  label->SetSize({300.0f, 100.0f});
  label->SetFont(platform::Font::DefaultBold());
  label->SetFontSize(76);
  label->SetColor(tone::gold);
  label->SetEffect(platform::LabelEffect::Outline, Color(0.35f, 0.2f, 0.05f, 0.8f), {3.0f, -3.0f});
  auto* move = reward->AddComponent<platform::TweenPosition>();
  move->from = {0.0f, 60.0f, 0.0f};
  move->to = {0.0f, 360.0f, 0.0f};
  move->duration = 0.9f;
  move->animationCurve = platform::AnimationCurve::EaseInOut();
  auto* fade = reward->AddComponent<platform::TweenAlpha>();
  fade->from = 1.0f;
  fade->to = 0.0f;
  fade->delay = 0.45f;
  fade->duration = 0.45f;
  auto* r = reward->AddComponent<helix::HelixReward>();
  r->rewardLabel = label;
  r->tweenPos = move;
  // The bounds for where the text ends up: x from -300 to 300 and y from 280 to 480, a box around
  // the tween's own end at (0, 360).
  r->minEndPosition = {-300.0f, 280.0f};
  r->maxEndPosition = {300.0f, 480.0f};
  return reward;
}

// Both windows start hidden with empty texts; the game receives the frames and its labels, and the
// score keeper receives the lose window's score label. The lose button calls BtnReset, while the
// win button calls ResetGameAfterWin, so the two endings restart by different paths.
void BuildEndWindows(HelixGame& game, helix::BestScore& score, Transform* root, const Art& art) {
  GameObject* lose = nullptr;
  Transform* card = AddWindow("LoseWindow", root, {860.0f, 640.0f}, art, lose);
  game.gameOverWindowLose = lose;
  game.percentLabel = AddLabel("Percent", card, {0.0f, 170.0f}, {760.0f, 130.0f}, "", 84, look::accent, true);
  score.endGameScoreLabel = AddLabel("EndScore", card, {0.0f, 40.0f}, {760.0f, 90.0f}, "", 56, tone::ink, false);
  platform::Ref<HelixGame> g(&game);
  AddPill("TryAgainButton", card, {0.0f, -170.0f}, {560.0f, 170.0f}, HelixText("Helix_TryAgain"), tone::go, look::white, art)
      ->onClick.Add([g] {
        if (g) g->BtnReset();
      });

  GameObject* win = nullptr;
  Transform* winCard = AddWindow("WinWindow", root, {860.0f, 640.0f}, art, win);
  game.gameOverWindowWin = win;
  auto* text = AddLabel("WinText", winCard, {0.0f, 150.0f}, {800.0f, 150.0f}, "", 84, look::accent, true);
  text->SetOverflow(platform::LabelOverflow::ShrinkContent);
  game.winLabel = text;
  // The text is built at y 150, the same height at which this tween ends, so it rests in the right
  // place whether or not the tween has run.
  auto* rise = text->gameObject->AddComponent<platform::TweenPosition>();
  rise->from = {0.0f, 60.0f, 0.0f};
  rise->to = {0.0f, 150.0f, 0.0f};
  rise->duration = 0.45f;
  rise->animationCurve = platform::AnimationCurve::EaseInOut();
  // Both tweens stay off, since enabled ones could play out while the window is still hidden. The
  // game gets them through winTweenPos and winTweenAlpha.
  rise->SetEnabled(false);
  auto* appear = text->gameObject->AddComponent<platform::TweenAlpha>();
  appear->from = 0.0f;
  appear->to = 1.0f;
  appear->duration = 0.45f;
  appear->SetEnabled(false);
  game.winTweenPos = rise;
  game.winTweenAlpha = appear;
  auto* prize = AddSprite("Crystal", winCard, {-40.0f, 10.0f}, {90.0f, 90.0f}, LoadSprite(scenes::kCrystalIconPath), look::white, false);
  // A fixed text that pays nothing itself; if the size of the prize changes, this has to change
  // with it.
  AddLabel("Amount", prize->transform, {90.0f, 0.0f}, {120.0f, 80.0f}, "+1", 60, tone::ink, true);
  AddPill("NextLevelButton", winCard, {0.0f, -170.0f}, {560.0f, 170.0f}, HelixText("Helix_NextLevel"), tone::go, look::white, art)
      ->onClick.Add([g] {
        if (g) g->ResetGameAfterWin();
      });
}

// The reward button's wait is kept from one run to the next; on the very first run it is free.
void OfferOnFirstRun(int itemIndex, float wait) {
  const std::string key = economy::TimeBasedItem::PrefKey(itemIndex);
  // A stored time is left alone, otherwise each start of the scene would make the video free
  // again.
  if (platform::Prefs::HasKey(key)) return;
  // Writes a start time that lies a full wait in the past. With a wait of 60 seconds at 12:00:00
  // it stores 11:59:00, so the wait counts as already over.
  platform::Prefs::SetString(key, platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-wait)));
}

// Builds the video item and the window that offers it. The offer has two outcomes: the watch
// button passes the press to the item, while the "no thanks" text and the end of the countdown
// both call SecondChanceDeclined.
void BuildSecondChance(HelixGame& game, Transform* root, const Art& art) {
  // The item lives on an object that is always active, so it reads its stored wait at the
  // first frame whether or not the offer is ever shown.
  GameObject* holder = GameObject::Create("SecondChanceItem", root);
  // Kept inactive while it is put together, so the item cannot start before its indicator is set
  // and the first-run time is stored. Activate it only after both.
  holder->SetActive(false);
  // The item is given a filled sprite as its time indicator, but this scene shows no wait, so the
  // sprite is one unit in size and fully transparent.
  auto* indicator = AddSprite("Indicator", &holder->transform, {0.0f, 0.0f}, {1.0f, 1.0f}, art.ring, Color(1, 1, 1, 0), false);
  indicator->SetType(platform::SpriteType::Filled);
  auto* item = holder->AddComponent<helix::HelixSecondChanceTBI>();
  item->timeIndicator = indicator;
  OfferOnFirstRun(item->itemIndex, item->timeBetweenOperations);
  holder->SetActive(true);
  game.helixSecondChanceTBI = item;

  GameObject* window = nullptr;
  Transform* card = AddWindow("SecondChanceWindow", root, {860.0f, 760.0f}, art, window);
  window->GetComponent<Widget>()->SetDepth(30);
  game.secondChanceWindow = window;
  AddLabel("Title", card, {0.0f, 250.0f}, {760.0f, 120.0f}, HelixText("Helix_SecondChance"), 76, look::accent, true);
  auto* ring = AddSprite("Countdown", card, {0.0f, 75.0f}, {200.0f, 200.0f}, art.ring, tone::fill, false);
  // The ring drains clockwise or not as the fill sets it, starting at the top: from full to empty
  // in 6 seconds, so half is left after 3. That is the time the player has to decide.
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  ring->SetFillOrigin(platform::FillOrigin::Radial360Top);
  AddSprite("Video", ring->transform, {0.0f, 0.0f}, {104.0f, 104.0f}, LoadSprite(scenes::kVideoSignPath), look::white, false);
  auto* countdown = ring->gameObject->AddComponent<platform::TweenFill>();
  countdown->from = 1.0f;
  countdown->to = 0.0f;
  countdown->duration = 6.0f;
  // Off until the game uses it through tweenFill; running from the start, it would use up the time
  // before the offer is shown.
  countdown->SetEnabled(false);
  game.tweenFill = countdown;
  platform::Ref<HelixGame> g(&game);
  // The offer lapses when the ring has run out.
  countdown->onFinished.Add([g] {
    // The check on the window keeps a countdown that ends after the offer was closed from
    // declining it a second time.
    if (g && g->secondChanceWindow && g->secondChanceWindow->ActiveSelf()) g->SecondChanceDeclined();
  });
  platform::Ref<helix::HelixSecondChanceTBI> itemRef(item);
  // Without a video to show, the press says so instead of doing nothing.
  auto* noVideo = AddLabel("NoVideo", card, {0.0f, -50.0f}, {760.0f, 70.0f}, HelixText("Helix_NoVideo"), 42, look::softInk, false);
  noVideo->SetOverflow(platform::LabelOverflow::ShrinkContent);
  noVideo->gameObject->SetActive(false);
  platform::Ref<GameObject> noVideoRef(noVideo->gameObject);
  AddPill("WatchVideo", card, {0.0f, -170.0f}, {600.0f, 170.0f}, HelixText("Helix_Continue"), tone::go, look::white, art)
      ->onClick.Add([itemRef, noVideoRef] {
        if (!itemRef) return;
        // Asked at the moment of the press, since availability can change while the window is
        // open. The early return leaves the window up, so the player can press again or decline,
        // and the countdown is not stopped here.
        if (!services::AdsManager::IsRewardedAvailable()) {
          if (noVideoRef) noVideoRef->SetActive(true);
          // The store is looked up at press time because BuildHelix creates it after this window;
          // without one, the press is just silent.
          if (auto* store = economy::RewardedVideoController::Instance.Get()) store->PlayDeny();
          return;
        }
        // Clears the message that an earlier failed press may have left.
        if (noVideoRef) noVideoRef->SetActive(false);
        itemRef->OnClick();
      });
  auto* decline = AddLabel("NoThanks", card, {0.0f, -310.0f}, {500.0f, 80.0f}, HelixText("Helix_NoThanks"), 48, look::softInk, false);
  // This button is plain text, so the label itself has to take the touches.
  decline->raycastTarget = true;
  MakeButton(decline, 0.95f)->onClick.Add([g] {
    if (g) g->SecondChanceDeclined();
  });
}

// Builds the ball chooser and the group shown before play starts. HelixSelect receives the chooser
// screen and the HUD as two separate lists, so that it can swap one for the other.
void BuildSelect(HelixGame& game, const helix::HelixWorld& world, GameObject* hud, Transform* root, const Art& art) {
  GameObject* screen = GameObject::Create("SelectScreen", root);
  auto* dim = AddWidget<UISprite>("Background", &screen->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(Color(0.97f, 0.95f, 1.0f, 0.97f));
  dim->raycastTarget = true;
  // Over the HUD but under the windows, which start at 20.
  dim->SetDepth(15);
  AddLabel("Title", dim->transform, {0.0f, 560.0f}, {900.0f, 140.0f}, HelixText("Helix_ChooseBall"), 80, look::accent, true);
  auto* viewport = AddWidget<Widget>("Looks", dim->transform, {0.0f, 20.0f}, {1000.0f, 900.0f});
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject->AddComponent<platform::UIScrollView>();
  GameObject* gridObject = GameObject::Create("Grid", &scroll->Content()->transform);
  gridObject->transform.SetLocalPosition({0.0f, 300.0f, 0.0f});
  auto* grid = gridObject->AddComponent<platform::UIGrid>();
  // Three cells of 320 make 960, which fits the 1000 wide viewport, and tiles of 290 leave 30
  // between neighbours. The pivot at the top centre makes rows grow downwards: seven looks would
  // give rows of 3, 3 and 1.
  grid->cellWidth = 320.0f;
  grid->cellHeight = 320.0f;
  grid->maxPerLine = 3;
  grid->pivot = {0.5f, 1.0f};

  GameObject* selector = GameObject::Create("HelixSelect");
  auto* select = selector->AddComponent<helix::HelixSelect>();
  select->selectObjs.emplace_back(screen);
  select->gameObjs.emplace_back(hud);
  select->scroll = scroll;
  // Kept in the world's order, because the position in this list is the number a tile passes on.
  for (GameObject* look : world.ballLooks) select->balls.emplace_back(look);
  platform::Ref<helix::HelixSelect> selectRef(select);
  // One number ties a tile together: tile 2 shows "Helix/BallIcon2", carries index 2 and calls
  // SetBall(2), which must mean the third entry of ballLooks. Reordering the looks therefore means
  // renumbering the icons.
  for (int k = 0; k < static_cast<int>(world.ballLooks.size()); ++k) {
    auto* tile = AddSprite(("BallLook" + std::to_string(k)).c_str(), &gridObject->transform, {0.0f, 0.0f}, {290.0f, 290.0f},
                           art.tile, look::white, true);
    tile->raycastTarget = true;
    AddSprite("Ball", tile->transform, {0.0f, 0.0f}, {210.0f, 210.0f}, LoadSprite(("Helix/BallIcon" + std::to_string(k)).c_str()),
              look::white, false);
    tile->gameObject->AddComponent<helix::HelixItem>()->index = k;
    // The number is captured by value, so each tile keeps its own after the loop has moved on.
    MakeButton(tile, 0.92f)->onClick.Add([selectRef, k] {
      if (selectRef) selectRef->SetBall(k);
    });
  }
  // The tiles were all created at (0, 0); the grid is laid out once they exist, as an earlier call
  // would miss those added later.
  grid->Reposition();
  AddPill("Back", dim->transform, {0.0f, -640.0f}, {460.0f, 150.0f}, HelixText("Helix_Back"), look::lavender, tone::ink, art)
      ->onClick.Add([selectRef] {
        if (selectRef) selectRef->HideSelect();
      });
  screen->SetActive(false);

  // Before the first platform is passed: the look chooser and how to play.
  GameObject* start = GameObject::Create("StartGroup", &hud->transform);
  auto* hint = AddLabel("Hint", &start->transform, {0.0f, 0.0f}, {900.0f, 90.0f}, HelixText("Helix_Hint"), 50, tone::ink, false);
  // Measured from the ad banner's height, as is the button below, so both stay above the banner if
  // that height changes.
  hint->SetAnchor(WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight + 300.0f);
  hint->SetOverflow(platform::LabelOverflow::ShrinkContent);
  hint->SetMaxLines(1);
  UIButton* balls = AddPill("BallsButton", &start->transform, {0.0f, 0.0f}, {420.0f, 140.0f}, HelixText("Helix_Balls"),
                            look::white, look::accent, art);
  balls->GetComponent<UISprite>()->SetAnchor(WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight + 130.0f);
  balls->onClick.Add([selectRef] {
    if (selectRef) selectRef->ShowSelect();
  });
  // The whole group is handed over, not just the pill, so the hint is shown and hidden along with
  // the button.
  select->selectButton = start;
  (void)game;
}

}  // namespace

// Entry point of the scene. The world must come before the interface, since the builders write
// into its game, and the HUD must be complete before the store looks for its labels.
void BuildHelix() {
  AddAds();
  services::SceneServices::Create();
  // The board object may not exist when this scene opens; if it does, its boards are hidden so
  // they don't show along with this game.
  if (board::Segmenting* board = board::Segmenting::I.Get()) board->HideBoards();

  helix::HelixWorld world = helix::HelixWorld::Build();
  HelixGame& game = *world.game;

  GameObject* uiObject = MakeUiRoot();
  Transform* root = &uiObject->transform;
  Art art;

  GameObject* hud = GameObject::Create("HUD", root);
  game.helixGameObjUI = hud;
  // Placed under the root rather than the HUD, so it stays active while the chooser hides the HUD.
  // The same object also serves the lose window's score label.
  auto* score = GameObject::Create("BestScore", root)->AddComponent<helix::BestScore>();
  score->scoreType = helix::ScoreType::BestScore;
  BuildHud(game, *score, &hud->transform, art);
  BuildTopBar(game, &hud->transform, art);
  GameObject* rewards = GameObject::Create("Rewards", &hud->transform);
  // Raises the starting point of reward texts: a text at y 60 under this parent appears at 180 in
  // the HUD.
  rewards->transform.SetLocalPosition({0.0f, 120.0f, 0.0f});
  game.rewardsParent = rewards;
  game.rewardTemplate = MakeRewardTemplate();
  BuildSelect(game, world, hud, root, art);
  BuildEndWindows(game, *score, root, art);
  BuildSecondChance(game, root, art);

  Transform* coinLabel = hud->transform.Find("Balance/CurrencyLabel");
  Transform* crystalLabel = hud->transform.Find("CrystalBalance/CrystalsLabel");
  // The setup function captures the label pointers by reference, so it has to run before
  // BuildHelix returns. A label that was not found is skipped and the store keeps its own default.
  scenes::CreateCurrencyStore(root, "Helix", [&](economy::RewardedVideoController& store) {
    // Nothing is sold here: the store only pays and plays the videos.
    store.noLockItems = true;
    store.lockItems.clear();
    if (coinLabel) store.currencyLabel = coinLabel->gameObject->GetComponent<UILabel>();
    if (crystalLabel) store.crystalsLabel = crystalLabel->gameObject->GetComponent<UILabel>();
  });
}

// Without a grid there is nowhere to put the tile and nothing happens; the panel is optional and
// serves only to hide its "EmptyNote", which no longer holds once a tile is there.
void AddHelixEntry(GameObject* panel, GameObject* grid) {
  if (!grid) return;
  Art art;
  auto* tile = AddSprite("HelixTile", &grid->transform, {0.0f, 0.0f}, {460.0f, 820.0f}, art.tile, look::white, true);
  tile->raycastTarget = true;
  AddSprite("Picture", tile->transform, {0.0f, 90.0f}, {400.0f, 560.0f}, LoadSprite("Helix/Tile"), look::white, false);
  auto* title = AddLabel("Title", tile->transform, {0.0f, -300.0f}, {420.0f, 110.0f}, HelixText("Helix_Title"), 56,
                         look::ink, true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // No handler is added to the button here; the loader component below reacts to the click and
  // opens the level named "Helix".
  MakeButton(tile, 0.95f);
  tile->gameObject->AddComponent<services::LoadLevelOnClickAsync>()->levelName = "Helix";
  if (panel)
    if (Transform* note = panel->transform.Find("EmptyNote")) note->gameObject->SetActive(false);
}

}  // namespace scenes
