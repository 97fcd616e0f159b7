/*
 * Connects the glass game's world to its shop and to the level tools, which reach it only through
 * two interfaces. For each interface a link component holds references to the world's parts,
 * forwards the calls, and publishes itself as the current implementation while it exists.
 * WireGlassShop also hands the shop's looks to the world and connects the video items to the hint
 * and reward buttons. AddGlassShopAndTools runs the whole sequence, and adds the tools only when
 * they are enabled and there is a controller.
 */
#include "scenes/glass_game_links.h"

#include <algorithm>
#include <utility>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_glass.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/glass_world.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "minigames/glass/shop/aqua_tbi.h"
#include "minigames/glass/tools/aqua_level_tools_host.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"

namespace scenes {

using glass::Aqua_Controller;
using glass::Aqua_Draw;
using glass::Aqua_Glass;
using glass::Aqua_WaterController;
using platform::Ref;

namespace {

// Every method checks its own reference, so a world without some part still works: questions
// answer zero or false, and commands do nothing.
class GlassShopLink : public platform::Component, public glass::IAquaShopGame {
 public:
  Ref<Aqua_Controller> controller;
  Ref<Aqua_Draw> draw;
  Ref<Aqua_WaterController> water;
  Ref<Aqua_Glass> glass, glass2;

  void SetGlassSkin(int index) override {
    // Both glasses always get the same skin; either of them may be missing.
    for (Aqua_Glass* g : {glass.Get(), glass2.Get()})
      if (g) g->SetSkin(index);
  }
  void SetDropColors(int preset) override {
    if (water) water->SetColor(preset);
  }
  void SetLineColors(int preset) override {
    if (draw) draw->SetColor(preset);
  }
  // This and the two counts below read the lists in use in the world, so they hold whether the
  // shop replaced those lists or left them alone.
  int GlassSkinCount() const override { return glass ? static_cast<int>(glass->skins.size()) : 0; }
  int DropPresetCount() const override { return water ? static_cast<int>(water->colorsPresets.size()) : 0; }
  int LinePresetCount() const override { return draw ? static_cast<int>(draw->colorsPresets.size()) : 0; }
  bool IsAttemptRunning() const override { return controller && controller->isStart; }
  void SetAttemptRunning(bool running) override {
    if (controller) controller->isStart = running;
  }
  bool IsDrawEnabled() const override { return draw && draw->isDrawEnabled; }
  void SetDrawEnabled(bool enabled) override {
    // A win that came while the shop was open (its fireworks wait in real time) has ended the
    // attempt: the lines stay off under the win panel.
    if (enabled && controller && controller->containerWin && controller->containerWin->ActiveInHierarchy()) enabled = false;
    // Goes through the drawing component's own method, while the level tools link below writes the
    // flag directly.
    if (draw) draw->DrawSetEnable(enabled);
  }
  int CurrentLevel() const override { return controller ? controller->currentLevel : 0; }
  void ShowHintForVideo() override {
    if (!controller) return;
    // The hint earned by the video is added first, so ShowHint does not find the count at zero.
    // With none left the count becomes 1 and the hint is then shown.
    controller->setCountHints(controller->countHints() + 1);
    controller->ShowHint();
  }
  // True while the win panel is on screen and its button has not been hidden. The panel's
  // visibility is tested through its parents, so the button's own flag is enough.
  bool CanIncreaseReward() const override {
    return controller && controller->containerWin && controller->containerWin->ActiveInHierarchy() &&
           controller->btnIncreaseReward && controller->btnIncreaseReward->ActiveSelf();
  }
  void IncreaseReward_x3() override {
    if (controller) controller->IncreaseReward_x3();
  }

 protected:
  // Runs when the holder is activated, which WireGlassShop does only after setting the references.
  // Whoever picks up the current link therefore gets a complete one.
  void Awake() override { glass::IAquaShopGame::current.Set(this, this); }
  void OnDestroy() override { glass::IAquaShopGame::current.Release(this); }
};

class GlassLevelToolsLink : public platform::Component, public glass::IAquaLevelToolsHost {
 public:
  Ref<Aqua_Controller> controller;
  Ref<Aqua_Draw> draw;
  Ref<platform::Widget> panel;

