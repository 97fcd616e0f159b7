/*
 * Builds the settings page, the about page, the reset dialog and the advert consent dialog as
 * overlays, and connects their buttons to one SettingsPages component that opens and closes them.
 * The switches, the strength slider and the language pills keep no setting of their own: they read
 * GameSettings when shown and write to it when used. The row builders share a cursor y, passed by
 * reference and lowered by each row, so the order of the calls is the order on the page.
 * AddSettings has to run before OpenSettings can succeed, because the latter finds the pages
 * through SettingsPages::Instance.
 */
#include "scenes/scene_settings.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/time_based_item.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"
#include "platform/text/font.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "scenes/about_notes.h"
#include "services/game_settings.h"
#include "services/localization_manager.h"
#include "services/localized_label.h"
#include "services/scene_controller.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::HorizontalAlign;
using platform::LabelOverflow;
using platform::Ref;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;
using services::GameSettings;
using services::LanguageChoice;
using services::LocalizedLabel;

namespace {

using namespace kit;

constexpr int kPageDepth = 600;    // above the title and lists, below the store's dialogs
constexpr int kDialogDepth = 700;  // the consent and reset dialogs, above the pages
constexpr float kRowWidth = 960.0f;
constexpr int kBuzzMilliseconds = 60;

// A label showing a table text.
UILabel* AddText(const char* name, Transform* parent, Vector2 position, Vector2 size, const char* key, int fontSize,
                 Color color, bool bold, std::string_view argument = {}) {
  // Created empty because the attached LocalizedLabel supplies the text from the key and the
  // optional argument.
  UILabel* label = AddLabel(name, parent, position, size, "", fontSize, color, bold);
  LocalizedLabel::Attach(label, key, argument);
  return label;
}

// The position is still the centre of the box, not the start of the text: a row title at x -110
// and 660 wide begins at -440, which is 40 units inside the 960 wide row. Shrinking keeps a longer
// translation within the box.
UILabel* AddLeftText(const char* name, Transform* parent, Vector2 position, Vector2 size, const char* key,
                     int fontSize, Color color, bool bold) {
  UILabel* label = AddText(name, parent, position, size, key, fontSize, color, bold);
  label->SetAlignment(HorizontalAlign::Left);
  label->SetOverflow(LabelOverflow::ShrinkContent);
  return label;
}

// A pill button with a table text on it.
UIButton* AddPillButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const char* key,
                        Color color, Color textColor, const Art& art) {
  auto* pill = AddSprite(name, parent, position, size, art.pill, color, true);
  // The text box is smaller than the pill so the words stay clear of its round ends: a 760 by 150
  // pill leaves 690 by 110.
  UILabel* label = AddText("Label", pill->transform, {0.0f, 4.0f}, {size.x - 70.0f, size.y - 40.0f}, key, 50,
                           textColor, true);
  label->SetOverflow(LabelOverflow::ShrinkContent);
  label->SetMaxLines(1);
  return MakeButton(pill, 0.95f);
}

// ---- an on/off switch row ----

class SettingSwitch : public platform::Component {
 public:
  Ref<UISprite> track, knob;
  Ref<LocalizedLabel> state;
  // Both must be set for a press to work. The switch caches no value, so these two functions are
  // its only link to the setting.
  std::function<bool()> get;
  std::function<void(bool)> set;

  // Stores the opposite of the current value, then redraws by reading it back through get. The
  // switch therefore shows what the setting really holds, even if the setter did not take the
  // value.
  void Flip() {
    if (!get || !set) return;
    set(!get());
    Show();
  }

  void Show() {
    if (!get) return;
    const bool on = get();
    if (track) track->SetColor(on ? look::accent : look::quiet);
    // The knob is 84 wide, so at 48 its outer edge is at 90, ten units short of the end of the 200
    // wide track.
    if (knob) knob->transform->SetLocalPosition({on ? 48.0f : -48.0f, 0.0f, 0.0f});
    if (state) {
      // The word moves to the side the knob has left, otherwise the knob would cover it.
      state->transform->SetLocalPosition({on ? -34.0f : 34.0f, 2.0f, 0.0f});
      state->SetKey(on ? "Locale_Text_Settings_On" : "Locale_Text_Settings_Off");
    }
  }

 protected:
  // The store may have changed under a hidden page (the consent dialog, a reset).
  void OnEnable() override { Show(); }
};

