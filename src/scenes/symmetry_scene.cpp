/*
 * Builds the symmetry puzzle scene in code, and adds buttons to two of the store's lock dialogs
 * that lead into it. The puzzle component is created on an inactive object; the HUD and dialog
 * builders then write their widgets into its fields, and the object is switched on once that is
 * finished. In the other direction, buttons and back keys hold a reference to the component and
 * call its methods, testing the reference first. The store comes after the play screen because its
 * dialogs hang under the root that screen returns. The run buttons are attached by looking dialogs
 * up by name, so those dialogs must already exist under the given root.
 */
#include "scenes/symmetry_scene.h"

#include <string>

#include "board/sequins_controller.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/text/font.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/symmetry/board_frame.h"
#include "puzzles/symmetry/fine_board_camera.h"
#include "puzzles/symmetry/symmetry.h"
#include "scenes/board_scene.h"
#include "scenes/scene_ads.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "services/scene_controller.h"
#include "shell/back_key_action.h"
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
using puzzles::Symmetry;
using shell::Game;

namespace {

using namespace kit;

// The sequins' two faces: at rest a soft lilac, turned a deep berry, so strokes read clearly.
const Color kRestColour{0.86f, 0.84f, 0.95f};
const Color kTurnedColour{0.78f, 0.12f, 0.42f};
constexpr float kStrokeRadius = 0.3f;

// A dialog that pops up under a finger still stroking must not take that stroke's next touch
// as a press of its button: its buttons answer once it has been shown a moment.
class PressGuard : public platform::Component {
 public:
  // Seconds of unscaled time, so the wait does not depend on the game's time scale.
  static constexpr float kCalm = 0.5f;
  // Shown at 12.0, a press at 12.3 is refused and one at 12.5 is accepted.
  bool Ready() const { return platform::Time::unscaledTime - shownAt >= kCalm; }

 protected:
  // Restarts the wait whenever the dialog is shown again, since a guard sits on the object that is
  // switched on and off.
  void OnEnable() override { shownAt = platform::Time::unscaledTime; }

 private:
  float shownAt = 0.0f;
};

// The label is inset by 60 across and 30 down, so a 480 x 150 pill leaves 420 x 120 for its text.
// The click handler is left to the caller, through the returned button.
UIButton* AddPillButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                        Color color, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  auto* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, {size.x - 60.0f, size.y - 30.0f}, text, 54,
                         look::white, true);
  // Together with the single line below, a long translation is made smaller instead of wrapping or
  // running over the pill's ends.
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.94f);
}

