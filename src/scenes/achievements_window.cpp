/*
 * Builds the achievements window and the trophy button that opens it, from a data table of goals
 * and rewards. LoadTable turns the table into AchieveInfo records, which are handed to an
 * AchieveManager together with a row template, the grid and the window; a second entry point makes
 * a manager with the records alone. Managers are put together on an inactive object and activated
 * last, because their components must find their fields set when they wake. Two small components
 * link the window to its surroundings: one offers the quiz's star counts, the other shows a dot
 * while a reward can be claimed.
 */
#include "scenes/achievements_window.h"

#include <memory>
#include <string>
#include <vector>

#include "economy/quiz_statistics.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz_categories_helper.h"
#include "rewards/achieve.h"
#include "rewards/achieve_manager.h"
#include "scenes/daily_widgets.h"
#include "scenes/scene_kit.h"
#include "scenes/store_dialogs.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using rewards::Achieve;
using rewards::AchieveManager;
using namespace kit;

namespace {

constexpr const char* kTablePath = "Data/achievements";
constexpr int kTableVersion = 1;
constexpr Vector2 kRowSize{900.0f, 220.0f};

// A key's text in one language, from the game's text table.
class TextTable {
 public:
  TextTable() : texts(platform::LocalizedText::LoadTable()) {}
  // Looks through the rows for the key and goes on to the next row of that name if one lacks the
  // language. When nothing is found, the key itself is returned, so the window shows a visible
  // placeholder instead of an empty name.
  std::string In(const std::string& key, platform::SystemLanguage language) const {
    for (const auto& text : texts)
      if (text && text->name == key)
        if (const std::string* value = text->Find(language)) return *value;
    platform::Log::Error("Achievements: no text '" + key + "' in the text table");
    return key;
  }

 private:
  std::vector<std::shared_ptr<const platform::LocalizedText>> texts;
};

// A missing table or a failed version check gives an empty list. A bad entry is skipped by itself,
// and the entries after it are still read, in table order.
std::vector<AchieveManager::AchieveInfo> LoadTable() {
  std::vector<AchieveManager::AchieveInfo> infos;
  auto data = platform::Resources::Load<platform::JsonData>(kTablePath);
  if (!data) {
    platform::Log::Error(std::string("Achievements: no table ") + kTablePath + ".json; the window stays empty");
    return infos;
  }
  platform::DataReader reader(*data);
  if (!reader.CheckVersion(kTableVersion)) return infos;
  const TextTable texts;
  platform::DataReader list = reader.Child("achievements");
  for (std::size_t i = 0; i < list.Size(); ++i) {
    platform::DataReader entry = list.Element(i);
    // Money is the reward kind for entries that do not name one.
    std::string type, name, icon, reward = "Money";
    std::vector<float> goals;
    std::vector<int> amounts;
    // Type, name, goals and amounts are all needed; the first that cannot be read ends the check
    // and drops the entry.
    if (!entry.Read("type", type, true) || !entry.Read("name", name, true) || !entry.Read("goals", goals, true) ||
        !entry.Read("rewards", amounts, true))
      continue;
    entry.Read("icon", icon);
    entry.Read("reward", reward);
    std::optional<rewards::TypeAchive> parsed = Achieve::ParseType(type);
    if (!parsed) {
      entry.Error("type", "unknown achievement type '" + type + "'; entry skipped");
      continue;
    }
    // The copy loop below indexes both lists up to kGoals, so a shorter list would be read past
    // its end and a longer one would lose values silently.
    if (goals.size() != Achieve::kGoals || amounts.size() != Achieve::kGoals) {
      entry.Error("goals", "expected five goals and five rewards; entry skipped");
      continue;
    }
    // Only these two words may pass, because the choice of typeReward below treats whatever is not
    // Cristal as Money.
    if (reward != "Money" && reward != "Cristal") {
      entry.Error("reward", "expected Money or Cristal; entry skipped");
      continue;
    }
    AchieveManager::AchieveInfo info;
    info.typeAchive = *parsed;
    // Both languages are stored in the record now, since the text table lives only as long as this
    // call.
    info.engName = texts.In(name, platform::SystemLanguage::English);
    info.RusName = texts.In(name, platform::SystemLanguage::Russian);
    if (!icon.empty()) info.icon = LoadSprite(icon.c_str());
    for (int g = 0; g < Achieve::kGoals; ++g) {
      info.levels[g] = goals[g];
      info.rewards[g] = amounts[g];
    }
    info.typeReward = reward == "Cristal" ? rewards::TypeRewardAchieve::Cristal : rewards::TypeRewardAchieve::Money;
    infos.push_back(std::move(info));
  }
  return infos;
}

// The quiz's star statistics as the achievements ask for them.
class QuizStatisticsLink : public platform::Component, public economy::IQuizStatistics {
 public:
  // Set before the object wakes; while it is empty both counts are 0.
  platform::Ref<quiz::QuizCategoriesHelper> helper;

