/*
 * Makes the building blocks of the rewards' windows and returns each one for the caller to fill
 * and wire. A window starts from MakeModal's hidden layer; MakePanel goes on that layer, buttons
 * go on the panel, and CloseOnBack ties the back key to the layer. Clicks are left to the caller,
 * since the button makers add no handler of their own.
 */
#include "scenes/daily_widgets.h"

#include "platform/core/game_object.h"
#include "platform/text/font.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "scenes/scene_kit.h"
#include "shell/back_key_action.h"

namespace scenes::rewardsui {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using namespace kit;

// The layer is returned inactive, so the caller can add children without anything being seen and
// must activate it to show it.
GameObject* MakeModal(Transform* parent, const char* name, int depth) {
  auto* layer = AddWidget<Widget>(name, parent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  layer->AnchorStretch();
  layer->SetDepth(depth);
  layer->raycastTarget = true;
  auto* dim = AddWidget<UISprite>("Dim", layer->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  dim->AnchorStretch();
  dim->SetColor(look::dim);
  layer->gameObject->SetActive(false);
  return layer->gameObject;
}

UISprite* MakePanel(Transform* layer, Vector2 size, const std::string& title) {
  auto* panel = AddSprite("Panel", layer, {0.0f, 0.0f}, size, LoadSprite("UI/Panel"), look::dialogPanel, true);
  panel->raycastTarget = true;
  // The title sits 100 below the top edge and leaves 150 free on either side for a corner button:
  // a panel of 880 by 720 gets a title 580 wide at y = 260.
  UILabel* heading = AddLabel("Title", panel->transform, {0.0f, size.y * 0.5f - 100.0f}, {size.x - 300.0f, 110.0f},
                              title, 64, look::ink, true);
  heading->SetOverflow(platform::LabelOverflow::ShrinkContent);
  heading->SetMaxLines(1);
  return panel;
}

UIButton* MakePill(Transform* parent, const char* name, const std::string& text, Vector2 position, Vector2 size,
                   Color color, int fontSize) {
  UISprite* pill = AddSprite(name, parent, position, size, LoadSprite("UI/ButtonPill"), color, true);
  UIButton* button = kit::MakeButton(pill, 0.94f);
  // An empty text makes a pill without a label object, so looking for "Label" under it finds
  // nothing.
  if (!text.empty()) {
    UILabel* label = AddLabel("Label", pill->transform, {0.0f, 4.0f}, {size.x - 60.0f, size.y - 30.0f}, text,
                              fontSize, look::white, true);
    label->SetOverflow(platform::LabelOverflow::ShrinkContent);
    label->SetMaxLines(1);
    label->SetEffect(platform::LabelEffect::Shadow, Color(0, 0, 0, 0.25f), {0, -3});
  }
  return button;
}

UIButton* MakeIconDisc(const char* name, Transform* parent, Vector2 position, float size, const char* iconPath) {
  UISprite* disc = AddSprite(name, parent, position, {size, size}, LoadSprite("UI/Circle"), look::lavender, false);
  disc->raycastTarget = true;
  AddSprite("Icon", disc->transform, {0.0f, 0.0f}, {size * 0.8f, size * 0.8f}, LoadSprite(iconPath), look::white,
            false);
  return kit::MakeButton(disc, 0.9f);
}

UIButton* MakeCloseCross(Transform* panel, Vector2 position) {
  UISprite* disc = AddSprite("Close", panel, position, {110.0f, 110.0f}, LoadSprite("UI/Circle"), look::lavender, false);
  disc->raycastTarget = true;
  AddSprite("Cross", disc->transform, {0.0f, 0.0f}, {56.0f, 56.0f}, LoadSprite("UI/Close"), look::ink, false);
  return kit::MakeButton(disc, 0.9f);
}

// The action is a component of the layer itself, so it lives as long as the layer. Call this once
// for a layer, since each call adds another BackKeyAction.
void CloseOnBack(GameObject* layer, std::function<void()> close) {
  auto* back = layer->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = std::move(close);
}

GameObject* MakeSpinner(Transform* parent, Vector2 position, float size, Color color) {
  UISprite* ring = AddSprite("Spinner", parent, position, {size, size}, LoadSprite("UI/Ring"), color, false);
  ring->SetType(platform::SpriteType::Filled);
  ring->SetFillMethod(platform::FillMethod::Radial360);
  // Only 70% of the ring is drawn; a full ring would show no turning.
  ring->SetFillAmount(0.7f);
  auto* turn = ring->gameObject->AddComponent<platform::TweenRotation>();
  turn->from = {0.0f, 0.0f, 0.0f};
  // A whole turn ends in the pose it began in, so the loop restarts without a jump.
  turn->to = {0.0f, 0.0f, -360.0f};
  turn->duration = 0.9f;
  turn->style = platform::TweenStyle::Loop;
  turn->ignoreTimeScale = true;
  return ring->gameObject;
}

}  // namespace scenes::rewardsui