// A row of the settings list: a white panel with a title, an optional note under it and a
// switch at the right; pressing anywhere on the row flips it.
SettingSwitch* AddSwitchRow(const char* name, Transform* list, float& y, const char* titleKey, const char* noteKey,
                            std::function<bool()> get, std::function<void(bool)> set, const Art& art) {
  const float height = noteKey ? 200.0f : 150.0f;
  // The cursor y is the top edge of the next row, and the row is placed by its centre. The first
  // row starts at y -110: with a height of 150 its centre is at -185, and the cursor moves on by
  // 166 to -276, which leaves a gap of 16.
  auto* row = AddSprite(name, list, {0.0f, y - height / 2.0f}, {kRowWidth, height}, art.panel, look::white, true);
  y -= height + 16.0f;
  const float titleY = noteKey ? 34.0f : 0.0f;
  AddLeftText("Title", row->transform, {-110.0f, titleY}, {660.0f, 80.0f}, titleKey, 50, look::ink, true);
  if (noteKey) {
    UILabel* note = AddLeftText("Note", row->transform, {-110.0f, -46.0f}, {660.0f, 80.0f}, noteKey, 34,
                                look::softInk, false);
    note->SetOverflow(LabelOverflow::ShrinkContent);
  }
  auto* track = AddSprite("Switch", row->transform, {340.0f, 0.0f}, {200.0f, 104.0f}, art.pill, look::quiet, true);
  auto* knob = AddSprite("Knob", track->transform, {0.0f, 0.0f}, {84.0f, 84.0f}, art.circle, look::white, false);
  knob->SetDepth(2);
  UILabel* stateLabel = AddLabel("State", track->transform, {0.0f, 2.0f}, {90.0f, 60.0f}, "", 32, look::white, true);
  stateLabel->SetOverflow(LabelOverflow::ShrinkContent);
  stateLabel->SetDepth(1);

  auto* control = row->gameObject->AddComponent<SettingSwitch>();
  control->track = track;
  control->knob = knob;
  // Gets no key here; the call to Show at the end picks the on or off text.
  control->state = stateLabel->gameObject->AddComponent<LocalizedLabel>();
  control->get = std::move(get);
  control->set = std::move(set);
  UIButton* button = MakeButton(row, 0.98f);
  button->pressedTint = Color(0.9f, 0.88f, 0.95f);
  // The raw pointer is enough because the switch and the button sit on the same row object and go
  // together.
  button->onClick.Add([control] { control->Flip(); });
  // Needed although OnEnable also draws: if that ran when the component was added, get was still
  // empty and Show returned at once.
  control->Show();
  return control;
}

// Takes 100 units of the list: the title's centre is 50 below the cursor and its box is 70 high,
// so 15 units stay free above and below.
void AddSectionTitle(const char* name, Transform* list, float& y, const char* key) {
  AddLeftText(name, list, {0.0f, y - 50.0f}, {kRowWidth - 40.0f, 70.0f}, key, 44, look::softInk, true);
  y -= 100.0f;
}

// ---- the vibration strength ----

class StrengthSlider : public platform::Component {
 public:
  Ref<platform::UISlider> slider;
  Ref<UILabel> percent;
  // Unscaled time of the last buzz; a negative value means none yet, so the first change buzzes
  // without waiting.
  float lastBuzz = -1.0f;

  void Show() {
    const float v = GameSettings::VibrationStrength();
    if (slider) slider->SetValue(v);
    ShowPercent(v);
  }

  void Changed(float value) {
    // A difference of up to 0.0001 counts as no change, which saves a write when the slider
    // reports the value already stored.
    if (std::abs(value - GameSettings::VibrationStrength()) > 1e-4f) GameSettings::SetVibrationStrength(value);
    ShowPercent(value);
    // A short buzz at the new strength, not one per pixel of a drag.
    const float now = platform::Time::unscaledTime;
    // Changes at 10.00, 10.10 and 10.35 seconds give buzzes at the first and the third only. The
    // strength is stored before this point, so the buzz is asked for at the new value, while the
    // percentage follows the slider at every change.
    if (lastBuzz < 0.0f || now - lastBuzz >= 0.3f) {
      lastBuzz = now;
      GameSettings::Buzz(kBuzzMilliseconds);
    }
  }

 protected:
  void OnEnable() override { Show(); }