  int GetAllItemsCount() const override { return helper ? helper->GetAllItemsCount() : 0; }
  int GetStarsItemsCount(int stars) const override { return helper ? helper->GetStarsItemsCount(stars) : 0; }

 protected:
  void Awake() override { economy::IQuizStatistics::current.Set(this, gameObject); }
  // Takes the registration back, so that the shared link does not outlive this component.
  void OnDestroy() override { economy::IQuizStatistics::current.Release(this); }
};

// A dot on the trophy while some goal waits to be claimed.
class ClaimableBadge : public platform::Component {
 public:
  platform::Ref<AchieveManager> manager;
  platform::Ref<GameObject> dot;

 protected:
  // Checks the rows again each frame, so the dot follows a claim or a newly reached goal without
  // any event. SetActive is called only when the answer changes.
  void LateUpdate() override {
    if (!manager || !dot) return;
    bool any = false;
    for (const auto& row : manager->achieves)
      if (row && row->CanClaim()) any = true;
    if (dot->ActiveSelf() != any) dot->SetActive(any);
  }
};

// One row: icon, name with progress, the bar, five goal markers, and at the right the reward of
// the current goal with the claim button under it.
GameObject* MakeRowTemplate(const Art& art) {
  // The columns are laid out from the card's centre, with its edges at -450 and 450: the icon disc
  // covers -435 to -285, the name and bar -275 to 155, and the reward block 205 to 435. Widening
  // one means moving its neighbours. Each widget that changes with progress is stored in a field
  // of Achieve; names, icons and amounts stay empty here.
  GameObject* row = GameObject::CreateTemplate("Achieve");
  auto* card = row->AddComponent<UISprite>();
  card->SetSize(kRowSize);
  card->SetSprite(art.tile);
  if (art.tile) card->SetType(platform::SpriteType::Sliced);
  card->SetColor(look::white);
  Transform* t = &row->transform;
  auto* achieve = row->AddComponent<Achieve>();

  auto* iconDisc = AddSprite("IconDisc", t, {-360.0f, 0.0f}, {150.0f, 150.0f}, art.circle, look::lavender, false);
  achieve->icon = AddSprite("Icon", iconDisc->transform, {0.0f, 0.0f}, {112.0f, 112.0f}, nullptr, look::white, false);

  UILabel* label = AddLabel("Label", t, {-60.0f, 48.0f}, {430.0f, 70.0f}, "", 40, look::ink, true);
  label->SetAlignment(platform::HorizontalAlign::Left);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  // Long names may take two lines, and shrink to fit the box after that.
  label->SetMaxLines(2);
  achieve->label = label;

  auto* bar = AddSprite("Progress", t, {-60.0f, -14.0f}, {430.0f, 34.0f}, art.pill, look::lavender, true);
  auto* fill = AddSprite("Fill", bar->transform, {0.0f, 0.0f}, {430.0f, 34.0f}, art.pill, look::accent, true);
  fill->SetType(platform::SpriteType::Filled);
  fill->SetFillMethod(platform::FillMethod::Horizontal);
  // The fill is as large as the bar and is uncovered from the side by its amount, so 0 shows an
  // empty bar.
  fill->SetFillAmount(0.0f);
  achieve->statusFill = fill;

  for (int i = 0; i < Achieve::kGoals; ++i) {
    // The markers stand 46 apart, at -245, -199, -153, -107 and -61, which leaves gaps of 12
    // between discs 34 wide.
    const float x = -245.0f + 46.0f * static_cast<float>(i);
    AddSprite("Goal", t, {x, -70.0f}, {34.0f, 34.0f}, art.circle, Color(0.88f, 0.85f, 0.95f), false);
    // Only the badge goes into dots, so it can be switched on and off while the plain disc at the
    // same place stays visible.
    achieve->dots[i] = AddSprite("Done", t, {x, -70.0f}, {38.0f, 38.0f}, LoadSprite("Rewards/Badge"), look::white,
                                 false)->gameObject;
  }

  auto* reward = AddWidget<Widget>("Reward", t, {320.0f, 0.0f}, {230.0f, 200.0f});
  // The parent is the whole reward block with icon and amount, while btnGet below is the button
  // alone; the two can be hidden separately.
  achieve->btnGetParent = reward->gameObject;
  achieve->currencyIcon = AddSprite("Currency", reward->transform, {-60.0f, 44.0f}, {64.0f, 64.0f}, nullptr,
                                    look::white, false);
  UILabel* amount = AddLabel("Amount", reward->transform, {30.0f, 46.0f}, {130.0f, 64.0f}, "", 46, look::ink, true);
  amount->SetAlignment(platform::HorizontalAlign::Left);
  amount->SetOverflow(platform::LabelOverflow::ShrinkContent);
  amount->SetMaxLines(1);
  achieve->rewardAmount = amount;
  UIButton* get = rewardsui::MakePill(reward->transform, "Get", Text("Locale_Text_Claim"), {0.0f, -42.0f},
                                      {220.0f, 96.0f}, look::play, 40);
  achieve->btnGet = get->gameObject;
  row->SetActive(false);
  return row;
}

}  // namespace

