/*
 * Assembles the quiz scene in code: the board, the bar above it, the answers below it, and the
 * glow and dialogs on top. BuildQuiz creates the Quiz component on an inactive object, and the
 * Build functions store their widgets in its fields and connect button clicks to its methods. The
 * scene's pieces thus meet in that one component, which decides what to show. The holder is
 * activated last, when the fields are filled and the currency store has been created. Names given
 * to some widgets are looked up again later, so they must match.
 */
#include "scenes/quiz_scene.h"

#include <string>

#include "board/segmenting.h"
#include "economy/rewarded_video_controller.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz.h"
#include "scenes/board_scene.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "shell/game.h"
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
using quiz::Quiz;
using shell::Game;

namespace {

using namespace kit;

namespace tone {
inline const Color resting{0.86f, 0.82f, 0.95f};  // the face every sequin rests on
// The top bar and the strip behind the answers use this colour too, and white text lies on the
// bar, so it has to stay dark.
inline const Color backdrop{0.16f, 0.12f, 0.24f};  // the board camera's background
inline const Color answer{1.0f, 1.0f, 1.0f, 0.96f};
inline const Color cover{0.22f, 0.17f, 0.33f, 1.0f};
// The alpha, 0.45, is also the value from which BuildGlow starts its fade.
inline const Color glow{1.0f, 0.25f, 0.35f, 0.45f};
inline const Color star{1.0f, 0.78f, 0.22f};
inline const Color starOff{0.85f, 0.82f, 0.90f};
}  // namespace tone

// Sequins one stroke may uncover: about an eighth of the fine board.
constexpr int kMaxSequins = 90;

// The answer area under the board and above the banner strip.
constexpr float kAnswersTop = -596.0f;

// The pill takes the touches and the label is only its child. Pass labelOut when the text must be
// read or changed later, as the answers do; otherwise the label stays private to the button.
UIButton* AddPillButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                        Color color, Color textColor, int fontSize, const Art& art, UILabel** labelOut = nullptr) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  pill->raycastTarget = true;
  // The text box is 44 narrower and 24 lower than the pill, to keep clear of the rounded ends: a
  // 510 by 96 answer leaves 466 by 72 for its text.
  auto* label = AddLabel("Label", pill->transform, {0.0f, 3.0f}, size - Vector2{44.0f, 24.0f}, text, fontSize,
                         textColor, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(2);
  if (labelOut) *labelOut = label;
  return MakeButton(pill, 0.95f);
}