 private:
  void ShowPercent(float v) {
    // Rounded rather than cut off: 0.456 reads as 46%, where a plain cast would give 45%.
    if (percent) percent->SetText(std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
  }
};

void AddStrengthRow(Transform* list, float& y, const Art& art) {
  const float height = 210.0f;
  auto* row = AddSprite("VibrationStrengthRow", list, {0.0f, y - height / 2.0f}, {kRowWidth, height}, art.panel,
                        look::white, true);
  y -= height + 16.0f;
  AddLeftText("Title", row->transform, {-110.0f, 48.0f}, {660.0f, 80.0f}, "Locale_Text_Settings_VibrationStrength",
              50, look::ink, true);
  UILabel* percent = AddLabel("Percent", row->transform, {360.0f, 48.0f}, {160.0f, 80.0f}, "", 46, look::accent, true);

  auto* track = AddSprite("StrengthSlider", row->transform, {0.0f, -46.0f}, {820.0f, 44.0f}, art.pill,
                          look::lavender, true);
  track->raycastTarget = true;
  track->touchSize = {880.0f, 120.0f};  // a finger need not hit the thin track exactly
  auto* fill = AddSprite("Fill", track->transform, {-410.0f, 0.0f}, {820.0f, 44.0f}, art.pill, look::accent, true);
  // With the pivot at the left middle and x at -410, half of the track's 820, the fill starts at
  // the track's left end, and a change of its width moves only the right end.
  fill->SetPivot({0.0f, 0.5f});
  fill->SetDepth(1);
  auto* thumb = AddSprite("Thumb", track->transform, {0.0f, 0.0f}, {88.0f, 88.0f}, art.circle, look::white, false);
  thumb->SetDepth(3);
  AddSprite("Rim", thumb->transform, {0.0f, 0.0f}, {88.0f, 88.0f}, art.ring, look::accent, false)->SetDepth(4);

  auto* slider = track->gameObject->AddComponent<platform::UISlider>();
  slider->foreground = fill;
  slider->thumb = thumb->gameObject;
  auto* control = row->gameObject->AddComponent<StrengthSlider>();
  control->slider = slider;
  control->percent = percent;
  control->Show();
  // Subscribed after Show, so putting the stored strength on the slider while the row is built
  // cannot count as a player's change and buzz.
  slider->onChange.Add([control](float v) { control->Changed(v); });
}

// ---- the language ----

class LanguagePicker : public platform::Component {
 public:
  struct Option {
    LanguageChoice choice;
    Ref<UISprite> pill;
    Ref<UILabel> label;
    Ref<UIButton> button;
  };
  std::vector<Option> options;

  // Compares the stored choice, not the language in use: with Auto chosen the Auto pill stays lit,
  // whichever language the game is shown in.
  void Show() {
    const LanguageChoice current = GameSettings::Language();
    for (Option& o : options) {
      const bool chosen = o.choice == current;
      if (o.pill) o.pill->SetColor(chosen ? look::play : look::lavender);
      if (o.label) o.label->SetColor(chosen ? look::white : look::ink);
      if (o.button) o.button->CaptureNormalLook();  // the chosen look is the button's normal look
    }
  }

 protected:
  void OnEnable() override {
    Show();
    // The handle doubles as a flag against subscribing twice. A hidden picker is not subscribed,
    // and the Show above catches up with whatever changed meanwhile.
    if (!handle) handle = services::LocalizationManager::OnLocaleChange.Add([this] { Show(); });
  }
  void OnDisable() override {
    // The handler captures this component, so it must leave the static event and not be called for
    // a picker that is gone.
    if (handle) services::LocalizationManager::OnLocaleChange.Remove(handle);
    handle = {};
  }