// A hidden full-screen layer that takes every touch, a dimmed backdrop and a panel.
GameObject* AddDialog(const char* name, Transform* root, Vector2 panelSize, const std::string& title,
                      const std::string& text, Transform*& panelOut, const Art& art) {
  // The caller gets the layer to show and hide, and the panel through panelOut to put buttons on.
  // Positions on the panel count from its centre.
  auto* layer = AddWidget<Widget>(name, root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  layer->AnchorStretch();
  layer->SetDepth(800);
  layer->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", layer->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  auto* panel = AddSprite("Panel", layer->transform, {0.0f, 0.0f}, panelSize, art.panel, look::dialogPanel, true);
  panel->raycastTarget = true;
  panelOut = panel->transform;
  // The title's centre lies 120 under the panel's top edge: a panel 640 high puts it at y = 200.
  AddLabel("Title", panelOut, {0.0f, panelSize.y * 0.5f - 120.0f}, {panelSize.x - 120.0f, 120.0f}, title, 72,
           look::accent, true);
  if (!text.empty()) {
    auto* body = AddLabel("Text", panelOut, {0.0f, 20.0f}, {panelSize.x - 140.0f, 200.0f}, text, 46, look::softInk,
                          false);
    body->SetOverflow(platform::LabelOverflow::ShrinkContent);
  }
  // Hidden before the caller adds guards, tweens and back key actions, so these join an inactive
  // object and wait for the dialog's first showing.
  layer->gameObject->SetActive(false);
  return layer->gameObject;
}

// Must run before the puzzle component wakes, as it fills in that component's labels and notes. It
// also hands the menu button to the game object.
void BuildHud(Symmetry& symmetry, Game& game, Transform* root, const Art& art) {
  GameObject* hud = GameObject::Create("HUD", root);
  // A frame that draws nothing (a clear sprite would fade its children too).
  auto* bar = AddWidget<Widget>("TopBar", &hud->transform, {0.0f, 0.0f}, {1080.0f, 200.0f});
  // The sides follow the parent's width and the top edge stays 20 below the parent's top.
  bar->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  bar->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  bar->SetAnchor(WidgetEdge::Top, 1.0f, -20.0f);

  UIButton* menu = AddRoundButton("MenuButton", bar->transform, {-430.0f, 0.0f}, "\u2302", look::lavender, art);
  auto* leave = menu->gameObject->AddComponent<shell::MenuButton>();
  leave->sceneName = "Main";
  game.menuBtn = menu->gameObject;

  auto* levelPill = AddSprite("LevelPill", bar->transform, {0.0f, 0.0f}, {440.0f, 124.0f}, art.pill,
                              look::clearWhite, true);
  UILabel* level = AddLabel("LevelLabel", levelPill->transform, {0.0f, 4.0f}, {400.0f, 100.0f}, "", 58, look::ink,
                            true);
  level->SetOverflow(platform::LabelOverflow::ShrinkContent);
  level->SetMaxLines(1);
  symmetry.levelLable = level;

  // The hint button: a bulb with the hints left on a badge.
  auto* hint = AddSprite("HintButton", bar->transform, {400.0f, 0.0f}, {136.0f, 136.0f}, art.circle, look::gold, false);
  hint->raycastTarget = true;
  AddLabel("Glyph", hint->transform, {0.0f, 4.0f}, {110.0f, 110.0f}, "?", 80, look::white, true);
  auto* badge = AddSprite("Badge", hint->transform, {48.0f, -46.0f}, {70.0f, 70.0f}, art.circle, look::accent, false);
  symmetry.hintLabel = AddLabel("HintsLeft", badge->transform, {0.0f, 2.0f}, {60.0f, 60.0f}, "", 40, look::white, true);
  platform::Ref<Symmetry> s(&symmetry);
  MakeButton(hint, 0.9f)->onClick.Add([s] {
    if (s) s->ShowHint();
  });

  auto* prompt = AddLabel("Prompt", &hud->transform, {0.0f, 0.0f}, {960.0f, 120.0f},
                          Text("Symmetry_Prompt"), 48, look::white, true);
  prompt->SetAnchor(WidgetEdge::Top, 1.0f, -230.0f);
  prompt->SetEffect(platform::LabelEffect::Shadow, Color(0.0f, 0.0f, 0.0f, 0.4f), {0.0f, -3.0f});
  prompt->SetOverflow(platform::LabelOverflow::ShrinkContent);
  symmetry.promptNote = prompt->gameObject;
  // Takes the same place as the prompt, so the two would overlap if shown together; this one
  // therefore starts hidden.
  auto* training = AddLabel("TrainingNote", &hud->transform, {0.0f, 0.0f}, {960.0f, 120.0f},
                            Text("Symmetry_Training"), 48, look::gold, true);
  training->SetAnchor(WidgetEdge::Top, 1.0f, -230.0f);
  training->SetEffect(platform::LabelEffect::Shadow, Color(0.0f, 0.0f, 0.0f, 0.4f), {0.0f, -3.0f});
  training->SetOverflow(platform::LabelOverflow::ShrinkContent);
  training->gameObject->SetActive(false);
  symmetry.trainingNote = training->gameObject;
}

void BuildDialogs(Symmetry& symmetry, Transform* root, const Art& art) {
  platform::Ref<Symmetry> s(&symmetry);
  // Reused for each dialog: AddDialog overwrites it, so a dialog's buttons and tweens must be
  // attached before the next one is built.
  Transform* panel = nullptr;

  GameObject* win = AddDialog("WinDialog", root, {860.0f, 640.0f}, Text("Symmetry_WellDone"),
                              Text("Symmetry_WellDoneNote"), panel, art);
  platform::Ref<PressGuard> winGuard(win->AddComponent<PressGuard>());
  AddPillButton("Next", panel, {0.0f, -200.0f}, {480.0f, 150.0f}, Text("Symmetry_Next"), look::play, art)
      ->onClick.Add([s, winGuard] {
        if (s && winGuard && winGuard->Ready()) s->NextLevel();
      });
  // The dialog fades its backdrop in and pops its panel.
  auto* fade = win->AddComponent<platform::TweenAlpha>();
  fade->from = 0.0f;
  fade->to = 1.0f;
  fade->duration = 0.25f;
  // Both tweens are left disabled so that showing the dialog does not start them by itself; the
  // puzzle component receives them through its fields below.
  fade->SetEnabled(false);
  auto* pop = panel->gameObject->AddComponent<platform::TweenScale>();
  pop->from = {0.6f, 0.6f, 1.0f};
  pop->to = {1.0f, 1.0f, 1.0f};
  pop->duration = 0.3f;
  pop->animationCurve = platform::AnimationCurve::EaseInOut();
  pop->SetEnabled(false);
  symmetry.winDialog = win;
  symmetry.bgTween = fade;
  symmetry.dialogTween = pop;

  GameObject* done = AddDialog("CongratsDialog", root, {860.0f, 700.0f}, Text("Symmetry_PictureUnlocked"),
                               Text("Symmetry_RunDone"), panel, art);
  platform::Ref<PressGuard> doneGuard(done->AddComponent<PressGuard>());
  AddPillButton("ToPictures", panel, {0.0f, -230.0f}, {560.0f, 150.0f}, Text("Symmetry_ToPictures"), look::play, art)
      ->onClick.Add([s, doneGuard] {
        // The same call as on the win dialog: the handlers make no distinction, so NextLevel
        // itself has to tell a further level from the end of the run.
        if (s && doneGuard && doneGuard->Ready()) s->NextLevel();
      });
  symmetry.congratsDialog = done;
  // The back key on the last dialog still hands over the picture the run has earned.
  auto* doneBack = done->AddComponent<shell::BackKeyAction>();
  doneBack->modal = true;
  // Skips the guard's wait, which is there for touches left over from a stroke and not for a key.
  doneBack->onBack = [s] {
    if (s) s->NextLevel();
  };

  GameObject* hint = AddDialog("HintDialog", root, {860.0f, 700.0f}, Text("Symmetry_HintTitle"),
                               Text("Symmetry_HintVideo"), panel, art);
  AddPillButton("Watch", panel, {-200.0f, -230.0f}, {360.0f, 140.0f}, Text("Locale_Text_Watch"), look::play, art)
      ->onClick.Add([s] {
        if (s) s->ShowHintWithAd();
      });
  AddPillButton("Close", panel, {200.0f, -230.0f}, {360.0f, 140.0f}, Text("Locale_Text_Close"), look::quiet, art)
      ->onClick.Add([s] {
        if (s) s->CloseHintDialog();
      });
  symmetry.hintDialog = hint;
  auto* hintBack = hint->AddComponent<shell::BackKeyAction>();
  hintBack->modal = true;
  // Back does exactly what the Close button does, so both ways out leave the puzzle in the same
  // state.
  hintBack->onBack = [s] {
    if (s) s->CloseHintDialog();
  };
}

// The loading screen goes up before the load is requested. Without a scene controller the lists
// are still loaded, just without that screen.
void LeaveForTheLists() {
  if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
  platform::SceneManager::LoadScene("Main");
}

}  // namespace

