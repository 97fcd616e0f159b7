/*
 * Builds the level editor on top of the ordinary board scene and connects its input to an
 * EditorController. BuildEditor prepares the board, the inactive templates, the parents for new
 * levels and the list of figure pictures, then fills in the controller before waking it. From then
 * on EditorDesk turns keys and buttons into either direct calls or switches on the controller, and
 * rewrites the status line each frame. Point taps and sequin strokes share the same screen area,
 * so TogglePoints lets just one of them work at a time. A preview borrows the default board
 * pattern and the camera, and BackToLevels has to return both before a new symmetry level is
 * started.
 */
#include "scenes/editor_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/editor/editor_controller.h"
#include "puzzles/symmetry/board_frame.h"
#include "puzzles/symmetry/fine_board_camera.h"
#include "puzzles/symmetry/level_sprite.h"
#include "puzzles/symmetry/symmetry.h"
#include "puzzles/symmetry/symmetry_level.h"
#include "scenes/board_scene.h"
#include "scenes/quiz_lists.h"
#include "scenes/scene_kit.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;
using puzzles::EditorController;
using puzzles::LevelSprite;
using puzzles::Symmetry;
using puzzles::SymmetryLevel;

namespace {

using namespace kit;

constexpr const char* kFigureFolder = "SymmetryPrefabs/Figures";

// The figure pictures in pairs (shown half, mirror image): every "<name>_Main" with its
// "<name>_Flip", in name order.
std::vector<std::string> FigurePairs() {
  // The list is flat: even places hold the shown half and odd places its mirror image.
  // MakeLevelTemplate reads places 0 and 1, and StepPictures moves by two, so both depend on this
  // order.
  std::vector<std::string> pairs;
  for (const auto& sprite : platform::Resources::LoadAll<platform::Sprite>(kFigureFolder)) {
    if (!sprite) continue;
    const std::string& name = sprite->name;
    const std::string suffix = "_Main";
    // The length test comes first because the subtraction is unsigned and would wrap for a short
    // name. It also drops a bare "_Main", which has no stem. "Cat_Main" passes, gives the stem
    // "Cat" and looks for "Cat_Flip" in the same folder.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    const std::string flip = std::string(kFigureFolder) + "/" + stem + "_Flip";
    // A shown half without its mirror image is left out completely. Adding it alone would shift
    // every later pair by one place.
    if (!platform::Resources::Exists<platform::Sprite>(flip)) continue;
    pairs.push_back(std::string(kFigureFolder) + "/" + name);
    pairs.push_back(flip);
  }
  // An empty list is allowed: the template then gets empty picture names, and StepPictures stays
  // at -1.
  if (pairs.empty()) platform::Log::Warning("Editor: no figure pictures under \"" + std::string(kFigureFolder) + "\"");
  return pairs;
}

// The fine board's two faces as the symmetry levels show them: plain, without a picture.
void SetPlainFaces(board::Segmenting& board) {
  board.SetTexture(nullptr, 1, Color(0.86f, 0.84f, 0.95f));
  board.SetTexture(nullptr, 0, Color(0.78f, 0.12f, 0.42f));
}

// The picture is passed on as a path and is not loaded here. The new object owns the component, so
// the returned pointer is just for wiring it up.
LevelSprite* AddLevelSprite(const char* name, Transform* parent, const std::string& sprite, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* s = go->AddComponent<LevelSprite>();
  s->sprite = sprite;
  s->size = size;
  return s;
}

// The symmetry level the editor builds from: a frame over the board with the figure's two
// halves; the developer adds the marker points. Kept inactive: only its copies wake.
GameObject* MakeLevelTemplate(const std::vector<std::string>& pictures) {
  // The character between the two digits is the Cyrillic letter U+0445, not a Latin x. A search or
  // comparison typed with the Latin letter will not match this name.
  GameObject* level = GameObject::Create(std::string("Lvl (2\u0445") + "2)");
  // Switched off before the first component is added, so nothing on the template starts while it
  // is still half built.
  level->SetActive(false);
  const float side = SymmetryLevel::kSide;
  auto* frame = level->AddComponent<LevelSprite>();
  frame->size = {side, side};
  auto* data = level->AddComponent<SymmetryLevel>();
  LevelSprite* figure = AddLevelSprite("Figure", &level->transform, "", {side, side});
  // Pictures from the first pair until SetSprites gives the level its own.
  LevelSprite* main = AddLevelSprite("Main", &figure->gameObject->transform, pictures.size() > 0 ? pictures[0] : "", {side, side});
  // FigurePairs adds names two at a time, so either both halves have a picture here or neither
  // has.
  LevelSprite* flip = AddLevelSprite("Flip", &figure->gameObject->transform, pictures.size() > 1 ? pictures[1] : "", {side, side});
  data->mainSprite = main;
  data->flipSprite = flip;
  data->mainWidget = main->gameObject;
  data->flipWidget = flip->gameObject;
  platform::ComponentRegistry::BindReferences(level);
  return level;
}

// Keys, the point taps and the status line of the editor.
class EditorDesk : public platform::Component {
 public:
  platform::Ref<EditorController> editor;
  platform::Ref<GameObject> pointInput;  // takes taps while point mode is on
  platform::Ref<UILabel> status;
  // Two sets of template and parent. The controller normally holds the level set; QuizLevel lends
  // it the quiz set for a single call.
  platform::Ref<GameObject> quizTemplate, quizParent, levelTemplate, levelParent;
  platform::Ref<puzzles::FineBoardCamera> framing;
  platform::Ref<platform::Camera> camera;