 private:
  platform::EventHandle handle;
};

void AddLanguageRow(Transform* list, float& y, const Art& art) {
  const float height = 170.0f;
  auto* row = AddSprite("LanguageRow", list, {0.0f, y - height / 2.0f}, {kRowWidth, height}, art.panel, look::white,
                        true);
  y -= height + 16.0f;
  auto* picker = row->gameObject->AddComponent<LanguagePicker>();
  struct Pill {
    const char* name;
    const char* key;
    LanguageChoice choice;
  };
  const Pill pills[] = {{"LanguageAuto", "Locale_Text_Settings_LanguageAuto", LanguageChoice::Auto},
                        {"LanguageEnglish", "Locale_Text_Settings_LanguageEnglish", LanguageChoice::English},
                        {"LanguageRussian", "Locale_Text_Settings_LanguageRussian", LanguageChoice::Russian}};
  // "Automatic" is the long word in both languages: its pill is the wide one.
  float left = -430.0f;
  for (const Pill& s : pills) {
    // The pills and their gaps fill -430 to 430 evenly: Auto is centred at -260 and ends at -90,
    // English at 45 and ends at 170, Russian at 305 and ends at 430. Changing one width means
    // choosing a new starting left.
    const float width = s.choice == LanguageChoice::Auto ? 340.0f : 250.0f;
    UIButton* button = AddPillButton(s.name, row->transform, {left + width / 2.0f, 0.0f}, {width, 120.0f}, s.key,
                                     look::lavender, look::ink, art);
    // The lookup relies on AddPillButton naming its text child "Label"; the result is used without
    // a test, so renaming the child there breaks this line.
    LanguagePicker::Option option{s.choice, button->GetComponent<UISprite>(),
                                  button->transform->Find("Label")->gameObject->GetComponent<UILabel>(), button};
    picker->options.push_back(option);
    // Copied for the handler, because s refers into a local array that no longer exists when the
    // pill is pressed.
    const LanguageChoice choice = s.choice;
    button->onClick.Add([picker, choice] {
      GameSettings::SetLanguage(choice);
      // Redrawn directly and not only through the locale event: going from Russian to Auto can
      // leave the same language in use, yet the lit pill has to change.
      picker->Show();
    });
    left += width + 10.0f;
  }
  picker->Show();
}

// ---- pages ----

// A full page over the screens: the lists' background, a header bar with a back button and a
// title, and a scrolling list under it. Returns the list's content.
Transform* AddPage(GameObject* page, const char* titleKey, const char* backName, const Art& art,
                   platform::UIScrollView*& scrollOut, std::function<void()> back) {
  auto* area = page->AddComponent<Widget>();
  area->SetSize({1080.0f, 1920.0f});
  area->AnchorStretch();
  area->SetDepth(kPageDepth);
  area->raycastTarget = true;  // the screens behind take no touches
  auto* background = AddWidget<UISprite>("Background", &page->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  background->AnchorStretch();
  background->SetColor(look::listsBackground);

  auto* viewport = AddWidget<Widget>("List", &page->transform, {0.0f, 0.0f}, {1080.0f, 1500.0f});
  // The inset of 200 equals the height of the header bar below, so the list begins where the bar
  // ends. Change both together.
  viewport->AnchorStretch(0.0f, 0.0f, 0.0f, 200.0f);
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject->AddComponent<platform::UIScrollView>();
  // Handed out so that SettingsPages can put the list back to its top each time the page is
  // opened.
  scrollOut = scroll;

  auto* header = AddBar("Header", &page->transform, true, 200.0f);
  header->SetDepth(5);
  AddText("Title", header->transform, {0.0f, 0.0f}, {640.0f, 130.0f}, titleKey, 72, look::accent, true)
      ->SetOverflow(LabelOverflow::ShrinkContent);
  UIButton* backButton = AddRoundButton(backName, header->transform, {-430.0f, 0.0f}, "\u2190", look::lavender, art);
  backButton->onClick.Add(std::move(back));
  // Rows must be parented to this content object, since the viewport itself stays in place while
  // the content scrolls.
  return &scroll->Content()->transform;
}

// A dialog over everything: the dimmed backdrop and a panel with a title and a text.
Transform* AddDialog(GameObject* layer, Vector2 panelSize, const char* titleKey, const char* textKey, float textHeight) {
  auto* area = layer->AddComponent<Widget>();
  area->SetSize({1080.0f, 1920.0f});
  area->AnchorStretch();
  area->SetDepth(kDialogDepth);
  // Takes the touches that miss the buttons, so nothing on the page behind can be pressed while
  // the dialog is up.
  area->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", &layer->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  auto* panel = AddSprite("Panel", &layer->transform, {0.0f, 0.0f}, panelSize, LoadSprite("UI/Panel"),
                          look::dialogPanel, true);
  panel->raycastTarget = true;
  const float top = panelSize.y / 2.0f;
  AddText("Title", panel->transform, {0.0f, top - 120.0f}, {panelSize.x - 120.0f, 110.0f}, titleKey, 64, look::ink,
          true)
      ->SetOverflow(LabelOverflow::ShrinkContent);
  // The text block starts 200 units below the panel's top. For the consent panel, 1240 high, the
  // top is at 620 and a 560 high text is centred at 140, reaching from 420 down to -140; the
  // caller's buttons must stay below that.
  UILabel* text = AddText("Text", panel->transform, {0.0f, top - 200.0f - textHeight / 2.0f},
                          {panelSize.x - 140.0f, textHeight}, textKey, 42, look::softInk, false);
  text->SetOverflow(LabelOverflow::ShrinkContent);
  return panel->transform;
}

// The pages' controller: opens and closes them, runs the reset, and carries the screens
// behind into a new language.
class SettingsPages : public platform::Component {
 public:
  // Set in Awake and read by OpenSettings, so code outside the pages needs no pointer to them. A
  // newly built scene's pages replace the earlier entry.
  static inline Ref<SettingsPages> Instance;
  Ref<GameObject> settings, consent, resetDialog, about;
  Ref<platform::UIScrollView> settingsScroll, aboutScroll;
  Ref<GameObject> interfaceRoot;
  std::string designPrefix;