// Returns the component already switched on, and hands out the root so that the caller can add
// further dialogs to it.
Symmetry* BuildSymmetryPlay(Transform*& rootOut) {
  BoardScene scene = BuildBoardScene(Game::MenuState::Symmetry);
  Transform* root = scene.root;
  rootOut = root;
  Art art;
  // Strokes here draw lines: every sequin under the finger turns fully, in a trail about as
  // wide as the band a marker asks for.
  if (board::SequinsController* sc = board::SequinsController::I.Get()) {
    sc->mini = true;
    sc->distance = kStrokeRadius;
  }

  scene.camera->gameObject->AddComponent<puzzles::FineBoardCamera>();
  // The levels lie over the board, under the HUD and the dialogs; they take no touches.
  GameObject* levels = GameObject::Create("Levels", root);
  levels->AddComponent<puzzles::BoardFrame>()->boardCamera = scene.camera;

  GameObject* go = GameObject::Create("Symmetry");
  go->SetActive(false);  // configured before it wakes
  auto* symmetry = go->AddComponent<Symmetry>();
  // Counts with the path and prefix the component holds at this moment, so a change to either must
  // come before this line.
  symmetry->maxLvlCount = Symmetry::CountLevels(symmetry->locationsPath, symmetry->itemPrefix);
  symmetry->side1Color = kRestColour;
  symmetry->side2Color = kTurnedColour;
  symmetry->mainCam = scene.camera;
  symmetry->lvlContainer = levels;
  symmetry->levelWord = Text("Symmetry_Level");
  BuildHud(*symmetry, *scene.game, root, art);
  BuildDialogs(*symmetry, root, art);
  symmetry->onRunFinished.Add(&LeaveForTheLists);
  // Has to stay last: the component wakes here and finds its camera, level container, labels,
  // dialogs and end-of-run handler in place.
  go->SetActive(true);
  return symmetry;
}