  // The preview lies on the default board: show it, framed whole, then set the switch.
  void Preview() {
    // The pattern is changed before the camera is fitted, because the fit is made to the board as
    // it stands at that moment.
    if (!editor) return;
    if (board::Segmenting* board = board::Segmenting::I.Get()) {
      board->pattern = board::Segmenting::Pattern::def;
      board->Change();
      if (camera) board::BoardSetup::FitCamera(*camera, *board, 30.0f);
    }
    // The fine board's own framing is turned off so that it does not compete with the fit made
    // above; BackToLevels turns it on again.
    if (framing) framing->SetEnabled(false);
    // Leaving point mode also enables the sequins controller again, so the previewed board can be
    // stroked.
    if (pointInput && pointInput->ActiveSelf()) TogglePoints();
    editor->hop = true;
  }
  // Back to the fine board and its plain faces after a preview.
  void BackToLevels() {
    // Does nothing unless a preview is running, which lets NewLevel call it every time without
    // asking first.
    if (!editor || !editor->Previewing()) return;
    editor->EndPreview();
    if (board::Segmenting* board = board::Segmenting::I.Get()) {
      SetPlainFaces(*board);
      board->pattern = board::Segmenting::Pattern::mini;
      board->Change();
    }
    if (framing) {
      framing->SetEnabled(true);
      // Fits at once, since the camera still has the placing that Preview gave it.
      framing->Fit();
    }
  }
  // Texts for the two input modes, filled in by BuildEditor; UpdateStatus puts one of them at the
  // end of the status line.
  std::string pointsWord, strokesWord;

