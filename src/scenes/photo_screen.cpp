/*
 * Builds the photo screen: a live camera view, a still view for the taken picture, and the buttons
 * to go back, shoot, switch or retake, and accept. The views and buttons are stored in the Game,
 * which shows and hides them; presses call its CapturePhoto, SwitchButton and SetPhoto. Two small
 * components poll the camera handler and the photo mode to keep the problem note and the switch
 * button up to date. Everything starts hidden.
 */
#include "scenes/photo_screen.h"

#include "scenes/painter_screen.h"

#include <string>

#include "photo/web_cam_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_texture.h"
#include "shell/back_key_action.h"
#include "shell/menu_button.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::WidgetEdge;
using shell::Game;
using Problem = photo::WebCamHandler::Problem;

namespace {

using namespace kit;

// The note over the live view when the camera cannot be used.
class CameraNote : public platform::Component {
 public:
  platform::Ref<photo::WebCamHandler> camera;
  platform::Ref<UISprite> panel;
  platform::Ref<UILabel> label;

 protected:
  // Shows the panel while the camera reports a problem and writes the text only when the problem
  // differs from the last one written. If a problem clears and the same one returns, the label
  // still holds the right text, so nothing is rewritten.
  void LateUpdate() override {
    const Problem p = camera ? camera->CurrentProblem() : Problem::None;
    const bool show = p != Problem::None;
    if (panel && panel->gameObject->ActiveSelf() != show) panel->gameObject->SetActive(show);
    if (!show || !label || p == shown) return;
    shown = p;
    // This text also serves any problem without a case of its own below.
    const char* key = "Locale_Text_CameraNotFound";
    switch (p) {
      case Problem::NoPermission: key = "Locale_Text_CameraNoPermission"; break;
      case Problem::CameraLost: key = "Locale_Text_CameraLost"; break;
      case Problem::CameraStalled: key = "Locale_Text_CameraStalled"; break;
      case Problem::FormatRefused: key = "Locale_Text_CameraFormat"; break;
      default: break;
    }
    label->SetText(Text(key));
  }

 private:
  Problem shown = Problem::None;
};

// The button beside the shutter: retake while a photo is shown, switch camera while the
// camera is live (only with a second camera to switch to).
class SwitchButtonLook : public platform::Component {
 public:
  platform::Ref<photo::WebCamHandler> camera;
  platform::Ref<UILabel> glyph, caption;
  platform::Ref<UISprite> disc;
  std::string retakeText, switchText;

 protected:
  void LateUpdate() override {
    Game* game = Game::I.Get();
    if (!game) return;
    const bool viewing = game->photoMode == Game::PhotoMode::ViewPhoto;
    // While a photo is shown the button means retake, so it is usable even with a single camera.
    // In live mode it needs a camera that can switch.
    const bool usable = viewing || (camera && camera->CanSwitch());
    if (disc && disc->gameObject->ActiveSelf() != usable) disc->gameObject->SetActive(usable);
    if (glyph) glyph->SetText(viewing ? "\u21BA" : "\u21C4");
    if (caption) caption->SetText(viewing ? retakeText : switchText);
  }
};

// The caption hangs 110 below the button's centre with a shadow, so the white text stays readable
// over a bright picture. Pass captionOut when the text has to change later.
UIButton* AddCaptionedButton(const char* name, Transform* parent, Vector2 position, const char* glyph,
                             const std::string& caption, const Art& art, UILabel** captionOut = nullptr) {
  UIButton* button = AddRoundButton(name, parent, position, glyph, look::white, art);
  auto* label = AddLabel("Caption", button->transform, {0.0f, -110.0f}, {260.0f, 60.0f}, caption, 36, look::white, true);
  label->SetEffect(platform::LabelEffect::Shadow, Color(0.0f, 0.0f, 0.0f, 0.5f), {0.0f, -3.0f});
  if (captionOut) *captionOut = label;
  return button;
}

}  // namespace

