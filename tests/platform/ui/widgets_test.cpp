/*
 * Operates buttons, bars, sliders, text fields, toggles and template copies through input and
 * checks what they show and report. Pointer calls from the fixture go straight to the event
 * system, so their results are checked right after the call. Text and mouse motion given to
 * InputSystem are checked after a Step(). Callbacks append to local lists or counters, which shows
 * how often an event fired as well as its value. Time::timeScale is static, so the test that
 * pauses it also puts it back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/resources/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

class UIWidgets : public UIFixture {};

// Two calls give two separate sprites, so comparing pointers tells the normal picture from the
// pressed one although both have the same size.
std::shared_ptr<Sprite> Plain(int size) {
  auto tex = std::make_shared<Texture2D>(size, size);
  return Sprite::Create(tex);
}

TEST_F(UIWidgets, ButtonLooksFollowItsState) {
  auto* sprite = Make<UISprite>("Button", nullptr, {0, 0}, {200, 100});
  auto normal = Plain(4), pressedPicture = Plain(4);
  sprite->SetSprite(normal);
  // A colour other than white shows that the press tint multiplies the sprite's own colour (0.5 *
  // 0.78 = 0.39 for red) and that release returns to this colour and not to white.
  sprite->SetColor(Color(0.5f, 1.0f, 1.0f, 0.8f));
  auto* button = sprite->gameObject->AddComponent<UIButton>();
  // With no fade time the colour can be checked directly after Down, without running a frame.
  button->duration = 0.0f;
  button->pressedSprite = pressedPicture;
  button->pressedScale = 0.9f;
  std::vector<bool> presses;
  button->onPress.Add([&](bool down) { presses.push_back(down); });
  Step();

  Down(0, ScreenOf({0, 0}));
  EXPECT_EQ(sprite->GetSprite(), pressedPicture);
  EXPECT_NEAR(sprite->GetColor().r, 0.5f * 0.78f, 1e-4f);
  EXPECT_EQ(sprite->GetColor().a, 0.8f);  // alpha is left alone
  EXPECT_NEAR(sprite->transform->LocalScale().x, 0.9f, 1e-6f);
  Up(0, ScreenOf({0, 0}));
  EXPECT_EQ(sprite->GetSprite(), normal);
  EXPECT_EQ(sprite->GetColor(), Color(0.5f, 1.0f, 1.0f, 0.8f));
  EXPECT_EQ(sprite->transform->LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));

  // Colour changes fade over the duration, in real time.
  button->duration = 0.1f;
  // Game time stands still here, so any change of colour must come from real time.
  Time::timeScale = 0.0f;
  Down(0, ScreenOf({0, 0}));
  // Three frames are 0.05 s, half of the fade, so red lies strictly between 0.5 and 0.39. The six
  // further frames go past the end of it.
  Step(3);
  float mid = sprite->GetColor().r;
  EXPECT_LT(mid, 0.5f);
  EXPECT_GT(mid, 0.5f * 0.78f);
  Step(6);
  EXPECT_NEAR(sprite->GetColor().r, 0.5f * 0.78f, 1e-4f);
  Up(0, ScreenOf({0, 0}));
  Time::timeScale = 1.0f;

  // The touch box can be larger than the picture.
  button->SetColliderSize({400, 300});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // This point is outside the 200 x 100 picture, which ends at (100, 50), but inside the 400 x 300
  // touch box, which ends at (200, 150).
  Tap(ScreenOf({180, 120}));
  EXPECT_EQ(clicks, 1);

  // Hover, for the mouse (window coordinates run down from the top).
  auto hoverAt = [](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    // Flips y so that callers of hoverAt count up from the bottom, as ScreenOf does. The 960 must
    // match the height given to SetScreenSize.
    e.motion.y = 960 - y;
    InputSystem::HandleEvent(e);
  };
  InputSystem::SetScreenSize(540, 960);
  hoverAt(270, 480);
  Step();
  EXPECT_EQ(button->GetState(), UIButton::State::Hover);
  // Close to the bottom left corner of the screen, well outside the enlarged touch box.
  hoverAt(5, 5);
  Step();
  EXPECT_EQ(button->GetState(), UIButton::State::Normal);
}

TEST_F(UIWidgets, ProgressBarAndSlider) {
  auto* track = Make<UISprite>("Bar", nullptr, {0, 0}, {400, 40});
  auto* fill = Make<UISprite>("Fill", track->transform, {0, 0}, {400, 40});
  fill->SetType(SpriteType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  auto* stretch = Make<UISprite>("Stretch", track->transform, {-200, 0}, {400, 40});
  // The pivot on the left edge, placed at the track's left end (-200), makes the picture grow to
  // the right as its width changes.
  stretch->SetPivot({0, 0.5f});
  GameObject* thumb = Make<UISprite>("Thumb", track->transform, {0, 0}, {40, 40})->gameObject;
  auto* bar = track->gameObject->AddComponent<UIProgressBar>();
  bar->foreground = fill;
  bar->thumb = thumb;
  std::vector<float> changes;
  bar->onChange.Add([&](float v) { changes.push_back(v); });
  Step();
  bar->SetValue(0.25f);
  EXPECT_EQ(fill->FillAmount(), 0.25f);
  // The thumb travels the width of the track: -200 + 0.25 * 400 = -100.
  EXPECT_EQ(thumb->transform.LocalPosition().x, -100.0f);
  bar->SetValue(3.0f);
  EXPECT_EQ(bar->Value(), 1.0f);
  // The value was already clamped to 1, so setting it again must not add a third entry to the list
  // of changes.
  bar->SetValue(1.0f);
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
  // This sprite is not of the Filled type, so the bar shows its value through the width: half of
  // 400.
  bar->foreground = stretch;
  bar->SetValue(0.5f);
  EXPECT_EQ(stretch->Width(), 200.0f);
  // Five steps leave the values 0, 0.25, 0.5, 0.75 and 1, and a value goes to the nearest: 0.6 * 4
  // = 2.4 gives step 2, 0.7 * 4 = 2.8 gives step 3.
  bar->numberOfSteps = 5;
  bar->SetValue(0.6f);
  EXPECT_EQ(bar->Value(), 0.5f);
  bar->SetValue(0.7f);
  EXPECT_EQ(bar->Value(), 0.75f);

  auto* sliderTrack = Make<UISprite>("Slider", nullptr, {0, -300}, {400, 40});
  auto* slider = sliderTrack->gameObject->AddComponent<UISlider>();
  slider->fillDirection = FillDirection::LeftToRight;
  Step();
  Down(0, ScreenOf({100, -300}));  // three quarters along
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
  // The point is off the track in both directions. Horizontally the value stops at 0, and the
  // height of the pointer has no effect on it.
  Move(0, ScreenOf({-300, -250}));  // dragged past the start (the pointer stays captured)
  EXPECT_EQ(slider->Value(), 0.0f);
  Move(0, ScreenOf({0, -320}));
  Up(0, ScreenOf({0, -320}));
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f);
}

TEST_F(UIWidgets, TextInputEditsAndSubmits) {
  auto* label = Make<UILabel>("Code", nullptr, {0, 0}, {500, 80});
  label->SetColor(Color::Black());
  auto* input = label->gameObject->AddComponent<UIInput>();
  input->defaultText = "Enter code";
  input->characterLimit = 6;
  input->validation = InputValidation::Alphanumeric;
  std::vector<std::string> submitted;
  input->onSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
  Step();
  EXPECT_EQ(label->Text(), "Enter code");
  // While the field is empty the label shows the default text in the placeholder colour. The black
  // set above comes back once there is a real value.
  EXPECT_EQ(label->GetColor(), input->placeholderColor);

  Tap(ScreenOf({0, 0}));
  EXPECT_TRUE(input->IsSelected());
  EXPECT_EQ(UIInput::Selection(), input);
  // Alphanumeric validation drops the dash and the space but keeps the Cyrillic letter. The limit
  // counts characters and not bytes: the six that remain take seven bytes in UTF-8.
  InputSystem::InjectText("ab-Ж 12345");
  Step();
  EXPECT_EQ(input->Value(), "abЖ123");  // filtered, then cut to six characters
  // The caret is part of the label's text while the field is selected, but never of Value().
  EXPECT_EQ(label->Text(), "abЖ123|");
  EXPECT_EQ(label->GetColor(), Color::Black());
  // Two backspaces arriving in the same frame must both count.
  InputSystem::InjectText("\b\b");
  Step();
  EXPECT_EQ(input->Value(), "abЖ1");
  InputSystem::InjectText("\b");
  Step();
  InputSystem::InjectText("\b");
  Step();
  EXPECT_EQ(input->Value(), "ab");  // a two-byte letter goes as one
  // The newline submits the text and ends the selection. It does not become part of the value.
  InputSystem::InjectText("C\n");
  Step();
  EXPECT_EQ(submitted, std::vector<std::string>{"abC"});
  EXPECT_FALSE(input->IsSelected());
  EXPECT_EQ(label->Text(), "abC");

  // A press elsewhere lets go of the focus; typing then goes nowhere.
  Tap(ScreenOf({0, 0}));
  EXPECT_TRUE(input->IsSelected());
  Tap(ScreenOf({0, 600}));
  EXPECT_FALSE(input->IsSelected());
  InputSystem::InjectText("zz");
  Step();
  EXPECT_EQ(input->Value(), "abC");
}

TEST_F(UIWidgets, TogglesInAGroupActAsRadioButtons) {
  UIToggle* toggles[3];
  Widget* marks[3];
  for (int i = 0; i < 3; ++i) {
    auto* box = Make<UISprite>("Option" + std::to_string(i), nullptr, {-300.0f + i * 300.0f, 0}, {100, 100});
    marks[i] = Make<UISprite>("Check", box->transform, {0, 0}, {60, 60});
    toggles[i] = box->gameObject->AddComponent<UIToggle>();
    toggles[i]->checkmark = marks[i];
    // Toggles with the same nonzero group number exclude one another.
    toggles[i]->group = 7;
  }
  toggles[0]->SetValue(true);
  Step();
  EXPECT_EQ(marks[0]->Alpha(), 1.0f);
  EXPECT_EQ(marks[1]->Alpha(), 0.0f);
  Tap(ScreenOf({0, 0}));
  EXPECT_FALSE(toggles[0]->Value());
  EXPECT_TRUE(toggles[1]->Value());
  EXPECT_EQ(marks[0]->Alpha(), 0.0f);
  Tap(ScreenOf({0, 0}));  // the chosen one stays chosen
  EXPECT_TRUE(toggles[1]->Value());
  // Group 0 means no group: this toggle can be switched off again by a second tap, and switching
  // it on leaves the chosen one in group 7 alone.
  toggles[2]->group = 0;
  Tap(ScreenOf({300, 0}));
  Tap(ScreenOf({300, 0}));
  EXPECT_FALSE(toggles[2]->Value());
  EXPECT_TRUE(toggles[1]->Value());
}

}  // namespace
}  // namespace platform::uitest

namespace platform::uitest {
namespace {

TEST_F(UIWidgets, CopiesOfATemplateWorkOnTheirOwn) {
  // Grids are filled with copies of a tile template; each copy's references point into itself.
  GameObject* tile = GameObject::CreateTemplate("Tile");
  auto* picture = tile->AddComponent<UISprite>();
  picture->SetSize({200, 200});
  GameObject* caption = GameObject::Create("Caption", &tile->transform);
  auto* text = caption->AddComponent<UILabel>();
  text->SetText("Tile");
  auto* button = tile->AddComponent<UIButton>();
  // The target is a component on a child object, so a copy must point to its own child and not to
  // the template's.
  button->tweenTarget = text;
  button->duration = 0.0f;

  GameObject* a = Instantiate(tile, &rootObject->transform);
  GameObject* b = Instantiate(tile, &rootObject->transform);
  // The tiles are 200 wide, so 300 apart they do not overlap and a tap hits just one of them.
  b->transform.SetLocalPosition({300, 0, 0});
  int clicksA = 0, clicksB = 0;
  a->GetComponent<UIButton>()->onClick.Add([&] { ++clicksA; });
  b->GetComponent<UIButton>()->onClick.Add([&] { ++clicksB; });
  Step();
  Tap(ScreenOf({300, 0}));
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  Down(0, ScreenOf({0, 0}));
  auto* copyText = a->transform.GetChild(0)->gameObject->GetComponent<UILabel>();
  EXPECT_LT(copyText->GetColor().r, 1.0f);  // the copy's own label shows the press
  EXPECT_EQ(text->GetColor().r, 1.0f);      // not the template's
  // Releasing over the same tile completes a click, which is the one counted for the first copy
  // below.
  Up(0, ScreenOf({0, 0}));
  EXPECT_EQ(copyText->Text(), "Tile");
  EXPECT_EQ(clicksA, 1);
}

}  // namespace
}  // namespace platform::uitest