  void Open() {
    if (settings) settings->SetActive(true);
    if (settingsScroll) settingsScroll->ResetPosition();
    HoldShellButtons(true);
  }
  // Hides the about page as well, so it cannot stay up without the settings page under it.
  void Close() {
    if (about) about->SetActive(false);
    if (settings) settings->SetActive(false);
    releaseShellButtons = true;  // after this frame's updates: the same back key must not reach them
  }
  void OpenAbout() {
    if (about) about->SetActive(true);
    if (aboutScroll) aboutScroll->ResetPosition();
  }
  void CloseAbout() {
    if (about) about->SetActive(false);
  }
  void AskReset() {
    if (resetDialog) resetDialog->SetActive(true);
  }
  void CancelReset() {
    if (resetDialog) resetDialog->SetActive(false);
  }
  void ConfirmReset() {
    if (resetDialog) resetDialog->SetActive(false);
    // The stored progress must be gone before the scene is loaded again, because the new scene's
    // objects read the store while they are built.
    GameSettings::ResetProgress(designPrefix);
    // The master switch is gone with the rest: the game is audible again.
    platform::AudioListener::volume = 1.0f;
    platform::Log::Info("Settings: restarting on the title");
    // The loading screen is optional: without a controller the restart goes ahead all the same.
    if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
    // Loading the active scene anew replaces the objects that still hold values from before the
    // reset, these pages included.
    platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
  }
  void AnswerConsent(bool personalised) {
    // Both answers go through the setter that the settings page's advert switch uses, so that
    // switch shows the answer given here when the page is next opened.
    GameSettings::SetAdsPersonalised(personalised);
    if (consent) consent->SetActive(false);
  }

 protected:
  void Awake() override { Instance = this; }
  void Update() override {
    // Answered elsewhere (the settings' switch, a test's stored answer): the question is done.
    if (consent && consent->ActiveSelf() && GameSettings::AdsConsentAsked()) consent->SetActive(false);
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) || platform::Input::GetKeyDown(platform::KeyCode::AcBack))
      Back();
  }
  void LateUpdate() override {
    // LateUpdate runs after the Update calls of the same frame. A key press is reported for that
    // whole frame, so buttons enabled during Update could still see the press that closed the
    // page.
    if (!releaseShellButtons) return;
    releaseShellButtons = false;
    HoldShellButtons(false);
  }
  void Start() override {
    localeHandle = services::LocalizationManager::OnLocaleChange.Add([this] {
      GameObject* root = interfaceRoot.Get();
      if (!root) return;
      // Comes before the loop so that the text the reward buttons write themselves is the last one
      // written and is not replaced.
      Retranslate(root);
      // The reward buttons write their "free" sign themselves.
      for (auto* item : root->GetComponentsInChildren<economy::TimeBasedItem>(true)) item->UpdateEffect();
    });
  }
  void OnDestroy() override {
    // The event is static and outlives the scene, while the handler captures this object; left
    // subscribed, it would run on a destroyed component after a scene change.
    if (localeHandle) services::LocalizationManager::OnLocaleChange.Remove(localeHandle);
    localeHandle = {};
  }

 private:
  // The back key closes the page on top; the question about adverts waits for its answer.
  void Back() {
    // The tests run from the topmost layer down and one press closes one layer. With the reset
    // dialog open over the settings, the first press cancels the dialog and the second closes the
    // page. An open consent question swallows the key.
    if (consent && consent->ActiveSelf()) return;
    if (resetDialog && resetDialog->ActiveSelf()) return CancelReset();
    if (about && about->ActiveSelf()) return CloseAbout();
    if (settings && settings->ActiveSelf()) Close();
  }
  // While the pages are open the shell's back and menu buttons, hidden behind them, must not
  // answer the back key.
  void HoldShellButtons(bool hold) {
    if (!hold) {
      // Gives back only the buttons recorded in held, and skips any that were destroyed in the
      // meantime.
      for (auto& button : held)
        if (button) button->SetIsEnabled(true);
      held.clear();
      return;
    }
    shell::Game* game = shell::Game::I.Get();
    if (!game) return;
    for (GameObject* target : {game->backBtn.Get(), game->menuBtn.Get()}) {
      auto* button = target ? target->GetComponent<UIButton>() : nullptr;
      // Skipping buttons that are already off also covers a second Open without a Close: nothing
      // is recorded twice, and the first record still brings the buttons back.
      if (!button || !button->IsEnabled()) continue;  // someone else's choice stays theirs
      button->SetIsEnabled(false);
      held.emplace_back(button);
    }
  }

  std::vector<Ref<UIButton>> held;
  platform::EventHandle localeHandle;
  // Set by Close and used up by the next LateUpdate, so the buttons come back in the closing frame
  // but after its updates.
  bool releaseShellButtons = false;
};