void BuildSymmetry() {
  AddAds();
  Transform* root = nullptr;
  BuildSymmetryPlay(root);
  // Nothing is sold here: the store plays the hint videos.
  CreateCurrencyStore(root, "Symmetry", [](economy::RewardedVideoController& store) {
    // This runs before the store wakes, so the store starts with the flag set and an empty item
    // list.
    store.noLockItems = true;
    store.lockItems.clear();
  });
}

namespace {

// Makes a dialog's panel taller at the bottom, keeping everything on it where it was
// relative to its top; returns the y of a button row in the new space at the bottom.
float GrowPanel(UISprite* panel, float extra) {
  // Positions count from the centre, and the top edge moves away from it by half the extra height.
  // With 700 grown by 200, the top goes from 350 to 450 and a child at 230 moves to 330, still 120
  // below the top.
  for (Transform* child : panel->transform->Children()) {
    platform::Vector3 p = child->LocalPosition();
    child->SetLocalPosition({p.x, p.y + extra * 0.5f, p.z});
  }
  panel->SetSize({panel->Width(), panel->Height() + extra});
  // Uses the height just set, so it must follow the resize: a panel now 900 high gives -450 + 120
  // = -330.
  return -panel->Height() * 0.5f + 120.0f;
}

// Each dialog has its own closing method, so the caller passes the one that belongs to dialogName.
// A dialog or panel that cannot be found costs only this button and leaves a warning in the log.
void AddRunButton(Transform* root, const char* dialogName, void (economy::RewardedVideoController::*close)()) {
  Transform* panelT = root->Find(std::string(dialogName) + "/Panel");
  UISprite* panel = panelT ? panelT->gameObject->GetComponent<UISprite>() : nullptr;
  if (!panel) {
    platform::Log::Warning(std::string("Main scene: no \"") + dialogName + "\" to offer symmetry puzzles in");
    return;
  }
  Art art;
  // With 200 extra, the 150 high button spans from 45 to 195 above the new bottom edge, just
  // inside the added strip. A taller button needs a larger extra.
  float y = GrowPanel(panel, 200.0f);
  UIButton* run = AddPillButton("SymmetryRun", panelT, {0.0f, y}, {680.0f, 150.0f}, Text("Symmetry_SolvePuzzles"),
                                look::accent, art);
  run->onClick.Add([close] {
    // The lock item's dialog stored which item and how many levels; the lists come back to
    // the same tab afterwards.
    if (Game* game = Game::I.Get()) game->SaveMode();
    // Closes the dialog through the store, not by hiding its object, and before the scene is left.
    if (auto* store = economy::RewardedVideoController::Instance.Get()) (store->*close)();
    platform::Log::Info("Symmetry: a run starts from the lock dialog");
    if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
    platform::SceneManager::LoadScene("Symmetry");
  });
}

}  // namespace

// Call it once, after the store's dialogs are built under root: a second call would make the
// panels taller again and add a second button. A null root does nothing.
void AddSymmetryRunButtons(Transform* root) {
  if (!root) return;
  AddRunButton(root, "Simple Lock Dialog", &economy::RewardedVideoController::CloseSimpleLockDialog);
  AddRunButton(root, "Shop Choice Lock Dialog", &economy::RewardedVideoController::CloseChoiceShopLockDialog);
}

}  // namespace scenes
