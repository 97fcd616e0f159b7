#include "scenes/scene_kit.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_root.h"
#include "services/localization_manager.h"
#include "platform/text/font.h"

namespace scenes::kit {

using platform::Color;
using platform::Transform;
using platform::UIButton;
using platform::UILabel;
using platform::UISprite;
using platform::Vector2;
using platform::Widget;
using platform::WidgetEdge;

namespace {

// Every text Text has given out, with its key, so a change of language can find the labels.
std::unordered_map<std::string, std::string>& GivenOut() {
  static std::unordered_map<std::string, std::string> texts;
  return texts;
}

}  // namespace

std::string Text(const char* key) {
  std::string text = services::LocalizationManager::Text(key);
  auto& texts = GivenOut();
  if (texts.size() < 8192) texts.emplace(text, key);  // keys are literals: the map stays small
  return text;
}

void Retranslate(platform::GameObject* root) {
  if (!root) return;
  const auto& texts = GivenOut();
  for (UILabel* label : root->GetComponentsInChildren<UILabel>(true)) {
    auto it = texts.find(label->Text());
    if (it == texts.end()) continue;
    const std::string key = it->second;  // Text() below may grow the map
    std::string wanted = Text(key.c_str());
    if (label->Text() != wanted) label->SetText(wanted);
  }
}

std::shared_ptr<platform::Sprite> LoadSprite(const char* path) {
  auto sprite = platform::Resources::Load<platform::Sprite>(path);
  if (!sprite) platform::Log::Warning(std::string("Main scene: interface picture \"") + path + "\" is missing");
  return sprite;
}

platform::GameObject* MakeUiRoot() {
  platform::GameObject* uiObject = platform::GameObject::Create("UI Root");
  uiObject->AddComponent<platform::UIRoot>();
  auto* uiCamera = uiObject->AddComponent<platform::Camera>();
  uiCamera->cullingMask = 0;
  uiCamera->clearFlags = platform::CameraClearFlags::Nothing;
  uiCamera->depth = 10.0f;
  return uiObject;
}


UISprite* AddSprite(const char* name, Transform* parent, Vector2 position, Vector2 size,
                    const std::shared_ptr<platform::Sprite>& sprite, Color color, bool sliced) {
  auto* s = AddWidget<UISprite>(name, parent, position, size);
  s->SetSprite(sprite);
  if (sliced && sprite) s->SetType(platform::SpriteType::Sliced);
  s->SetColor(color);
  return s;
}

UILabel* AddLabel(const char* name, Transform* parent, Vector2 position, Vector2 size, const std::string& text,
                  int fontSize, Color color, bool bold) {
  auto* l = AddWidget<UILabel>(name, parent, position, size);
  if (bold) l->SetFont(platform::Font::DefaultBold());
  l->SetFontSize(fontSize);
  l->SetColor(color);
  l->SetText(text);
  return l;
}

UIButton* MakeButton(Widget* widget, float pressedScale) {
  auto* b = widget->gameObject->AddComponent<UIButton>();
  b->pressedScale = pressedScale;
  return b;
}

// A round icon button: a white disc with a glyph, as the back and menu buttons are.
UIButton* AddRoundButton(const char* name, Transform* parent, Vector2 position, const char* glyph,
                         Color discColor, const Art& art) {
  auto* disc = AddSprite(name, parent, position, {136.0f, 136.0f}, art.circle, discColor, false);
  AddLabel("Label", disc->transform, {0.0f, 4.0f}, {120.0f, 120.0f}, glyph, 76, look::accent, false);
  auto* button = MakeButton(disc, 0.9f);
  button->pressedTint = Color(0.82f, 0.80f, 0.88f);
  return button;
}

// A full-width bar tied to the top or bottom edge of the visible screen.
UISprite* AddBar(const char* name, Transform* parent, bool top, float height) {
  auto* bar = AddWidget<UISprite>(name, parent, {0.0f, 0.0f}, {1080.0f, height});
  bar->SetColor(look::white);
  bar->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  bar->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  if (top)
    bar->SetAnchor(WidgetEdge::Top, 1.0f, 0.0f);
  else
    bar->SetAnchor(WidgetEdge::Bottom, 0.0f, 0.0f);
  bar->raycastTarget = true;  // strokes on the bar are not strokes on what is behind it
  return bar;
}

}  // namespace scenes::kit
