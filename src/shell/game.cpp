#include "shell/game.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "board/loop_sound_player.h"
#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "shell/creative_modes.h"
#include "shell/interstitial_ads.h"
#include "shell/item.h"
#include "shell/make_designs.h"
#include "shell/make_generator.h"
#include "shell/make_screenshot.h"
#include "shell/mask_source.h"
#include "shell/picture_lists.h"
#include "shell/quiz_category_list.h"

namespace shell {

using board::Segmenting;
using board::SequinsController;
using platform::GameObject;
using platform::Log;
using platform::Prefs;

namespace {

struct QuizModeEntry {
  Game::QuizMode value;
  std::string_view name;
};

constexpr QuizModeEntry kQuizModes[] = {
    {Game::QuizMode::Auto, "Auto"},
    {Game::QuizMode::FootballClub, "FootballClub"},
    {Game::QuizMode::Footwear, "Footwear"},
    {Game::QuizMode::App, "App"},
    {Game::QuizMode::FastFood, "FastFood"},
    {Game::QuizMode::Drinks, "Drinks"},
    {Game::QuizMode::Clothes, "Clothes"},
    {Game::QuizMode::Computers, "Computers"},
    {Game::QuizMode::Appilances, "Appilances"},
    {Game::QuizMode::Products, "Products"},
    {Game::QuizMode::BasketballClubs, "BasketballClubs"},
    {Game::QuizMode::Currency, "Currency"},
    {Game::QuizMode::Sights, "Sights"},
    {Game::QuizMode::Animals, "Animals"},
    {Game::QuizMode::PhoneBrands, "PhoneBrands"},
    {Game::QuizMode::Plants, "Plants"},
    {Game::QuizMode::Transport, "Transport"},
    {Game::QuizMode::CountryFlags, "CountryFlags"},
    {Game::QuizMode::Fruits, "Fruits"},
    {Game::QuizMode::HockeyClubs, "HockeyClubs"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void SetBoardColour(int side, const std::vector<platform::Color>& colors, std::size_t index) {
  Segmenting* board = Segmenting::I.Get();
  if (!board) return;
  platform::Color c = index < colors.size() ? colors[index] : platform::Color::White();
  if (index >= colors.size())
    Log::Warning("Game: no board colour " + std::to_string(index) + " configured; using white");
  board->SetTexture(nullptr, side, c);
}

void ChangePattern() {
  if (Segmenting* board = Segmenting::I.Get()) board->ChangePattern();
}

}  // namespace

// ---- names ----

std::string_view Game::QuizModeName(QuizMode value) {
  for (const auto& e : kQuizModes)
    if (e.value == value) return e.name;
  return "Auto";
}

std::optional<Game::QuizMode> Game::ParseQuizMode(std::string_view text) {
  for (const auto& e : kQuizModes)
    if (SameIgnoringCase(e.name, text)) return e.value;
  // A decimal number names the category with that value (only the categories that exist).
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
    for (const auto& e : kQuizModes)
      if (static_cast<int>(e.value) == number) return e.value;
  }
  return std::nullopt;
}

// ---- lifecycle ----

void Game::Awake() {
  I = this;
  platform::Time::fixedDeltaTime = 0.02f;
  board::IBoardShell::current.Set(this, this);
}

void Game::OnDestroy() {
  board::IBoardShell::current.Release(this);
  if (I.Get() == this) I = nullptr;
}

void Game::Start() {
  if (Prefs::HasKey(kQuizModeKey)) {
    std::string stored = Prefs::GetString(kQuizModeKey);
    if (auto parsed = ParseQuizMode(stored))
      quizMode = *parsed;
    else
      Log::Warning("Game: stored quiz category \"" + stored + "\" is unknown; keeping " +
                   std::string(QuizModeName(quizMode)));
  }
  if (auto* sounds = board::ILoopSoundPlayer::current.Get()) sounds->StopLoopSound("");

  Segmenting* board = Segmenting::I.Get();
  if (menuState == MenuState::Menu) {
    SetBoardColour(1, colors, 0);
    SetBoardColour(0, colors, 1);
    if (board) {
      if (board->pat == 1)
        board->ChangePattern();
      else
        board->pat = 1;
    }
  }
  if (menuState == MenuState::Main && board) board->ChangePattern();
  if (menuState == MenuState::Make) ShowMake(true);
  if (menuState == MenuState::Painter) {
    if (auto* modes = ICreativeModes::current.Get()) {
      modes->ShowPainter(true);
      modes->SetBrushColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
  }
  if (menuState == MenuState::MaskSelect) {
    const IMaskSource* source = nullptr;
    if (!selectColorBtns.empty() && selectColorBtns[0]) {
      for (const auto& c : selectColorBtns[0]->Components())
        if ((source = dynamic_cast<const IMaskSource*>(c.get()))) break;
    }
    if (source && board) {
      MaskSet m = source->Masks();
      board->SetMask(m.mask, m.mask2, m.shadow);
    } else if (!source) {
      Log::Warning("Game: the first chooser carries no mask; the board keeps its mask");
    }
    SetBoardColour(1, colors, 1);
    SetBoardColour(0, colors, 6);
    ChangePattern();
  }
  presetCounter = CheckedPresetCounter(presetName);
}

void Game::Update() {
  HandleBackKey();
  AnimateBoard();
}

// The back key acts as the back button on screen, or the menu button when there is none.
void Game::HandleBackKey() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) &&
      !platform::Input::GetKeyDown(platform::KeyCode::AcBack))
    return;
  for (GameObject* target : {backBtn.Get(), menuBtn.Get()}) {
    if (!target || !target->ActiveInHierarchy()) continue;
    auto* button = target->GetComponent<platform::UIButton>();
    if (!button || !button->IsActiveAndEnabled() || !button->IsEnabled()) continue;
    button->onClick.Invoke();
    return;
  }
}