// A dimmed window over the quiz with a card in the middle; the dim takes every touch.
Transform* AddWindow(const char* name, Transform* root, Vector2 cardSize, const Art& art, GameObject*& window,
                     int depth) {
  // The caller gets two things: the card as the result, to put content on, and the whole window
  // through the reference, to show and hide.
  auto* frame = AddWidget<Widget>(name, root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  frame->AnchorStretch();
  // The depths used in this scene put the video question (25) over the win and congratulation
  // windows (20), and those over the glow (5).
  frame->SetDepth(depth);
  // BuildWinDialog finds this child by the name "Dim" to fade it, so the name must be the same in
  // both places.
  auto* dim = AddWidget<UISprite>("Dim", frame->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  dim->raycastTarget = true;
  auto* card = AddSprite("Card", frame->transform, {0.0f, 60.0f}, cardSize, art.panel, look::dialogPanel, true);
  // The frame is handed out, not the card, so that switching it shows or hides the dim and the
  // card together.
  window = frame->gameObject;
  window->SetActive(false);
  return card->transform;
}

// Three stars in a row; returns them left to right.
std::vector<platform::Ref<GameObject>> AddStars(Transform* parent, float y) {
  // Each place gets a pale star that stays visible and a gold one over it that starts hidden. Only
  // the gold ones are returned, so lighting a star means activating one entry and the pale one
  // shows through otherwise.
  std::vector<platform::Ref<GameObject>> stars;
  for (int i = 0; i < 3; ++i) {
    const float x = (i - 1) * 170.0f;
    // The middle star is raised by 30, which makes an arc: for y = 80 the stars sit at (-170, 80),
    // (0, 110) and (170, 80).
    const float lift = i == 1 ? 30.0f : 0.0f;
    AddLabel(("StarSlot" + std::to_string(i)).c_str(), parent, {x, y + lift}, {170.0f, 170.0f}, "\u2605", 150,
             tone::starOff, false);
    auto* on = AddLabel(("Star" + std::to_string(i)).c_str(), parent, {x, y + lift}, {170.0f, 170.0f}, "\u2605", 150,
                        tone::star, false);
    on->SetEffect(platform::LabelEffect::Outline, Color(0.75f, 0.45f, 0.05f, 0.9f), {2.0f, -2.0f});
    on->gameObject->SetActive(false);
    stars.emplace_back(on->gameObject);
  }
  return stars;
}

void BuildTopBar(Quiz& quiz, Game& game, Transform* root, const Art& art) {
  // The bar keeps the labels readable where a screen shape lets the board reach the top.
  auto* bar = AddBar("TopBar", root, true, 250.0f);
  bar->SetColor(tone::backdrop);
  UIButton* menu = AddRoundButton("MenuButton", root, {0.0f, 0.0f}, "\u2190", look::white, art);
  auto* disc = menu->GetComponent<UISprite>();
  // Tied to the left and top edges by fixed offsets, so the button stays in its corner whatever
  // the screen's shape. The other items of the bar are anchored for the same reason.
  disc->SetAnchor(WidgetEdge::Left, 0.0f, 110.0f);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -96.0f);
  menu->gameObject->AddComponent<shell::MenuButton>()->sceneName = "Main";
  // The game needs its own reference to the button, besides the MenuButton component that carries
  // the target scene's name.
  game.menuBtn = menu->gameObject;

  auto* level = AddLabel("LevelLabel", root, {0.0f, 0.0f}, {560.0f, 110.0f}, "", 64, look::white, true);
  level->SetAnchor(WidgetEdge::Top, 1.0f, -96.0f);
  level->SetOverflow(platform::LabelOverflow::ShrinkContent);
  level->SetMaxLines(1);
  quiz.levelLable = level;

  auto* hint = AddLabel("Hint", root, {0.0f, 0.0f}, {900.0f, 56.0f}, Text("Quiz_Hint"), 36, look::lavender, false);
  hint->SetAnchor(WidgetEdge::Top, 1.0f, -205.0f);
  hint->SetOverflow(platform::LabelOverflow::ShrinkContent);
  hint->SetMaxLines(1);

  // Attempts: a ring that empties by a fifth with every wrong answer, the number in it.
  auto* attempts = AddSprite("Attempts", root, {0.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::white, false);
  attempts->SetAnchor(WidgetEdge::Right, 1.0f, -110.0f);
  attempts->SetAnchor(WidgetEdge::Top, 1.0f, -96.0f);
  auto* fill = AddSprite("Fill", attempts->transform, {0.0f, 0.0f}, {136.0f, 136.0f}, art.ring, look::accent, false);
  // The ring must be of the filled type for a fill amount to cut it. The sweep is radial and
  // starts at the top, and Quiz receives this sprite, not the white disc behind it.
  fill->SetType(platform::SpriteType::Filled);
  fill->SetFillMethod(platform::FillMethod::Radial360);
  fill->SetFillOrigin(platform::FillOrigin::Radial360Top);
  quiz.attemptsObj = fill;
  AddLabel("Heart", attempts->transform, {0.0f, 30.0f}, {80.0f, 60.0f}, "\u2665", 44, look::accent, false);
  // The starting 5 goes with the fifths of the ring; another number of attempts has to change
  // both.
  quiz.attemptsLabel = AddLabel("AttemptsLabel", attempts->transform, {0.0f, -18.0f}, {100.0f, 70.0f}, "5", 56,
                                look::ink, true);
}

void BuildAnswers(Quiz& quiz, Transform* root, const Art& art) {
  auto* area = AddWidget<Widget>("Answers", root, {0.0f, 0.0f}, {1080.0f, 280.0f});
  // The bottom edge hangs on the screen's bottom, 10 above the banner's height, while the top edge
  // is measured from the screen's middle. On a screen 1920 high the middle is at 960, so the top
  // lies at 960 - 596 = 364 from the bottom.
  area->SetAnchor(WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight + 10.0f);
  area->SetAnchor(WidgetEdge::Top, 0.5f, kAnswersTop);
  area->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  area->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  // Under the answers down to the screen's bottom edge, whatever the shape of the screen.
  auto* under = AddWidget<UISprite>("AnswersBackdrop", root, {0.0f, 0.0f}, {1080.0f, 400.0f});
  under->SetAnchor(WidgetEdge::Bottom, 0.0f, 0.0f);
  // Begins 16 higher than the answer area, so the backdrop reaches a little past the area's upper
  // edge.
  under->SetAnchor(WidgetEdge::Top, 0.5f, kAnswersTop + 16.0f);
  under->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  under->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  under->SetColor(tone::backdrop);
  under->raycastTarget = true;
  // Created after the answer area but meant to lie behind it, so it is moved to the front of the
  // child list.
  under->transform->SetSiblingIndex(0);
  platform::Ref<Quiz> q(&quiz);
  for (int i = 0; i < 4; ++i) {
    // Fills two rows from left to right: 0 and 1 at y = 51, 2 and 3 at y = -51. The centres are
    // 524 and 102 apart, which leaves gaps of 14 and 6 between buttons of 510 by 96.
    const float x = (i % 2 == 0) ? -262.0f : 262.0f;
    const float y = (i < 2) ? 51.0f : -51.0f;
    UILabel* label = nullptr;
    UIButton* button = AddPillButton(("Answer" + std::to_string(i)).c_str(), area->transform, {x, y}, {510.0f, 96.0f},
                                     "", tone::answer, look::ink, 42, art, &label);
    label->SetMaxLines(1);
    platform::Ref<UILabel> l(label);
    platform::Ref<GameObject> b(button->gameObject);
    button->onClick.Add([q, l, b] {
      // The text is read from the label at the moment of the tap, so Quiz can relabel the answers
      // without connecting the buttons again. It receives the displayed string, not an index,
      // along with the button that was pressed.
      if (q && l) q->CheckAnswer(l->Text(), b.Get());
    });
    quiz.answers.emplace_back(label);
  }

  // The lock cover over the answers: the countdown and, while refills remain, the video offer.
  auto* cover = AddSprite("LockCover", area->transform, {0.0f, 0.0f}, {1070.0f, 224.0f}, art.panel, tone::cover, true);
  // While active, the cover keeps taps from the answers below. It is big enough for that: the four
  // buttons together span 1034 by 198, the cover 1070 by 224.
  cover->raycastTarget = true;
  AddLabel("Title", cover->transform, {-250.0f, 40.0f}, {480.0f, 64.0f}, Text("Quiz_OutOfAttempts"), 42, look::white, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* countdown = AddLabel("AttemptsTime", cover->transform, {-250.0f, -30.0f}, {480.0f, 60.0f}, "", 40, look::gold, true);
  countdown->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // The countdown, the video offer and the cover are hidden separately, so showing the cover does
  // not by itself bring up the other two.
  countdown->gameObject->SetActive(false);
  quiz.attemptsTime = countdown;
  auto* video = AddSprite("VideoOffer", cover->transform, {250.0f, 0.0f}, {500.0f, 150.0f}, art.pill, look::play, true);
  video->raycastTarget = true;
  AddSprite("Sign", video->transform, {-185.0f, 0.0f}, {80.0f, 80.0f}, LoadSprite(kVideoSignPath), look::white, false);
  auto* offer = AddLabel("Label", video->transform, {45.0f, 2.0f}, {340.0f, 120.0f}, Text("Quiz_WatchForAttempts"), 38,
                         look::white, true);
  offer->SetOverflow(platform::LabelOverflow::ShrinkContent);
  offer->SetMaxLines(2);
  MakeButton(video, 0.95f)->onClick.Add([q] {
    if (q) q->GiveAttempsForAd();
  });
  // A tap anywhere on the cover acts like a tap on the offer, and the scale of 1.0 keeps the large
  // panel from shrinking under the finger. The call can also come while the offer pill is hidden,
  // so GiveAttempsForAd cannot take a visible offer for granted.
  MakeButton(cover, 1.0f)->onClick.Add([q] {
    if (q) q->GiveAttempsForAd();
  });
  video->gameObject->SetActive(false);
  quiz.adSprite = video->gameObject;
  cover->gameObject->SetActive(false);
  quiz.losebg = cover->gameObject;

  // Shown when the category cannot be played.
  auto* note = AddLabel("Unavailable", area->transform, {0.0f, 0.0f}, {960.0f, 200.0f}, Text("Quiz_Unavailable"), 48,
                        look::white, true);
  note->SetOverflow(platform::LabelOverflow::ShrinkContent);
  note->gameObject->SetActive(false);
  quiz.unavailableNote = note->gameObject;
}

void BuildGlow(Quiz& quiz, Transform* root) {
  auto* glow = AddWidget<UISprite>("LoseGlow", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  glow->AnchorStretch();
  glow->SetColor(tone::glow);
  glow->SetDepth(5);
  auto* fade = glow->gameObject->AddComponent<platform::TweenAlpha>();
  fade->from = tone::glow.a;
  fade->to = 0.0f;
  fade->duration = 0.6f;
  // Left disabled so that the fade does not run until it is started through glowTween.
  fade->SetEnabled(false);
  platform::Ref<GameObject> g(glow->gameObject);
  // Once the alpha has reached 0 the full-screen sprite is switched off as well, so each new flash
  // has to activate the object again before starting the tween.
  fade->onFinished.Add([g] {
    if (g) g->SetActive(false);
  });
  glow->gameObject->SetActive(false);
  quiz.loseGlow = glow->gameObject;
  quiz.glowTween = fade;
}

void BuildWinDialog(Quiz& quiz, Transform* root, const Art& art) {
  GameObject* window = nullptr;
  Transform* card = AddWindow("WinDialog", root, {880.0f, 760.0f}, art, window, 20);
  platform::Ref<Quiz> q(&quiz);
  // The dim fades in to the alpha that AddWindow gave it, while the card grows from 0.6 to full
  // size. Quiz gets both tweens, as bgTween and dialogTween.
  auto* fade = window->transform.Find("Dim")->gameObject->AddComponent<platform::TweenAlpha>();
  fade->from = 0.0f;
  fade->to = look::dim.a;
  fade->duration = 0.25f;
  auto* pop = card->gameObject->AddComponent<platform::TweenScale>();
  pop->from = {0.6f, 0.6f, 1.0f};
  pop->to = {1.0f, 1.0f, 1.0f};
  pop->duration = 0.3f;
  pop->animationCurve = platform::AnimationCurve::EaseInOut();
  quiz.bgTween = fade;
  quiz.dialogTween = pop;
  AddLabel("Title", card, {0.0f, 270.0f}, {780.0f, 110.0f}, Text("Quiz_WellDone"), 76, look::accent, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  quiz.winStars = AddStars(card, 80.0f);
  UIButton* next = AddPillButton("NextButton", card, {0.0f, -150.0f}, {600.0f, 150.0f}, Text("Quiz_NextLevel"), look::play,
                                 look::white, 60, art);
  next->onClick.Add([q] {
    if (q) q->UpdateLevel();
  });
  // Lies exactly where the next-level button does, so only one of the two may be active. The
  // next-level button is the one shown at first, and Quiz holds both to swap them.
  UIButton* levels = AddPillButton("LevelsButton", card, {0.0f, -150.0f}, {600.0f, 150.0f}, Text("Quiz_ToLevels"),
                                   look::play, look::white, 60, art);
  levels->onClick.Add([q] {
    if (q) q->SaveModeAndGoToMain();
  });
  levels->gameObject->SetActive(false);
  quiz.winNextButton = next->gameObject;
  quiz.winMenuButton = levels->gameObject;
  auto* toLevels = AddLabel("ToLevels", card, {0.0f, -290.0f}, {600.0f, 70.0f}, Text("Quiz_AllLevels"), 44,
                            look::softInk, false);
  // This button is plain text with no pill behind it, so the label itself has to take the touch.
  toLevels->raycastTarget = true;
  MakeButton(toLevels, 0.95f)->onClick.Add([q] {
    if (q) q->SaveModeAndGoToMain();
  });
  quiz.winDialog = window;
}

void BuildCongratsDialog(Quiz& quiz, Transform* root, const Art& art) {
  GameObject* window = nullptr;
  Transform* card = AddWindow("CongratsDialog", root, {880.0f, 860.0f}, art, window, 20);
  platform::Ref<Quiz> q(&quiz);
  auto* title = AddLabel("Title", card, {0.0f, 320.0f}, {780.0f, 130.0f}, Text("Quiz_CategoryComplete"), 70, look::accent,
                         true);
  title->SetOverflow(platform::LabelOverflow::ShrinkContent);
  title->SetMaxLines(2);
  quiz.congratsStars = AddStars(card, 130.0f);
  auto* reward = AddSprite("Reward", card, {0.0f, -50.0f}, {420.0f, 120.0f}, art.pill, look::lavender, true);
  AddSprite("Coin", reward->transform, {-130.0f, 0.0f}, {90.0f, 90.0f}, LoadSprite(kCoinIconPath), look::white, false);
  auto* amount = AddLabel("Amount", reward->transform, {40.0f, 2.0f}, {260.0f, 90.0f}, "", 60, look::ink, true);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  quiz.categoryRewardLabel = amount;
  // Quiz gets the whole pill besides the number, so that coin and amount can be hidden together.
  quiz.categoryRewardContainer = reward->gameObject;
  // The only button of this dialog: with the category complete, the way on is back to the main
  // scene.
  AddPillButton("LevelsButton", card, {0.0f, -250.0f}, {600.0f, 150.0f}, Text("Quiz_ToLevels"), look::play, look::white,
                60, art)
      ->onClick.Add([q] {
        if (q) q->SaveModeAndGoToMain();
      });
  quiz.congratsDialog = window;
}

void BuildVideoDialog(Quiz& quiz, Transform* root, const Art& art) {
  GameObject* window = nullptr;
  Transform* card = AddWindow("VideoDialog", root, {880.0f, 620.0f}, art, window, 25);
  platform::Ref<Quiz> q(&quiz);
  AddSprite("Sign", card, {0.0f, 190.0f}, {130.0f, 130.0f}, LoadSprite(kVideoSignPath), look::white, false);
  auto* question = AddLabel("Question", card, {0.0f, 20.0f}, {780.0f, 170.0f}, Text("Quiz_VideoQuestion"), 54, look::ink,
                            true);
  question->SetOverflow(platform::LabelOverflow::ShrinkContent);
  question->SetMaxLines(3);
  // Both buttons only pass the choice to Quiz; the handlers do not touch the window themselves.
  AddPillButton("Yes", card, {-190.0f, -200.0f}, {340.0f, 140.0f}, Text("Quiz_Watch"), look::play, look::white, 56, art)
      ->onClick.Add([q] {
        if (q) q->GiveYes();
      });
  AddPillButton("No", card, {190.0f, -200.0f}, {340.0f, 140.0f}, Text("Quiz_NotNow"), look::lavender, look::ink, 56, art)
      ->onClick.Add([q] {
        if (q) q->GiveNo();
      });
  quiz.attemptsDialogAd = window;
}

}  // namespace

// The board scene has to be built first, because it supplies the root, game, camera and interface
// object that the rest hangs on.
void BuildQuiz() {
  AddAds();
  BoardScene scene = BuildBoardScene(Game::MenuState::Quiz);
  Transform* root = scene.root;
  Art art;

  GameObject* holder = GameObject::Create("Quiz");
  holder->SetActive(false);  // configured before it wakes
  Quiz* quiz = holder->AddComponent<Quiz>();
  quiz->maxSequins = kMaxSequins;
  quiz->side1Color = tone::resting;
  quiz->side2Color = look::white;

  // The bar and the answers share this parent, which is why the two lookups by name below search
  // it and not the root.
  GameObject* hud = GameObject::Create("QuizHUD", root);
  BuildTopBar(*quiz, *scene.game, &hud->transform, art);
  BuildAnswers(*quiz, &hud->transform, art);
  // The whole board between the top bar and the answers, on every screen shape.
  auto* fit = scene.camera->gameObject->AddComponent<FitFineBoard>();
  fit->root = scene.uiObject->GetComponent<platform::UIRoot>();
  // The names must match those given in BuildTopBar and BuildAnswers. If one is not found, that
  // limit of the fit is simply not assigned.
  if (Transform* bar = hud->transform.Find("TopBar")) fit->above = bar->gameObject->GetComponent<UISprite>();
  if (Transform* under = hud->transform.Find("AnswersBackdrop"))
    fit->below = under->gameObject->GetComponent<UISprite>();
  // The glow and the windows go directly under the root, outside the HUD, and rely on their depths
  // to lie above it.
  BuildGlow(*quiz, root);
  BuildWinDialog(*quiz, root, art);
  BuildCongratsDialog(*quiz, root, art);
  BuildVideoDialog(*quiz, root, art);

  CreateCurrencyStore(root, "Quiz", [](economy::RewardedVideoController& store) {
    // Nothing is sold here: the store pays the category reward and plays the videos.
    store.noLockItems = true;
    store.lockItems.clear();
  });
  // Must stay the last step: Quiz wakes here and may use any of the fields set above.
  holder->SetActive(true);
}

}  // namespace scenes