// Creates both views and the buttons under root and registers them with the Game. The list
// photoMenuObjs is also read by SaveBoardPicture, which waits until none of its objects is active.
void AddPhoto(Game& game, Transform* root, const Art& art) {
  // The live view fills the screen; it takes the touches, so no stroke reaches the board.
  auto* live = AddWidget<platform::UITexture>("PhotoCamera", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  live->AnchorStretch();
  live->raycastTarget = true;
  live->SetDepth(-1);
  // Hidden before the camera handler is added, so building the scene does not by itself set the
  // handler running.
  live->gameObject->SetActive(false);
  auto* camera = live->gameObject->AddComponent<photo::WebCamHandler>();
  game.photocamTexture = live->gameObject;

  auto* notePanel = AddSprite("CameraNote", live->transform, {0.0f, 120.0f}, {860.0f, 320.0f}, art.panel,
                              look::clearWhite, true);
  auto* noteLabel = AddLabel("Text", notePanel->transform, {0.0f, 0.0f}, {780.0f, 260.0f}, "", 48, look::ink, true);
  noteLabel->SetOverflow(platform::LabelOverflow::ShrinkContent);
  notePanel->gameObject->SetActive(false);
  // Sits on the live view, not on the panel it hides, so it keeps updating while the note is off
  // and stops with the live view.
  auto* note = live->gameObject->AddComponent<CameraNote>();
  note->camera = camera;
  note->panel = notePanel;
  note->label = noteLabel;

  auto* still = AddWidget<platform::UITexture>("PhotoTaken", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  still->AnchorStretch();
  // Like the live view, the still picture takes the touches so they do not reach what lies
  // beneath.
  still->raycastTarget = true;
  still->SetDepth(-1);
  still->gameObject->SetActive(false);
  game.photoTexture = still;

  // The buttons: one object per button, so the shell can show and hide each.
  UIButton* back = AddRoundButton("PhotoBack", root, {0.0f, 0.0f}, "\u2190", look::white, art);
  auto* backDisc = back->GetComponent<UISprite>();
  backDisc->SetAnchor(WidgetEdge::Left, 0.0f, 42.0f);
  backDisc->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);
  back->gameObject->AddComponent<shell::MenuButton>();
  // The back key does what this button does (the shell's own back button is hidden here).
  platform::Ref<UIButton> backRef(back);
  back->gameObject->AddComponent<shell::BackKeyAction>()->onBack = [backRef] {
    // The key reuses the button's own handlers, and only while the button is active and enabled.
    if (backRef && backRef->IsActiveAndEnabled()) backRef->onClick.Invoke();
  };
  game.photoMenuObjs.push_back(back->gameObject);

  // The shutter, switch and accept buttons are children of this bar, and the bar is in
  // photoMenuObjs as well. One of them is visible only when both it and the bar are active.
  GameObject* bar = GameObject::Create("PhotoButtons", root);
  auto* barWidget = AddWidget<platform::Widget>("Bar", &bar->transform, {0.0f, 0.0f}, {1080.0f, 360.0f});
  barWidget->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  barWidget->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  barWidget->SetAnchor(WidgetEdge::Bottom, 0.0f, 40.0f);
  // Same value as the bottom anchor above, which BarAboveBanner overwrites on its first update.
  barWidget->gameObject->AddComponent<BarAboveBanner>()->margin = 40.0f;
  Transform* row = barWidget->transform;

  // Shutter: a white disc in a white ring.
  auto* shutter = AddSprite("Shutter", row, {0.0f, 20.0f}, {210.0f, 210.0f}, art.ring, look::white, false);
  // The 160 disc inside the 210 ring leaves 25 on each side for the ring and the gap.
  AddSprite("Disc", shutter->transform, {0.0f, 0.0f}, {160.0f, 160.0f}, art.circle, look::white, false);
  shutter->raycastTarget = true;
  UIButton* shutterButton = MakeButton(shutter, 0.9f);
  shutterButton->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->CapturePhoto();
  });
  game.captureButton = shutter->gameObject;
  game.photoMenuObjs.push_back(shutter->gameObject);

  UILabel* switchCaption = nullptr;
  UIButton* switcher = AddCaptionedButton("SwitchCamera", row, {-330.0f, 40.0f}, "\u21C4",
                                          Text("Locale_Text_SwitchCamera"), art, &switchCaption);
  switcher->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->SwitchButton();
  });
  // Two owners control visibility: the shell toggles this holder, and SwitchButtonLook toggles the
  // button inside it. On the button itself the component would stop updating once it had hidden
  // it, and could not bring it back.
  GameObject* switchHolder = GameObject::Create("SwitchHolder", row);
  switcher->transform->SetParent(&switchHolder->transform, false);
  auto* switchLook = switchHolder->AddComponent<SwitchButtonLook>();
  switchLook->camera = camera;
  switchLook->disc = switcher->GetComponent<UISprite>();
  // The glyph is found by its child name "Label". If there is no such child the Ref stays empty,
  // and SwitchButtonLook leaves the glyph alone.
  switchLook->glyph = switcher->transform->Find("Label") ? switcher->transform->Find("Label")->gameObject->GetComponent<UILabel>()
                                                   : nullptr;
  switchLook->caption = switchCaption;
  switchLook->retakeText = Text("Locale_Text_Retake");
  switchLook->switchText = Text("Locale_Text_SwitchCamera");
  game.photoMenuObjs.push_back(switchHolder);

  auto* use = AddSprite("UsePhoto", row, {330.0f, 40.0f}, {300.0f, 130.0f}, art.pill, look::play, true);
  auto* useLabel = AddLabel("Label", use->transform, {0.0f, 4.0f}, {260.0f, 100.0f}, Text("Locale_Text_UsePhoto"), 46,
                            look::white, true);
  useLabel->SetOverflow(platform::LabelOverflow::ShrinkContent);
  useLabel->SetMaxLines(1);
  use->raycastTarget = true;
  MakeButton(use, 0.94f)->onClick.Add([] {
    if (Game* g = Game::I.Get()) g->SetPhoto();
  });
  // Kept apart from the list as well, like captureButton, so the Game can address this button on
  // its own.
  game.captureDoneButton = use->gameObject;
  game.photoMenuObjs.push_back(use->gameObject);

  game.photoMenuObjs.push_back(bar);
  // Runs after the last push, so the bar and each button start hidden, along with any entry that
  // was in the list before this call.
  for (auto& o : game.photoMenuObjs) o->SetActive(false);
}

}  // namespace scenes
