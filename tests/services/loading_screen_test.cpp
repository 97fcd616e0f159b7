/*
 * Drives scene loads frame by frame and checks what the player sees meanwhile: the loading panel
 * with its growing dots, and the cover sprite that fades the screen. Loads start from
 * SceneManager, from a button's click loader or from a start loader, and the panel follows them
 * through the static LoadingScreen::Instance. That instance outlives scene changes, so a screen
 * built by the next scene has to yield to it. The fader is also reached through static calls,
 * which need a created ScreenFader before they can do anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/load_level_on_click_async.h"
#include "services/load_level_on_start_async.h"
#include "services/loading_screen.h"
#include "services/localization_manager.h"
#include "services/scene_controller.h"
#include "services/scene_services.h"
#include "services/screen_fader.h"
#include "services/services_fixture.h"

namespace services {
namespace {

using platform::GameObject;
using platform::SceneManager;
using testing::ServicesFixture;

// Both helpers go through LoadingScreen::Instance without a null check, so a screen must exist
// before they are called.
class ServicesLoading : public ServicesFixture {
 public:
  std::string Label() const { return LoadingScreen::Instance->loadingLabel->Text(); }
  bool PanelUp() const { return LoadingScreen::Instance->loadingScreen->ActiveSelf(); }
};

TEST_F(ServicesLoading, TheLabelGrowsDotsInRealTimeInBothLanguages) {
  struct Case {
    const char* lang;
    const char* prefix;
  };
  // The target scene is empty, so its activation adds neither a manager nor a second screen.
  SceneManager::RegisterScene("Held", [] {});
  WriteAsset("Localization/Settings.json", R"({"version": 1, "locales": [
    {"code": "en", "language": "English", "name": "English"},
    {"code": "ru", "language": "Russian", "name": "Russian"}]})");
  WriteAsset("Localization/Texts.json", R"({"version": 1, "texts": [
    {"name": "Locale_Text_Loading", "values": {"English": "Loading", "Russian": "Загрузка"}}]})");
  for (const Case& c : {Case{"en", "Loading"}, Case{"ru", "Загрузка"}}) {
    SCOPED_TRACE(c.lang);
    platform::DeviceLanguage::SetOverride(c.lang);
    // The label's text comes from the scene's text table.
    // It goes with the scene the test loads; the panel's text was taken when it was made.
    platform::Ref<services::LocalizationManager> texts(services::LocalizationManager::Create());
    LoadingScreen* screen = LoadingScreen::Create(true);
    EXPECT_EQ(screen->labelPerfix, c.prefix);
    EXPECT_FALSE(PanelUp());
    // A load that waits to be let through keeps the panel up (it hides once no load runs).
    auto load = SceneManager::LoadSceneAsync("Held");
    load->allowSceneActivation = false;
    screen->Show();
    screen->LabelUpdate();
    screen->LabelUpdate();  // a second request does not double the pace
    platform::Time::timeScale = 0.0f;  // the dots count real time
    // The list starts with the label before time has passed, so index n holds the text after n
    // seconds.
    std::vector<std::string> seen{Label()};
    for (int second = 0; second < 5; ++second) {
      // Four steps of a quarter second make one second, the pace at which a dot is added.
      Step(4, 0.25f);
      seen.push_back(Label());
    }
    const std::string p = c.prefix;
    // The dots run through a cycle of four: none, one, two, three, then none again at second four
    // and one at second five. A doubled timer would skip entries here.
    EXPECT_EQ(seen, (std::vector<std::string>{p, p + ".", p + "..", p + "...", p, p + "."}));
    EXPECT_TRUE(PanelUp());
    load->allowSceneActivation = true;
    Step(2);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(Label(), p);
    EXPECT_EQ(screen->currentPoints, 0);
    Step(8, 0.25f);
    EXPECT_EQ(Label(), p);  // the dots stopped with the panel
    platform::Time::timeScale = 1.0f;
    platform::DestroyImmediate(screen->gameObject);
    // The reference reads as null once the scene change has taken the manager with it, so it is
    // destroyed here only if it is still alive.
    if (texts) platform::DestroyImmediate(texts->gameObject);
  }
}

// The automatic showing is a one-time permit held in showOnLoading. The screen spends it on the
// first load it notices, and only a direct request brings the panel up after that.
TEST_F(ServicesLoading, ShowsByItselfOnceWhileALoadRuns) {
  SceneManager::RegisterScene("Next", [] {});
  LoadingScreen* screen = LoadingScreen::Create(true);
  Step();
  // A frame without a load must not spend the permit.
  EXPECT_FALSE(screen->isShown);
  ASSERT_TRUE(SceneManager::LoadSceneAsync("Next"));
  Step();
  EXPECT_TRUE(screen->isShown);
  EXPECT_TRUE(PanelUp());
  EXPECT_FALSE(screen->showOnLoading);
  Step(4);
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_FALSE(screen->isShown);
  EXPECT_FALSE(PanelUp());

  // Once per life: a later load does not bring it up by itself, an explicit request does.
  SceneManager::LoadSceneAsync("Next");
  Step();
  EXPECT_FALSE(screen->isShown);
  Step(4);
  SceneController* controller = SceneController::Create();
  controller->ShowLoadingScreen();
  EXPECT_TRUE(PanelUp());
}

TEST_F(ServicesLoading, ASecondScreenInTheNextSceneGivesWayToTheFirst) {
  // Both scenes use the same builder, so entering Two creates a second set of services while the
  // first loading screen is still alive. The counts of one below prove that the newcomers
  // withdrew.
  auto build = [] {
    SceneServices::Create();
    GameObject* button = GameObject::Create("Go");
    button->AddComponent<platform::UIButton>();
    button->AddComponent<LoadLevelOnClickAsync>()->levelName = "Two";
  };
  SceneManager::RegisterScene("One", build);
  SceneManager::RegisterScene("Two", build);
  ASSERT_TRUE(SceneManager::LoadNow("One"));
  LoadingScreen* first = LoadingScreen::Instance.Get();

  // The first click goes through the button's event to cover the wiring; the later one calls the
  // loader directly.
  GameObject::Find("Go")->GetComponent<platform::UIButton>()->onClick.Invoke();
  EXPECT_TRUE(first->isShown);
  Step(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
  EXPECT_EQ(LoadingScreen::Instance.Get(), first);
  EXPECT_EQ(CountObjects("LoadingScreen"), 1);
  EXPECT_EQ(CountObjects("SoundPlayer"), 1);
  EXPECT_FALSE(first->isShown);  // the load is over

  // The survivor still works for the new scene's button, dots included.
  GameObject::Find("Go")->GetComponent<LoadLevelOnClickAsync>()->OnClick();
  EXPECT_TRUE(first->isShown);
  // One long frame of a full second is enough for exactly one dot.
  Step(1, 1.0f);
  EXPECT_EQ(first->loadingLabel->Text(), "Loading.");
  Step(3);
  EXPECT_FALSE(first->isShown);
  EXPECT_EQ(CountObjects("LoadingScreen"), 1);
}

TEST_F(ServicesLoading, LoadersWithoutASceneOrWithoutAScreen) {
  SceneManager::RegisterScene("Target", [] { GameObject::Create("Arrived"); });
  // No loading screen: the load still completes.
  GameObject::Create("Boot")->AddComponent<LoadLevelOnStartAsync>()->levelName = "Target";
  Step(4);
  EXPECT_TRUE(GameObject::Find("Arrived"));

  LoadingScreen::Create(true);
  SceneController::Create();
  auto* empty = GameObject::Create("Empty")->AddComponent<LoadLevelOnClickAsync>();
  // With an empty level name the loader still shows the screen but starts no load.
  empty->OnClick();
  EXPECT_TRUE(LoadingScreen::Instance->isShown);  // shown in every case
  EXPECT_FALSE(SceneManager::IsLoading());

  platform::LogCapture log;
  auto* unknown = GameObject::Create("Unknown")->AddComponent<LoadLevelOnClickAsync>();
  unknown->levelName = "Nowhere";
  unknown->OnClick();
  // An unknown scene must end in a logged error that names it; the frames leave room for a load
  // that reports late.
  Step(3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Nowhere"));
}

// ---- the fader ----

class ServicesFader : public ServicesFixture {};

TEST_F(ServicesFader, FadesByDirectionAndPingPongsBack) {
  {
    platform::LogCapture log;
    // Before a fader exists the static call only logs an error. The duration of -1 means that the
    // configured one is kept.
    ScreenFader::PlayTween(ScreenFaderPlayDirection::FadeIn, -1.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ScreenFader script not initialized!"));
  }
  // Half a second is 30 frames at 60 per second, which the frame counts below rely on.
  ScreenFader* fader = ScreenFader::Create(0.5f);
  auto* cover = fader->GetComponent<platform::UISprite>();
  Step();
  EXPECT_EQ(cover->Alpha(), 0.0f);  // nothing fades until asked

  // Alpha is sampled at the call, after 15 frames and after 35. A plain fade is halfway at 15, so
  // 0.5. The two-way fades fit both legs into the same half second and are at their turning point
  // there: FadeOutIn reads 1, 0, 1.
  struct Case {
    ScreenFaderPlayDirection direction;
    float start, middle, end;
  };
  const Case cases[] = {
      {ScreenFaderPlayDirection::FadeIn, 0, 0.5f, 1},
      {ScreenFaderPlayDirection::FadeOut, 1, 0.5f, 0},
      {ScreenFaderPlayDirection::FadeOutIn, 1, 0, 1},
      {ScreenFaderPlayDirection::FadeInOut, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    ScreenFader::PlayTween(c.direction, -1.0f);
    EXPECT_NEAR(cover->Alpha(), c.start, 1e-4f);
    Step(15, 1.0f / 60.0f);
    EXPECT_NEAR(cover->Alpha(), c.middle, 0.02f);
    // These 20 frames run past the end of the fade, so the final alpha must be reached and then
    // held.
    Step(20, 1.0f / 60.0f);
    EXPECT_NEAR(cover->Alpha(), c.end, 1e-4f);
  }
  // FadeOutIn goes down all the way, then back up, over the configured duration.
  ScreenFader::PlayTween(ScreenFaderPlayDirection::FadeOutIn, -1.0f);
  std::vector<float> alphas;
  for (int i = 0; i < 30; ++i) {
    Step();
    alphas.push_back(cover->Alpha());
  }
  auto lowest = std::min_element(alphas.begin(), alphas.end());
  EXPECT_NEAR(*lowest, 0.0f, 0.01f);
  // The first range includes the lowest sample, hence the + 1; the second starts on it. Together
  // they allow a single turn and no flicker.
  EXPECT_TRUE(std::is_sorted(alphas.begin(), lowest + 1, std::greater<float>()));
  EXPECT_TRUE(std::is_sorted(lowest, alphas.end()));
  EXPECT_NEAR(alphas.back(), 1.0f, 1e-4f);

  // A given duration replaces the configured one.
  ScreenFader::PlayTween(ScreenFaderPlayDirection::FadeIn, 0.1f);
  // Six frames cover 0.1 s. At the configured half second the cover would have reached only about
  // 0.2.
  Step(6);
  EXPECT_NEAR(cover->Alpha(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ScreenFader::tween->duration, 0.1f);
}

}  // namespace
}  // namespace services
