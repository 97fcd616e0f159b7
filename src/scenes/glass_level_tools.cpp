/*
 * Builds a developer panel over the running glass game, together with the tool components its
 * buttons work on. The mode flag lives here and is only stored and returned; building is a
 * separate call. The build function makes the tool object first, then the panel, and last the
 * click handlers, which hold checked references to the tools. Results of saving, fixing and
 * renumbering go to one status line. The level label and the hint button's look are not set by the
 * handlers: a small component polls the game and the drawer in its Update and rewrites them when
 * they change.
 */
#include "scenes/glass_level_tools.h"

#include <memory>
#include <string>

#include "minigames/glass/tools/aqua_debug.h"
#include "minigames/glass/tools/aqua_hints_drawer.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "scenes/glass_shop_scene.h"
#include "scenes/scene_kit.h"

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

namespace {

using namespace kit;

bool levelToolsOn = false;

const Color kPanel{0.12f, 0.10f, 0.18f, 0.96f};
const Color kButton{0.30f, 0.27f, 0.42f};
const Color kHintOn{0.95f, 0.55f, 0.15f};

// Only the first {0} is replaced; a text without the mark comes back unchanged, so a translation
// may leave the number out.
std::string WithNumber(const char* key, int n) {
  std::string text = Text(key);
  const std::string mark = "{0}";
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(n));
  return text;
}

UIButton* AddToolButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                        const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, kButton, true);
  pill->raycastTarget = true;
  // The label is 36 by 26 units smaller than the pill: a 340 by 100 button leaves 304 by 74 for
  // its text, which shrinks to fit on one line.
  auto* label = AddLabel("Label", pill->transform, {0.0f, 3.0f}, size - Vector2{36.0f, 26.0f}, text, 40, look::white, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.95f);
}

// Keeps the panel's labels in step with the tools: the level on screen and the hint button's
// look while hint drawing is on.
class LevelToolsPanel : public platform::Component {
 public:
  platform::Ref<glass::Aqua_HintsDrawer> drawer;
  platform::Ref<UILabel> level, hintLabel;
  platform::Ref<UISprite> hintPill;
  std::function<int()> levelShown;
  std::string hintOff, hintOn;

 protected:
  void Update() override {
    // Without a levelShown callback the panel shows level 0.
    const int n = levelShown ? levelShown() : 0;
    if (level && n != shownLevel) {
      shownLevel = n;
      level->SetText(GlassLevelText(n));
    }
    // Polled rather than set by the button, so the look also follows when something other than the
    // button switches drawing on or off.
    const bool on = drawer && drawer->isDrawEnabled;
    if (on != shownOn) {
      shownOn = on;
      if (hintLabel) hintLabel->SetText(on ? hintOn : hintOff);
      if (hintPill) hintPill->SetColor(on ? kHintOn : kButton);
    }
  }

 private:
  // No level has this number, so the first Update writes the label even for level 0.
  int shownLevel = -1;
  // Starts as true so that the first Update with drawing off writes the off text and colour once.
  bool shownOn = true;
};

}  // namespace

void EnableGlassLevelTools(bool on) { levelToolsOn = on; }
bool GlassLevelToolsEnabled() { return levelToolsOn; }