  void TogglePoints() {
    if (!pointInput) return;
    // The active state of the tap area is the only record of the mode. The M key, the button,
    // Preview and NewLevel therefore cannot disagree about it.
    const bool on = !pointInput->ActiveSelf();
    pointInput->SetActive(on);
    // Strokes are off exactly when points are on; otherwise one touch could both place a point and
    // turn sequins.
    if (auto* sc = board::SequinsController::I.Get()) sc->SetEnabled(!on);
  }
  void NewLevel() {
    if (!editor) return;
    BackToLevels();
    editor->CreateSymmetryLevel();
    // Checked before toggling, because a plain toggle would switch point mode off if the developer
    // was already in it.
    if (pointInput && !pointInput->ActiveSelf()) TogglePoints();
    if (auto* sc = board::SequinsController::I.Get()) sc->RotateAllDown();
  }
  // CreateQuizLevel takes no arguments, so the quiz template and parent are placed in the
  // controller's fields around the call. They must be put back afterwards, or the next symmetry
  // level would be built from the quiz button.
  void QuizLevel() {
    if (!editor) return;
    editor->levelTemplate = quizTemplate;
    editor->parent = quizParent;
    editor->CreateQuizLevel();
    editor->levelTemplate = levelTemplate;
    editor->parent = levelParent;
  }
  void Save() {
    if (editor) editor->SaveLevels();
  }
  void StepPictures(int pairs) {
    if (!editor) return;
    // The counter stands one place before the pair to be used, so it runs -1, 1, 3 and so on. With
    // six pictures the last value is 6 - 3 = 3, meaning places 4 and 5; a further step gives 5 and
    // is cut back to 3. With no pictures the limit is -3 and the outer max returns -1. The size is
    // cast to int first so that it can go below zero.
    const int last = static_cast<int>(editor->lvlSprites.size()) - 3;
    editor->spriteCounter = std::max(-1, std::min(last, editor->spriteCounter + 2 * pairs));
  }

 protected:
  void Update() override {
    EditorController* e = editor.Get();
    if (!e) return;
    // Switches set here are acted on by the editor in the next frame.
    if (Input::GetKeyDown(KeyCode::P)) Preview();
    if (Input::GetKeyDown(KeyCode::A)) {
      // Collected afresh at each press, so levels built since the last one are included.
      e->objects = Built();
      e->setAnchor = true;
    }
    if (Input::GetKeyDown(KeyCode::H)) {
      e->objects = Built();
      e->disabledChild = true;
    }
    if (Input::GetKeyDown(KeyCode::C)) e->createLvl = true;
    if (Input::GetKeyDown(KeyCode::R)) e->reset = true;
    if (Input::GetKeyDown(KeyCode::D)) e->deleteLast = true;
    if (Input::GetKeyDown(KeyCode::N)) NewLevel();
    if (Input::GetKeyDown(KeyCode::Q)) QuizLevel();
    if (Input::GetKeyDown(KeyCode::S)) Save();
    if (Input::GetKeyDown(KeyCode::M)) TogglePoints();
    if (Input::GetKeyDown(KeyCode::U) || Input::GetKeyDown(KeyCode::Backspace)) e->RemoveLastMarker();
    if (Input::GetKeyDown(KeyCode::Left)) StepPictures(-1);
    if (Input::GetKeyDown(KeyCode::Right)) StepPictures(1);
    // Runs after the keys, so changes made by direct calls show in the same frame. Those that only
    // set a switch show once the controller has acted on it.
    UpdateStatus();
  }