GameObject* BuildSettingsPage(Transform* root, SettingsPages* pages, const Art& art) {
  GameObject* page = GameObject::Create("Settings", root);
  platform::UIScrollView* scroll = nullptr;
  Transform* list = AddPage(page, "Locale_Text_Settings", "SettingsBack", art, scroll, [pages] { pages->Close(); });
  pages->settingsScroll = scroll;
  // This empty widget spans 10 to -10, and the cursor below starts at its lower edge. It gives the
  // list some room above the first title, as BottomSpacer does after the last button.
  AddWidget<Widget>("TopSpacer", list, {0.0f, 0.0f}, {10.0f, 20.0f});
  float y = -10.0f;

  AddSectionTitle("SoundSection", list, y, "Locale_Text_Settings_SectionSound");
  // The getter and setter are plain GameSettings functions, so such a row needs no object that has
  // to outlive it.
  AddSwitchRow("SoundEffectsRow", list, y, "Locale_Text_Settings_SoundEffects", nullptr, &GameSettings::SoundEffectsOn,
               &GameSettings::SetSoundEffectsOn, art);
  AddSwitchRow("RustleRow", list, y, "Locale_Text_Settings_Rustle", nullptr, &GameSettings::RustleOn,
               &GameSettings::SetRustleOn, art);
  AddSwitchRow(
      "VibrationRow", list, y, "Locale_Text_Settings_Vibration", nullptr, &GameSettings::VibrationOn,
      [](bool on) {
        // Stored first, so that the buzz below is asked for under the new setting and not the old
        // one.
        GameSettings::SetVibrationOn(on);
        GameSettings::Buzz(kBuzzMilliseconds);  // switched on: the player feels it at once
      },
      art);
  AddStrengthRow(list, y, art);

  AddSectionTitle("LanguageSection", list, y, "Locale_Text_Settings_SectionLanguage");
  AddLanguageRow(list, y, art);

  AddSectionTitle("CalmSection", list, y, "Locale_Text_Settings_SectionCalm");
  AddSwitchRow("CalmModeRow", list, y, "Locale_Text_Settings_CalmMode", "Locale_Text_Settings_CalmModeNote",
               &GameSettings::CalmMode, &GameSettings::SetCalmMode, art);
  AddSwitchRow("ReducedMotionRow", list, y, "Locale_Text_Settings_ReducedMotion",
               "Locale_Text_Settings_ReducedMotionNote", &GameSettings::ReducedMotion, &GameSettings::SetReducedMotion,
               art);

  AddSectionTitle("AdsSection", list, y, "Locale_Text_Settings_SectionAds");
  AddSwitchRow("PersonalisedAdsRow", list, y, "Locale_Text_Settings_PersonalisedAds",
               "Locale_Text_Settings_PersonalisedAdsNote", &GameSettings::AdsPersonalised,
               &GameSettings::SetAdsPersonalised, art);

  y -= 30.0f;
  // Each of the two buttons takes 180 units of the list: 150 for the button, centred 75 below the
  // cursor, and a gap of 30.
  UIButton* aboutButton = AddPillButton("AboutButton", list, {0.0f, y - 75.0f}, {760.0f, 150.0f},
                                        "Locale_Text_Settings_About", look::play, look::white, art);
  aboutButton->onClick.Add([pages] { pages->OpenAbout(); });
  y -= 180.0f;
  UIButton* resetButton = AddPillButton("ResetButton", list, {0.0f, y - 75.0f}, {760.0f, 150.0f},
                                        "Locale_Text_Settings_ResetProgress", look::accent, look::white, art);
  resetButton->onClick.Add([pages] { pages->AskReset(); });
  y -= 180.0f;
  AddWidget<Widget>("BottomSpacer", list, {0.0f, y - 20.0f}, {10.0f, 40.0f});
  // Hidden only after everything is built. Opening the page enables its rows, and their OnEnable
  // reads the settings afresh.
  page->SetActive(false);
  return page;
}