GlassLevelTools BuildGlassLevelTools(Transform* root, std::function<int()> levelShown) {
  GlassLevelTools out;
  Art art;

  GameObject* tools = GameObject::Create("LevelTools");
  // The object stays inactive until its components are added and the drawer's fields are set, so
  // they wake already configured.
  tools->SetActive(false);
  out.drawer = tools->AddComponent<glass::Aqua_HintsDrawer>();
  out.drawer->keepForLevelTools = true;
  out.drawer->pieceSprite = LoadSprite("UI/Circle");
  out.debug = tools->AddComponent<glass::Aqua_Debug>();  // LEVEL 0: the stored level stays
  out.renamer = tools->AddComponent<glass::Aqua_Debug2>();
  tools->SetActive(true);

  auto* panel = AddSprite("LevelToolsPanel", root, {0.0f, 0.0f}, {1080.0f, 330.0f}, nullptr, kPanel, false);
  // Left, right and top are tied to the screen, so the panel spans the width at the top edge; the
  // bottom is not anchored.
  panel->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  panel->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  // Over the top of the play screen, where lines end anyway: the whole level stays free to draw on.
  panel->SetAnchor(WidgetEdge::Top, 1.0f, 0.0f);
  panel->raycastTarget = true;
  // Higher than the 40 of the shop window and the fade, and the 20 of the win panel.
  panel->SetDepth(60);
  out.panel = panel;
  Transform* p = panel->transform;

  AddLabel("Title", p, {-330.0f, 120.0f}, {380.0f, 60.0f}, Text("GlassTools_Title"), 40, look::gold, true)
      ->SetOverflow(platform::LabelOverflow::ShrinkContent);
  out.status = AddLabel("Status", p, {190.0f, 120.0f}, {660.0f, 60.0f}, "", 34, look::white, false);
  out.status->SetOverflow(platform::LabelOverflow::ShrinkContent);
  out.status->SetMaxLines(1);

  // The bottom row is packed by hand within the panel's 1080 units: previous covers -505 to -395,
  // the level label -395 to -225, next -225 to -115, fix -60 to 230 and renumber 245 to 525.
  // Changing one width means moving its neighbours.
  const Vector2 wide{340.0f, 100.0f}, narrow{110.0f, 100.0f};
  out.hintButton = AddToolButton("HintDrawButton", p, {-340.0f, 20.0f}, wide, Text("GlassTools_Hint"), art);
  out.saveButton = AddToolButton("SaveHintButton", p, {0.0f, 20.0f}, wide, Text("GlassTools_Save"), art);
  out.clearButton = AddToolButton("ClearHintButton", p, {340.0f, 20.0f}, wide, Text("GlassTools_Clear"), art);
  out.previousLevel = AddToolButton("PreviousLevelButton", p, {-450.0f, -100.0f}, narrow, "\u25C0", art);
  out.level = AddLabel("Level", p, {-310.0f, -100.0f}, {170.0f, 70.0f}, "", 38, look::white, true);
  out.level->SetOverflow(platform::LabelOverflow::ShrinkContent);
  out.nextLevel = AddToolButton("NextLevelButton", p, {-170.0f, -100.0f}, narrow, "\u25B6", art);
  out.fixButton = AddToolButton("FixLevelsButton", p, {85.0f, -100.0f}, {290.0f, 100.0f}, Text("GlassTools_Fix"), art);
  out.renumberButton = AddToolButton("RenumberButton", p, {385.0f, -100.0f}, {280.0f, 100.0f}, Text("GlassTools_Renumber"), art);

  auto* look = panel->gameObject->AddComponent<LevelToolsPanel>();
  look->drawer = out.drawer;
  look->level = out.level;
  look->levelShown = levelShown;
  look->hintPill = out.hintButton->GetComponent<UISprite>();
  look->hintLabel = out.hintButton->gameObject->GetComponentInChildren<UILabel>();
  // Both texts are looked up once here, and Update only swaps between them.
  look->hintOff = Text("GlassTools_Hint");
  look->hintOn = Text("GlassTools_HintOn");

  platform::Ref<glass::Aqua_HintsDrawer> drawer(out.drawer);
  platform::Ref<glass::Aqua_Debug> debug(out.debug);
  platform::Ref<glass::Aqua_Debug2> renamer(out.renamer);
  platform::Ref<UILabel> status(out.status);
  auto say = [status](const std::string& text) {
    if (status) status->SetText(text);
  };
  // Only flips the drawer's state; LevelToolsPanel::Update sees the change and repaints the
  // button.
  out.hintButton->onClick.Add([drawer] {
    if (drawer) drawer->DrawSetEnable(!drawer->isDrawEnabled);
  });
  out.saveButton->onClick.Add([drawer, say, levelShown] {
    if (!drawer) return;
    // Read at the click, not at build time, so the message names the level on screen now.
    const int n = levelShown ? levelShown() : 0;
    say(drawer->Save() ? WithNumber("GlassTools_Saved", n) : Text("GlassTools_NotSaved"));
  });
  out.clearButton->onClick.Add([drawer, say] {
    if (!drawer) return;
    drawer->Clear();
    say("");
  });
  // Shared by both arrows. With level 7 on screen, previous forces 6 and next forces 8; without a
  // levelShown callback the count starts from 1. The empty status at the end removes a message
  // that was about the level just left.
  auto step = [debug, drawer, levelShown, say](int by) {
    if (!debug) return;
    // What was drawn belongs to the level it was drawn over.
    if (drawer) drawer->Clear();
    const int n = (levelShown ? levelShown() : 1) + by;
    debug->ForceLevel(n);
    say("");
  };
  out.previousLevel->onClick.Add([step] { step(-1); });
  out.nextLevel->onClick.Add([step] { step(1); });
  out.fixButton->onClick.Add([debug, say] {
    // The number returned by FixTriangles is what fills {0} in the message.
    if (debug) say(WithNumber("GlassTools_Fixed", debug->FixTriangles()));
  });
  out.renumberButton->onClick.Add([renamer, say] {
    if (renamer) say(renamer->Rename() ? Text("GlassTools_Renumbered") : Text("GlassTools_Failed"));
  });
  return out;
}

}  // namespace scenes