 private:
  // Returns a copy of the list kept by the sleeping Symmetry component, or an empty list when the
  // editor or that component is gone.
  std::vector<platform::Ref<GameObject>> Built() const {
    Symmetry* s = editor ? editor->symmetry.Get() : nullptr;
    return s ? s->lvl : std::vector<platform::Ref<GameObject>>{};
  }
  void UpdateStatus() {
    if (!status) return;
    // Dereferenced without a check: the only caller, Update, has already returned if there is no
    // editor.
    const EditorController& e = *editor;
    std::string text;
    // The template has one direct child, "Figure", which is taken off the count: a level with four
    // children shows 3. The max keeps a level without children at 0 instead of -1.
    if (e.lastLevel)
      text = e.lastLevel->name + "  \u2022 " + std::to_string(std::max(0, e.lastLevel->transform.ChildCount() - 1));
    else
      text = "\u2014";
    text += "  \u2022 " + std::to_string(Built().size());
    text += "  \u2022 " + ((pointInput && pointInput->ActiveSelf()) ? pointsWord : strokesWord);
    // The text is put together every frame, but the label is touched only when it differs.
    if (status->Text() != text) status->SetText(text);
  }
};

// The label is 20 units narrower than the pill and may use two lines before it shrinks, so longer
// translations still fit.
UIButton* AddDeskButton(Transform* parent, const char* name, const std::string& text, Vector2 position, const Art& art) {
  auto* pill = AddSprite(name, parent, position, {190.0f, 96.0f}, art.pill, look::play, true);
  auto* label = AddLabel("Label", pill->transform, {0.0f, 2.0f}, {170.0f, 80.0f}, text, 28, look::white, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(2);
  return MakeButton(pill, 0.94f);
}

}  // namespace

void BuildEditor() {
  // Comes before MakeLevelTemplate, which goes through the component registry to bind the level's
  // references.
  puzzles::SymmetryLevel::Register();
  BoardScene scene = BuildBoardScene(shell::Game::MenuState::Symmetry);
  Transform* root = scene.root;
  Art art;

  if (board::Segmenting* board = board::Segmenting::I.Get()) {
    SetPlainFaces(*board);
    board->pattern = board::Segmenting::Pattern::mini;
    board->Change();
  }
  if (auto* sc = board::SequinsController::I.Get()) {
    sc->mini = true;
    sc->distance = 0.3f;
  }

  auto* framing = scene.camera->gameObject->AddComponent<puzzles::FineBoardCamera>();
  // These margins are 20 more than the heights of the bars built below, 150 at the top and 260 at
  // the bottom. Change them together, or the board will slip under a bar.
  framing->topMargin = 170.0f;
  framing->bottomMargin = 280.0f;
  GameObject* levels = GameObject::Create("Levels", root);
  levels->AddComponent<puzzles::BoardFrame>()->boardCamera = scene.camera;

  // The holder of the built levels: the play component, asleep.
  GameObject* holder = GameObject::Create("Symmetry");
  // The component is added while its holder is inactive so that it can be disabled before the
  // holder wakes. It then never plays, but its list of levels stays readable for the editor and
  // the status line.
  holder->SetActive(false);
  auto* symmetry = holder->AddComponent<Symmetry>();
  symmetry->SetEnabled(false);
  holder->SetActive(true);

  // One list serves both the template and the controller, so place numbers mean the same pictures
  // in both.
  const std::vector<std::string> pictures = FigurePairs();
  GameObject* levelTemplate = MakeLevelTemplate(pictures);
  // The quiz's own level button, as its level grid shows it.
  GameObject* quizTemplate = MakeQuizLevelButtonTemplate();
  GameObject* quizParent = GameObject::Create("QuizLevels", root);
  auto* quizWidget = quizParent->AddComponent<Widget>();
  quizWidget->SetSize({1000.0f, 150.0f});
  quizWidget->SetAnchor(WidgetEdge::Top, 1.0f, -300.0f);
  auto* grid = quizParent->AddComponent<platform::UIGrid>();
  // The game's buttons at half their size, eight to a row.
  quizParent->transform.SetLocalScale({0.5f, 0.5f, 1.0f});
  // Cell sizes are given before the half scale: eight cells of 240 take 1920 units, shown as 960,
  // which fits the widget's width of 1000.
  grid->cellWidth = 240.0f;
  grid->cellHeight = 260.0f;
  grid->maxPerLine = 8;

  GameObject* go = GameObject::Create("EditorController");
  // Kept inactive until every field below is set, so the controller does not start with missing
  // templates or counters.
  go->SetActive(false);
  auto* editor = go->AddComponent<EditorController>();
  editor->levelTemplate = levelTemplate;
  editor->parent = levels;
  editor->symmetry = symmetry;
  editor->symScr = symmetry;
  editor->lvlSprites = pictures;
  // The next level takes the first free number and the first figure pair; the developer steps
  // through the pairs with the arrow keys.
  editor->createdCounter = Symmetry::CountLevels(symmetry->locationsPath, symmetry->itemPrefix) - 1;
  editor->spriteCounter = -1;
  editor->outputFolder = platform::Resources::Root() + "/SymmetryPrefabs";
  editor->obj = board::Segmenting::I ? board::Segmenting::I->def : nullptr;
  // The first picture of the colours-by-numbers mode.
  editor->tex = platform::Resources::Load<platform::Texture2D>("ColorsByNumbers/Item0");
  // Without a board the material list stays as the controller made it.
  if (board::Segmenting* board = board::Segmenting::I.Get())
    editor->materials = {board->mat1, board->mat2, board->mat3, board->mat4};
  go->SetActive(true);

  // Taps on the board place points while point mode is on.
  auto* points = AddWidget<Widget>("PointInput", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  points->AnchorStretch(0.0f, 300.0f, 0.0f, 260.0f);
  // The low depth places this invisible area behind widgets at depth zero and above, so it does
  // not take their taps.
  points->SetDepth(-50);
  points->raycastTarget = true;
  // The click handlers keep this reference instead of a bare pointer and test it at each call,
  // since the widgets may outlive the controller.
  platform::Ref<EditorController> ref(editor);
  points->onClick.Add([ref](const platform::PointerEventData& e) {
    if (ref) ref->AddMarker(e.position);
  });
  // Starts hidden, so the editor opens in stroke mode, in step with what TogglePoints reads.
  points->gameObject->SetActive(false);

  GameObject* deskObject = GameObject::Create("EditorDesk", root);
  // Added to an active object, unlike the controller. That is enough here, as Update returns early
  // until the editor field is set.
  auto* desk = deskObject->AddComponent<EditorDesk>();
  desk->editor = editor;
  desk->pointInput = points->gameObject;
  desk->quizTemplate = quizTemplate;
  desk->quizParent = quizParent;
  desk->levelTemplate = levelTemplate;
  desk->levelParent = levels;
  desk->framing = framing;
  desk->camera = scene.camera;
  desk->pointsWord = Text("Editor_PointMode");
  desk->strokesWord = Text("Editor_StrokeMode");

  auto* top = AddBar("EditorTop", root, true, 150.0f);
  top->SetColor(look::lavender);
  AddLabel("Title", top->transform, {0.0f, 30.0f}, {1000.0f, 70.0f}, Text("Editor_Title"), 44, look::accent, true);
  desk->status = AddLabel("Status", top->transform, {0.0f, -35.0f}, {1000.0f, 60.0f}, "", 36, look::ink, false);

  auto* bar = AddBar("EditorButtons", root, false, 260.0f);
  bar->SetColor(look::lavender);
  platform::Ref<EditorDesk> d(desk);
  struct EditorButton {
    const char* name;
    const char* key;
    std::function<void()> act;
  };
  // Each button does the same as one of the keys in EditorDesk::Update. The A, H and Left keys
  // have no button.
  const EditorButton buttons[] = {
      {"NewLevel", "Editor_NewLevel", [d] { if (d) d->NewLevel(); }},
      {"Save", "Editor_Save", [d] { if (d) d->Save(); }},
      {"PointMode", "Editor_Points", [d] { if (d) d->TogglePoints(); }},
      {"UndoPoint", "Editor_UndoPoint", [ref] { if (ref) ref->RemoveLastMarker(); }},
      {"DeleteLast", "Editor_DeleteLast", [ref] { if (ref) ref->deleteLast = true; }},
      {"Reset", "Editor_Reset", [ref] { if (ref) ref->reset = true; }},
      {"MarkerLook", "Editor_MarkerLook", [ref] { if (ref) ref->createLvl = true; }},
      {"Preview", "Editor_Preview", [d] { if (d) d->Preview(); }},
      {"QuizLevel", "Editor_QuizLevel", [d] { if (d) d->QuizLevel(); }},
      {"NextPicture", "Editor_NextPicture", [d] { if (d) d->StepPictures(1); }},
  };
  for (int i = 0; i < static_cast<int>(sizeof buttons / sizeof buttons[0]); ++i) {
    // Five buttons to a row, 200 apart, which leaves 10 between pills 190 wide. Index 7 lands at x
    // = 0 in the lower row. There are only two heights, so an eleventh button would cover the
    // sixth.
    const float x = -400.0f + 200.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 55.0f : -60.0f;
    UIButton* b = AddDeskButton(bar->transform, buttons[i].name, Text(buttons[i].key), {x, y}, art);
    // Copied because the array is local and ends with this function, while the click handler lives
    // on with the button.
    auto act = buttons[i].act;
    b->onClick.Add([act] { act(); });
  }
}

}  // namespace scenes