void Game::AnimateBoard() {
  const float height = static_cast<float>(ScreenHeight());
  if (rotate && paintSide == PaintSide::Second && menuState == MenuState::Painter &&
      lerpAngle < height + 100.0f) {
    if (SequinsController* sc = SequinsController::I.Get()) sc->SetEnabled(false);
    lerpAngle += (height + 200.0f - lerpAngle) * 0.05f;
    PoseBoard(lerpAngle, 0.2f, 0.2f);
  }
  if (rotateUp && lerpAngle < height + 100.0f) {
    lerpAngle += (height + 200.0f - lerpAngle) * 0.1f;
    PoseBoard(lerpAngle, 0.2f, 0.2f);
  }
  if (rotateDown && lerpAngle > -100.0f) {
    lerpAngle += (-200.0f - lerpAngle) * 0.1f;
    PoseBoard(lerpAngle, 0.2f, 0.2f);
  }
}

// ---- board ----

const std::vector<platform::Camera*>& Game::Cams() const {
  camCache.clear();
  for (const auto& c : cams)
    if (c) camCache.push_back(c.Get());
  return camCache;
}

int Game::ScreenWidth() const {
  if (!cams.empty() && cams[0]) return cams[0]->PixelWidth();
  if (SequinsController* sc = SequinsController::I.Get()) return sc->ScreenWidth();
  return 0;
}

int Game::ScreenHeight() const {
  if (!cams.empty() && cams[0]) return cams[0]->PixelHeight();
  if (SequinsController* sc = SequinsController::I.Get()) return sc->ScreenHeight();
  return 0;
}

void Game::PoseBoard(float screenY, float depth, float jitter) {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) return;
  platform::Vector3 target =
      sc->BoardPoint({static_cast<float>(ScreenWidth() / 2), screenY});
  for (const auto& sequin : sc->objs) {
    if (!sequin) continue;
    float j = jitter > 0.0f ? platform::Random::Range(-jitter, jitter) : 0.0f;
    board::TiltRule::Pose(sequin->transform, target, depth, j);
  }
  sc->CheckActive();
}

void Game::PoseBoardToCentre(float depth, float jitter) {
  SequinsController* sc = SequinsController::I.Get();
  if (!sc) return;
  platform::Vector3 target = sc->BoardPoint(
      {static_cast<float>(sc->ScreenWidth() / 2), static_cast<float>(sc->ScreenHeight() / 2)});
  for (const auto& sequin : sc->objs) {
    if (!sequin) continue;
    board::TiltRule::Pose(sequin->transform, target, depth, platform::Random::Range(-jitter, jitter));
  }
  sc->CheckActive();
}

void Game::CheckActive() {
  if (SequinsController* sc = SequinsController::I.Get()) sc->CheckActive();
}

// ---- lists ----

void Game::SetTab(platform::UISprite* tab, const TabLooks& looks, bool on) {
  if (!tab) return;
  const TabLook& look = looks[on ? 1 : 0];
  if (look.sprite) tab->SetSprite(look.sprite);
  tab->SetColor(look.color);
  // A button on the tab takes the new look as its normal one, so its pressed tint follows.
  if (auto* button = tab->gameObject->GetComponent<platform::UIButton>()) button->CaptureNormalLook();
}