// A heading and a folder under it on the about page.
void AddFolder(const char* name, Transform* list, float& y, const char* key, const std::string& path) {
  AddLeftText(name, list, {0.0f, y - 35.0f}, {kRowWidth - 40.0f, 60.0f}, key, 40, look::ink, true);
  // The heading reaches from 5 to 65 below the cursor and the path from 70 to 150, so the step of
  // 170 leaves 20 units before the next entry. A long path shrinks to stay on the page.
  UILabel* value = AddLabel("Path", list, {0.0f, y - 110.0f}, {kRowWidth - 40.0f, 80.0f}, path, 32, look::softInk,
                            false);
  value->SetAlignment(HorizontalAlign::Left);
  value->SetOverflow(LabelOverflow::ShrinkContent);
  value->SetSupportColorCodes(false);  // a folder name is shown as it is
  // AddLabel was given the same plain name for each entry; this makes it distinct, for example
  // "ContentFolderPath".
  value->gameObject->name = std::string(name) + "Path";
  y -= 170.0f;
}

GameObject* BuildAboutPage(Transform* root, SettingsPages* pages, const Art& art) {
  GameObject* page = GameObject::Create("About", root);
  platform::UIScrollView* scroll = nullptr;
  Transform* list = AddPage(page, "Locale_Text_Settings_About", "AboutBack", art, scroll, [pages] { pages->CloseAbout(); });
  pages->aboutScroll = scroll;
  // AddPage gave both pages a depth of 600. The settings page stays open underneath, so this one
  // needs 610 to cover it, which is still below the dialogs at 700.
  page->GetComponent<Widget>()->SetDepth(kPageDepth + 10);
  AddWidget<Widget>("TopSpacer", list, {0.0f, 0.0f}, {10.0f, 20.0f});
  float y = -20.0f;
  auto* name = AddLabel("GameName", list, {0.0f, y - 80.0f}, {900.0f, 160.0f}, "Paillette", 120, look::accent, true);
  name->SetEffect(platform::LabelEffect::Shadow, Color(0.55f, 0.18f, 0.35f, 0.35f), {0.0f, -6.0f});
  y -= 170.0f;
  AddText("Version", list, {0.0f, y - 35.0f}, {900.0f, 70.0f}, "Locale_Text_Settings_AboutVersion", 44,
          look::softInk, false, about::kVersion);
  y -= 110.0f;

  AddSectionTitle("FoldersSection", list, y, "Locale_Text_Settings_AboutFolders");
  AddFolder("ContentFolder", list, y, "Locale_Text_Settings_AboutContent", platform::Resources::Root());
  AddFolder("DataFolder", list, y, "Locale_Text_Settings_AboutData", platform::DataFolder::Root().string());
  AddFolder("LogFile", list, y, "Locale_Text_Settings_AboutLog", platform::Log::DefaultFile().string());

  AddSectionTitle("LicencesSection", list, y, "Locale_Text_Settings_AboutLicences");
  UILabel* notes = AddLabel("LicenceNotes", list, {0.0f, y}, {kRowWidth - 40.0f, 100.0f}, about::kLicenceNotes, 28,
                            look::ink, false);
  notes->SetAlignment(HorizontalAlign::Left, platform::VerticalAlign::Top);
  notes->SetSupportColorCodes(false);
  // The height of 100 given above is only a start: the label takes the height its text needs.
  notes->SetOverflow(LabelOverflow::ResizeHeight);
  // With the pivot at the top centre the notes grow downwards from the cursor; a centred pivot
  // would push half of them up over the section title.
  notes->SetPivot({0.5f, 1.0f});
  // Read only after the text, font size and overflow mode are set, since the height depends on
  // them. Notes 900 units high would lower the cursor by 940.
  y -= notes->Size().y + 40.0f;
  AddWidget<Widget>("BottomSpacer", list, {0.0f, y - 20.0f}, {10.0f, 40.0f});
  page->SetActive(false);
  return page;
}