  void SetMainDrawing(bool enabled) override {
    if (!draw) return;
    draw->isDrawEnabled = enabled;
    // Clears the remembered pointer position, so that drawing does not resume from a point left
    // over from before the pause.
    if (!enabled) draw->oldMouse = {0.0f, 0.0f};
  }
  // Falls back to 10 by 10 when there is no drawing component, so callers never get a zero size to
  // divide by.
  platform::Vector2 ViewSize() const override { return draw ? draw->worldSize : platform::Vector2{10.0f, 10.0f}; }
  int LoadedLevel() const override { return controller ? controller->LoadedLevelNumber() : 0; }
  void ForceLevel(int n) override {
    if (!controller) return;
    // The inner max keeps the upper limit at 1 or more, because std::clamp needs a range that is
    // not reversed. With 40 levels, 55 becomes 40 and 0 becomes 1.
    controller->currentLevel = std::clamp(n, 1, std::max(1, controller->maxLevel));
    // Stored as well as set, so the forced level is still the current one after a restart. Both
    // happen before Init, which loads the level anew.
    platform::Prefs::SetInt(Aqua_Controller::kCurrentLevelKey, controller->currentLevel);
    controller->Init();
  }
  void ReloadLevel() override {
    if (!controller) return;
    // The level's template is cached: forget it so the file is read again.
    platform::Resources::ClearCache();
    controller->Init();
  }
  std::filesystem::path LevelFolder() const override {
    return std::filesystem::path(platform::Resources::Root()) / "Glass";
  }
  std::filesystem::path HintRecordFile() const override {
    // Beside the assets in a source checkout: tools/glass_levels/, which the generator reads.
    std::error_code ec;
    // The root is resolved before ".." is added, so a linked assets folder leads to the parent of
    // the real one. A root of /work/game/assets gives /work/game/tools/glass_levels.
    const auto folder = std::filesystem::weakly_canonical(std::filesystem::path(platform::Resources::Root()), ec) /
                        ".." / "tools" / "glass_levels";
    // An empty path means there is no place to record hints, as in an installed game, and callers
    // have to test for it. The error code overloads are used so that a missing folder does not
    // throw.
    if (ec || !std::filesystem::is_directory(folder, ec)) return {};
    return folder / "drawn_hints.json";
  }
  // Without a panel the pointer counts as outside the tools.
  bool PointerOverTools(platform::Vector2 screen) const override { return panel && panel->ContainsScreenPoint(screen); }

 protected:
  void Awake() override { glass::IAquaLevelToolsHost::current.Set(this, this); }
  void OnDestroy() override { glass::IAquaLevelToolsHost::current.Release(this); }
};

// The video sign on the hint button while no hint is left (a press then asks for a video).
class HintVideoSign : public platform::Component {
 public:
  Ref<Aqua_Controller> controller;
  Ref<platform::GameObject> sign;