void Game::SetShown(const platform::Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Game::SetShown(const ObjectList& objects, bool shown) {
  for (const auto& o : objects) SetShown(o, shown);
}

void Game::CloseQuizCategories() {
  SetShown(quizLevelsGrids, false);
  SetShown(backBtn, false);
}

void Game::OffAll() {
  SetTab(easyButton, easyButtonStrites, false);
  SetTab(makeButton, makeButtonStrites, false);
  SetTab(hardButton, hardButtonStrites, false);
  SetTab(quizButton, regularSprites, false);
  SetTab(colorsByNumbersButton, colorsByNumbersSprites, false);
  SetShown(easyGrid, false);
  SetShown(makeGrid, false);
  SetShown(hardGrid, false);
  SetShown(miniGamesGrid, false);
  SetShown(colorsByNumbersGrid, false);
  CloseQuizCategories();
  SetShown(quizCategoriesGrid, false);
  SetShown(menuBtn, true);
}

void Game::OpenHardMenu() {
  OffAll();
  SetTab(hardButton, hardButtonStrites, true);
  SetShown(hardGrid, true);
  mode = Mode::Hard;
  if (auto* lists = IPictureLists::current.Get()) lists->UpdateItemsAndShow(0);
  ResetScroll();
}

void Game::OpenEasyMenu() {
  OffAll();
  SetTab(easyButton, easyButtonStrites, true);
  SetShown(easyGrid, true);
  mode = Mode::Easy;
  if (auto* lists = IPictureLists::current.Get()) lists->UpdateItemsAndShow(1);
  ResetScroll();
}

void Game::OpenMakeMenu() {
  OffAll();
  SetTab(makeButton, makeButtonStrites, true);
  SetShown(makeGrid, true);
  mode = Mode::Make;
  ShowMake(true);
}

void Game::OpenQuizMenu() {
  OffAll();
  CloseQuizCategories();
  SetShown(backBtn, true);
  SetShown(menuBtn, false);
  SetTab(quizButton, regularSprites, true);
  SetShown(quizCategoriesGrid, true);
  mode = Mode::Quiz;
  ResetScroll();
}

int Game::QuizLevelCount() const {
  int count = kDefaultQuizLevels;
  if (!quizCategoriesGrid) return count;
  std::string_view name = QuizModeName(quizMode);
  for (platform::Transform* child : quizCategoriesGrid->transform.Children()) {
    GameObject* go = child->gameObject;
    if (go->name != name) continue;
    for (const auto& c : go->Components())
      if (auto* levels = dynamic_cast<const IQuizCategoryLevels*>(c.get())) count = levels->NumberLevels();
  }
  return count;
}

void Game::OpenQuizCategory(const std::string& categoryName) {
  // A name that is no category would open some other category's levels: refuse it whole.
  auto parsed = ParseQuizMode(categoryName);
  if (!parsed) {
    Log::Warning("Game: \"" + categoryName + "\" is not a quiz category; the list stays as it is");
    return;
  }
  mode = Mode::QuizLevels;
  ResetScroll();
  SetShown(backBtn, true);
  SetShown(menuBtn, false);
  SetTab(quizButton, regularSprites, true);
  SetShown(quizCategoriesGrid, false);
  quizMode = *parsed;
  SaveMode();
  int levels = QuizLevelCount();
  if (auto* list = IQuizCategoryList::current.Get()) list->UpdateItemsAndShow(quizMode, levels);
}

void Game::OpenMiniGamesMenu() {
  OffAll();
  mode = Mode::MiniGames;
  SetShown(menuBtn, true);
  SetShown(miniGamesGrid, true);
  SetTab(quizButton, regularSprites, true);
  ResetScroll();
}

void Game::ShowColorsByNumbersGrid() {
  OffAll();
  SetShown(colorsByNumbersGrid, true);
  SetTab(colorsByNumbersButton, colorsByNumbersSprites, true);
  // The grid lays itself out on the next update; the scroll is reset after that.
  Invoke("ResetScroll", 0.01f, [this] { ResetScroll(); });
}

void Game::ResetScroll() {
  if (scroll) scroll->ResetPosition();
}

void Game::SaveMode() {
  Prefs::SetInt(kMenuModeKey, static_cast<int>(mode));
  Prefs::SetString(kQuizModeKey, QuizModeName(quizMode));
}

void Game::UpdateSelectMode() {
  if (!Prefs::HasKey(kMenuStateKey) || Prefs::GetInt(kMenuStateKey) == 0) {
    OpenHardMenu();
    return;
  }
  switch (Prefs::GetInt(kMenuStateKey)) {
    case 2:
      OpenMakeMenu();
      break;
    case 6: {
      int menuMode = Prefs::HasKey(kMenuModeKey) ? Prefs::GetInt(kMenuModeKey) : 0;
      if (menuMode == 2)
        OpenMakeMenu();
      else if (menuMode == 1)
        OpenEasyMenu();
      else if (menuMode == 0)
        OpenHardMenu();
      break;
    }
    case 7:
      OpenQuizMenu();
      if (Prefs::GetInt(kModeToggleKey) == 1) {
        Prefs::SetInt(kModeToggleKey, 0);
        OpenQuizCategory(std::string(QuizModeName(quizMode)));
      }
      break;
    case 9:
      ShowColorsByNumbersGrid();
      break;
    default:
      break;
  }
  Prefs::SetInt(kMenuStateKey, 0);
}

// ---- screens ----

void Game::ShowMenu(bool show) {
  SetBoardColour(1, colors, 1);
  SetBoardColour(0, colors, 2);
  PoseBoard(-100.0f, 0.2f, 0.0f);
  if (show) {
    menuState = MenuState::Menu;
    ShowMain(false);
    ChangePattern();
  }
  SetShown(mainMenuObjs, show);
  if (SequinsController* sc = SequinsController::I.Get()) sc->Randomize();
  CheckActive();
}

void Game::ShowMain(bool show) {
  if (show) {
    menuState = MenuState::Main;
    ShowGame(false);
    ShowMake(false);
    if (SequinsController* sc = SequinsController::I.Get()) sc->ClearFingers();
    ChangePattern();
  }
  SetShown(menuObjs, show);
  switch (mode) {
    case Mode::Hard:
      OpenHardMenu();
      break;
    case Mode::Easy:
      OpenEasyMenu();
      break;
    case Mode::Make:
      OpenMakeMenu();
      break;
    case Mode::MiniGames:
      OpenMiniGamesMenu();
      break;
    default:
      break;
  }
}

void Game::ShowGame(bool show) {
  if (show) {
    menuState = MenuState::Game;
    ShowMake(false);
    ShowMain(false);
    ChangePattern();
    SetShown(menuBtn, false);
    SetShown(backBtn, true);
  }
  SetShown(gameObjs, show);
  PoseBoard(-10.0f, 0.2f, 0.2f);
}

void Game::ShowMake(bool show) {
  if (show) {
    currentTextures = {};
    currentColors = {0, 0};
    ChangePattern();
    if (MakeGenerator* generator = MakeGenerator::Instance.Get(); generator && !generator->generated) {
      generator->generated = true;
      generator->UpdateMakeItems();
    }
    // Toward the centre: the upper half shows one side of the design, the lower half the other.
    PoseBoardToCentre(0.4f, 0.2f);
  }
  ResetScroll();
}

// ---- own designs ----

void Game::SaveMakedColor() {
  if (auto* store = economy::RewardedVideoController::Instance.Get()) store->UpdateCurrencyUI();
  const std::string key = DesignKey(presetName, presetCounter + 1);
  Prefs::SetString(key, DesignFrom(currentTextures, currentColors).ToText());

  // The picture of the design: both sides split at the centre, without the interface.
  PoseBoardToCentre(0.2f, 0.3f);
  SetShown(uiCam, false);
  CheckActive();

  presetCounter += 1;
  SetShown(makeMenuObjs, false);
  Prefs::SetInt(kPresetCounterKey, presetCounter);

  StartRoutine(ScreenshotRoutine());
  StartRoutine(AfterCaptureRoutine());
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->AddLevel(economy::TypeAchive::MakeItem, 1);
}

platform::Routine Game::ScreenshotRoutine() {
  co_await platform::WaitForEndOfFrame();
  // The counter was raised before this frame ended: presetCounter + 1 is the new design's number.
  const std::string file = "/" + presetName + std::to_string(presetCounter + 1) + ".png";
  WriteScreenJpeg(file, 100);
}

platform::Routine Game::AfterCaptureRoutine() {
  co_await platform::WaitForEndOfFrame();
  SetShown(uiCam, true);
  SetShown(makeMenuObjs, false);
  SetShown(gameObjs, true);
  if (SequinsController* sc = SequinsController::I.Get()) sc->RotateAllDown();
}

void Game::CellDialogYes() {
  Item* item = currentMakedItem.Get();
  currentMakedItem = nullptr;
  auto* store = economy::RewardedVideoController::Instance.Get();
  if (item && store) {
    RemoveDesignPicture(presetName, item->makedNum, presetCounter + 1);
    item->RemoveItem();
    store->AddCurrency(kDesignSalePrice, economy::TypeOfCurrency::Coins, -1);
  } else if (item) {
    // Without the store the design could not be paid for: keep it.
    Log::Warning("Game: no currency store to pay for the design; it is kept");
  }
  SetShown(cellDialog, false);
}

void Game::CellDialogNo() { SetShown(cellDialog, false); }

void Game::SMain() {
  ShowMain(true);
  OpenMakeMenu();
  OpenEasyMenu();
  OpenHardMenu();
  ShowPacedInterstitial();
}

void Game::ShowIntBanner() { ShowPacedInterstitial(); }

}  // namespace shell