// This manager gets the table but no row template, grid or window, so there is nothing for it to
// show.
void AddAchievementsCounter() {
  GameObject* go = GameObject::Create("Achievements");
  go->SetActive(false);  // configured before it wakes
  go->AddComponent<AchieveManager>()->achieveInfos = LoadTable();
  go->SetActive(true);
}

void AddAchievements(shell::Game& game, Transform* root, const Art& art) {
  GameObject* window = rewardsui::MakeModal(root, "AchievementsWindow");
  constexpr Vector2 kPanel{980.0f, 1560.0f};
  UISprite* panel = rewardsui::MakePanel(&window->transform, kPanel, Text("Locale_Text_Achievements"));
  // Works out at 410, 700 from the panel's centre, 80 in from the top right corner.
  UIButton* close = rewardsui::MakeCloseCross(panel->transform, {kPanel.x * 0.5f - 80.0f, kPanel.y * 0.5f - 80.0f});

  // The rows scroll under the title.
  auto* viewport = AddWidget<Widget>("List", panel->transform, {0.0f, -70.0f}, {kPanel.x - 40.0f, kPanel.y - 200.0f});
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject->AddComponent<platform::UIScrollView>();
  Transform* content = &scroll->Content()->transform;
  GameObject* gridObject = GameObject::Create("Grid", content);
  auto* grid = gridObject->AddComponent<platform::UIGrid>();
  grid->cellWidth = kRowSize.x;
  // A cell is 236 high, which puts 16 between rows.
  grid->cellHeight = kRowSize.y + 16.0f;
  grid->maxPerLine = 1;
  grid->pivot = {0.5f, 1.0f};
  // Half a cell down, 110 + 8 = 118, so the top edge of the first cell, not its middle, meets the
  // content's origin.
  gridObject->transform.SetLocalPosition({0.0f, -kRowSize.y / 2.0f - 8.0f, 0.0f});

  GameObject* managerObject = GameObject::Create("Achievements", root);
  managerObject->SetActive(false);  // configured before it wakes
  auto* manager = managerObject->AddComponent<AchieveManager>();
  manager->achieveInfos = LoadTable();
  manager->rowTemplate = MakeRowTemplate(art);
  manager->achievesGrid = gridObject;
  manager->achievementsWindow = window;
  manager->spriteMoney = LoadSprite(kCoinIconPath);
  manager->spriteCrystal = LoadSprite(kCrystalIconPath);
  // The quiz's rows are recounted from its stars when the window opens (the lists made the
  // helper already).
  if (quiz::QuizCategoriesHelper* helper = quiz::QuizCategoriesHelper::Instance.Get())
    managerObject->AddComponent<QuizStatisticsLink>()->helper = helper;
  // Waking comes last: the quiz link registers itself at this point and needs its helper by then.
  managerObject->SetActive(true);

  // The button actions hold this reference and test it on each call, so a click after the manager
  // is gone does nothing.
  platform::Ref<AchieveManager> ref(manager);
  auto closeWindow = [ref] {
    if (ref) ref->CloseAchievementsWindow();
  };
  // The cross and the back action share one closure, so both ways of closing go through the
  // manager.
  close->onClick.Add(closeWindow);
  rewardsui::CloseOnBack(window, closeWindow);

  // The trophy at the left end of the balances bar under the lists header.
  for (const auto& screen : game.menuObjs) {
    if (!screen) continue;
    Transform* wallet = screen->transform.Find("Wallet");
    if (!wallet) continue;
    UIButton* open = rewardsui::MakeIconDisc("AchievementsButton", wallet, {-480.0f, 0.0f}, 92.0f, "Rewards/Trophy");
    // The offset of 34 each way is about 48 from the centre of a disc with radius 46, which puts
    // the dot on its upper right rim.
    auto* dot = AddSprite("Claimable", open->transform, {34.0f, 34.0f}, {30.0f, 30.0f}, art.circle, look::accent, false);
    // Hidden until the badge first finds a claimable row.
    dot->gameObject->SetActive(false);
    auto* badge = open->gameObject->AddComponent<ClaimableBadge>();
    badge->manager = manager;
    badge->dot = dot->gameObject;
    platform::Ref<platform::UIScrollView> list(scroll);
    open->onClick.Add([ref, list] {
      if (ref) ref->OpenAchievementsWindow();
      if (list) list->ResetPosition();  // the first rows at the top, on every screen shape
    });
    return;
  }
  platform::Log::Error("Main scene: no balances bar on the mode lists screen; the achievements button is left out");
}

}  // namespace scenes