 protected:
  void Update() override {
    // Follows the count each frame, so no other code has to report a change. The component sits on
    // the button and not on the sign, since hiding its own object would stop these updates.
    if (controller && sign) sign->SetActive(controller->countHints() <= 0);
  }
};

// Wraps each of the shop's colour sets in the type the world's parts use, keeping their order, so
// a preset's index means the same on both sides.
std::vector<glass::Aqua_Colors> Presets(const glass::GlassShopData& data, glass::Aqua_SelectItem_Type type) {
  std::vector<glass::Aqua_Colors> out;
  for (auto& colours : data.Presets(type)) out.push_back(glass::Aqua_Colors{colours});
  return out;
}

}  // namespace

void WireGlassShop(glass::GlassWorld& world, GlassShopScene& shop) {
  // The shop's content is the world's choice of looks.
  std::vector<std::shared_ptr<platform::Sprite>> skins;
  // One sprite is added per item in page order, so a skin's index is also its item's index. A
  // missing page leaves the list empty.
  if (const auto* page = shop.data.Page(glass::Aqua_SelectItem_Type::GlassSkin))
    for (const auto& item : page->items) skins.push_back(kit::LoadSprite(item.picture.c_str()));
  // An empty list never replaces the skins a glass already has; the two colour lists below follow
  // the same rule.
  for (Aqua_Glass* g : {world.glass, world.glass2})
    if (g && !skins.empty()) g->skins = skins;
  if (auto drops = Presets(shop.data, glass::Aqua_SelectItem_Type::ColorDrop); world.water && !drops.empty())
    world.water->colorsPresets = drops;
  if (auto lines = Presets(shop.data, glass::Aqua_SelectItem_Type::ColorLine); world.draw && !lines.empty())
    world.draw->colorsPresets = lines;

  platform::GameObject* holder = platform::GameObject::Create("GlassShopLink");
  // Inactive while the references are filled in, because Awake publishes the link as soon as the
  // holder is switched on.
  holder->SetActive(false);
  auto* link = holder->AddComponent<GlassShopLink>();
  link->controller = world.controller;
  link->draw = world.draw;
  link->water = world.water;
  link->glass = world.glass;
  link->glass2 = world.glass2;
  holder->SetActive(true);

  Aqua_Controller* controller = world.controller;
  // The link above is kept even without a controller, as it can still change looks; everything
  // below hangs on the controller's buttons.
  if (!controller) return;
  shop.hintVideo = AttachVideoItem(controller->btnHint, shop.data.hintVideoItem, glass::Aqua_TBI_Type::Hint);
  shop.rewardVideo =
      AttachVideoItem(controller->btnIncreaseReward, shop.data.rewardVideoItem, glass::Aqua_TBI_Type::IncreaseReward);
  if (controller->btnHint) {
    auto* sign = kit::AddSprite("VideoSign", &controller->btnHint->transform, {-46.0f, -46.0f}, {64.0f, 64.0f},
                                kit::LoadSprite(kVideoSignPath), kit::look::white, false);
    sign->SetDepth(4);
    // Starts hidden; HintVideoSign shows it in its first update if no hint is left.
    sign->gameObject->SetActive(false);
    auto* look = controller->btnHint->AddComponent<HintVideoSign>();
    look->controller = controller;
    look->sign = sign->gameObject;
  }
  // The callbacks capture these references and not the shop, which is a local variable of
  // AddGlassShopAndTools and is gone when that returns.
  Ref<glass::Aqua_TBI> hint(shop.hintVideo), reward(shop.rewardVideo);
  // The callback is installed only if the item was really made, and it checks again when called
  // because the item may have been destroyed by then.
  if (hint)
    controller->onHintVideo = [hint] {
      if (hint) hint->OnClick();
    };
  if (reward)
    controller->onTripleRewardVideo = [reward] {
      if (reward) reward->OnClick();
    };
}

void AddGlassShopAndTools(glass::GlassWorld& world, platform::Transform* root, platform::Transform* hud) {
  // Built before the titles are changed and before the tools, so its objects are already under the
  // root when the search below runs.
  GlassShopScene shop = BuildGlassShop(root, hud);
  WireGlassShop(world, shop);
  // The store's lock dialogs here sell looks of the glass game, not pictures.
  const std::pair<const char*, const char*> titles[] = {{"Simple Lock Dialog/Panel/Title", "GlassShop_UnlockLook"},
                                                        {"Shop Choice Lock Dialog/Panel/Title", "GlassShop_UnlockLook"},
                                                        {"Shop Lock Dialog/Panel/Title", "GlassShop_BuyLook"}};
  // A dialog that is absent, or whose title has no label, is passed over quietly, so a renamed
  // object would simply keep the store's usual title.
  for (const auto& [path, key] : titles)
    if (platform::Transform* title = root->Find(path))
      if (auto* label = title->gameObject->GetComponent<platform::UILabel>()) label->SetText(kit::Text(key));
  if (!GlassLevelToolsEnabled() || !world.controller) return;
  // The tools keep the function that reads the level number, so it holds a checked reference and
  // answers 0 once the controller is gone.
  platform::Ref<Aqua_Controller> controller(world.controller);
  WireGlassLevelTools(world, BuildGlassLevelTools(root, [controller] { return controller ? controller->LoadedLevelNumber() : 0; }));
}

// Follows the same order as the shop's link: create inactive, set the references, then activate so
// that Awake publishes it. The panel is what PointerOverTools tests against.
void WireGlassLevelTools(glass::GlassWorld& world, const GlassLevelTools& tools) {
  platform::GameObject* holder = platform::GameObject::Create("GlassLevelToolsLink");
  holder->SetActive(false);
  auto* link = holder->AddComponent<GlassLevelToolsLink>();
  link->controller = world.controller;
  link->draw = world.draw;
  link->panel = tools.panel;
  holder->SetActive(true);
}

}  // namespace scenes
