#include "services/loading_screen.h"

#include "services/localization_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/math/color.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "services/game_settings.h"

namespace services {

using platform::GameObject;

namespace {

// The table's text; plain English when the scene has no text table or the table lacks it.
std::string LoadingText() {
  if (!LocalizationManager::Instance) return "Loading";
  std::string text = LocalizationManager::Text("Locale_Text_Loading");
  return text == "Locale_Text_Loading" ? "Loading" : text;
}

}  // namespace

void LoadingScreen::Awake() {
  if (!platform::ClaimKeptInstance(Instance, this, dontDestroy)) {
    duplicate = true;
    return;
  }
  // The table's text when the scene made its text table first; plain English otherwise.
  labelPerfix = LoadingText();
  if (loadingScreen) loadingScreen->SetActive(false);
  isShown = false;
  SetLabel(labelPerfix);
}

void LoadingScreen::Update() {
  if (duplicate) return;
  if (isShown) labelUpdateTimer += platform::Time::unscaledDeltaTime;
  const bool loading = platform::SceneManager::IsLoading();
  if (loading && !isShown && showOnLoading) {
    Show();
    showOnLoading = false;
  } else if (!loading && isShown) {
    Hide();
  }
}

void LoadingScreen::SetLabel(const std::string& text) {
  if (loadingLabel) loadingLabel->SetText(text);
}

void LoadingScreen::Show() {
  if (loadingScreen) loadingScreen->SetActive(true);
  isShown = true;
  // The screen outlives scenes; the player may have chosen another language since.
  labelPerfix = LoadingText();
  SetLabel(labelPerfix);
}

void LoadingScreen::Hide() {
  if (loadingScreen) loadingScreen->SetActive(false);
  isShown = false;
  labelUpdateTimer = 0.0f;
  SetLabel(labelPerfix);
  currentPoints = 0;
  StopRoutine(dots);
  dots = {};
}

platform::RoutineHandle LoadingScreen::LabelUpdate() {
  if (!dots.IsRunning()) dots = StartRoutine(DotSteps());
  return dots;
}

platform::Routine LoadingScreen::DotSteps() {
  while (true) {
    co_await platform::WaitForSecondsRealtime(labelUpdateTime);
    labelUpdateTimer = 0.0f;
    ++currentPoints;
    if (currentPoints > maxPoints) {
      currentPoints = 0;
      SetLabel(labelPerfix);
    } else if (loadingLabel) {
      loadingLabel->SetText(loadingLabel->Text() + ".");
    }
  }
}

LoadingScreen* LoadingScreen::Create(bool dontDestroyOnLoad, int sortingOrder) {
  GameObject* go = GameObject::Create("LoadingScreen");
  go->SetActive(false);  // wired before Awake
  auto* root = go->AddComponent<platform::UIRoot>();
  root->sortingOrder = sortingOrder;

  GameObject* panel = GameObject::Create("Panel", &go->transform);
  auto* background = panel->AddComponent<platform::UISprite>();
  background->AnchorStretch();
  background->SetColor(platform::Color(0.06f, 0.05f, 0.10f, 0.94f));
  background->raycastTarget = true;  // nothing under the panel takes touches while it shows

  GameObject* labelObject = GameObject::Create("LoadingLabel", &panel->transform);
  auto* label = labelObject->AddComponent<platform::UILabel>();
  label->SetSize({900.0f, 140.0f});
  label->SetFontSize(72);
  label->SetOverflow(platform::LabelOverflow::ResizeFreely);
  // Left-aligned from a fixed point, so the word stays put while the dots grow.
  label->SetPivot({0.0f, 0.5f});
  label->SetAlignment(platform::HorizontalAlign::Left);
  labelObject->transform.SetLocalPosition({-200.0f, 0.0f, 0.0f});
  label->SetDepth(1);

  auto* screen = go->AddComponent<LoadingScreen>();
  screen->dontDestroy = dontDestroyOnLoad;
  screen->loadingScreen = panel;
  screen->loadingLabel = label;
  go->SetActive(true);
  return screen;
}

}  // namespace services