GameObject* BuildConsent(Transform* root, SettingsPages* pages, const Art& art) {
  GameObject* layer = GameObject::Create("AdsConsent", root);
  Transform* panel = AddDialog(layer, {940.0f, 1240.0f}, "Locale_Text_Settings_ConsentTitle",
                               "Locale_Text_Settings_ConsentText", 560.0f);
  // The two buttons span -255 to -405 and -425 to -575, below the text that ends at -140 and above
  // the panel's lower edge at -620.
  UIButton* yes = AddPillButton("ConsentYes", panel, {0.0f, -330.0f}, {760.0f, 150.0f},
                                "Locale_Text_Settings_ConsentYes", look::play, look::white, art);
  yes->onClick.Add([pages] { pages->AnswerConsent(true); });
  UIButton* no = AddPillButton("ConsentNo", panel, {0.0f, -500.0f}, {760.0f, 150.0f}, "Locale_Text_Settings_ConsentNo",
                               look::lavender, look::ink, art);
  no->onClick.Add([pages] { pages->AnswerConsent(false); });
  // Starts hidden like the other layers; AddSettings turns it on when the question has not been
  // answered yet.
  layer->SetActive(false);
  return layer;
}

GameObject* BuildResetDialog(Transform* root, SettingsPages* pages, const Art& art) {
  GameObject* layer = GameObject::Create("ResetDialog", root);
  Transform* panel = AddDialog(layer, {940.0f, 1100.0f}, "Locale_Text_Settings_ResetTitle",
                               "Locale_Text_Settings_ResetWarning", 480.0f);
  UIButton* confirm = AddPillButton("ResetConfirm", panel, {0.0f, -260.0f}, {760.0f, 150.0f},
                                    "Locale_Text_Settings_ResetConfirm", look::accent, look::white, art);
  confirm->onClick.Add([pages] { pages->ConfirmReset(); });
  UIButton* cancel = AddPillButton("ResetCancel", panel, {0.0f, -430.0f}, {760.0f, 150.0f},
                                   "Locale_Text_Settings_Cancel", look::lavender, look::ink, art);
  // Does the same as the back key while this dialog is open: it hides the dialog and leaves the
  // progress alone.
  cancel->onClick.Add([pages] { pages->CancelReset(); });
  layer->SetActive(false);
  return layer;
}

}  // namespace

SettingsScreens AddSettings(Transform* root, const Art& art, const std::string& designPrefix) {
  // Keep this first: the rows and texts built below should meet the stored settings already
  // applied.
  GameSettings::ApplyStored();
  GameObject* holder = GameObject::Create("SettingsPages", root);
  auto* pages = holder->AddComponent<SettingsPages>();
  pages->designPrefix = designPrefix;
  // The whole interface root, not just the pages, so a language change also reaches the screens
  // behind them.
  pages->interfaceRoot = root->gameObject;

  SettingsScreens s;
  s.settings = BuildSettingsPage(root, pages, art);
  s.about = BuildAboutPage(root, pages, art);
  s.resetDialog = BuildResetDialog(root, pages, art);
  s.consent = BuildConsent(root, pages, art);
  // Filled in after the builders because those need the pages pointer for their button handlers.
  // Until then the Refs are empty and the open and close methods skip them.
  pages->settings = s.settings;
  pages->about = s.about;
  pages->resetDialog = s.resetDialog;
  pages->consent = s.consent;
  // Shown at each start until an answer is stored; SettingsPages also hides it as soon as an
  // answer arrives by another way.
  if (!GameSettings::AdsConsentAsked()) s.consent->SetActive(true);
  return s;
}

UIButton* AddSettingsButton(Transform* parent, Vector2 position, const Art& art) {
  auto* disc = AddSprite("SettingsButton", parent, position, {136.0f, 136.0f}, art.circle, look::lavender, false);
  AddSprite("Gear", disc->transform, {0.0f, 0.0f}, {92.0f, 92.0f}, LoadSprite("UI/Gear"), look::accent, false)
      ->SetDepth(1);
  UIButton* button = MakeButton(disc, 0.9f);
  button->pressedTint = Color(0.82f, 0.80f, 0.88f);
  // The pages are looked up at the press and not captured here, so the button may be built before
  // AddSettings has run.
  button->onClick.Add([] { OpenSettings(); });
  return button;
}

// Returns false and does nothing when no pages exist, so a caller can tell whether the settings
// were really opened.
bool OpenSettings() {
  SettingsPages* pages = SettingsPages::Instance.Get();
  if (!pages) return false;
  pages->Open();
  return true;
}

}  // namespace scenes
