#pragma once
// The building blocks the scenes' screens share: the palette, the interface art and small
// factories for sprites, labels, buttons and the bars tied to the screen's edges. Sizes are in
// reference pixels of the 1080 x 1920 interface.
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/resources/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace scenes::kit {

// The look of the shell's screens: bright, soft and rounded.
namespace look {
inline const platform::Color ink{0.24f, 0.16f, 0.36f};
inline const platform::Color softInk{0.47f, 0.40f, 0.58f};
inline const platform::Color accent{0.95f, 0.36f, 0.56f};
inline const platform::Color play{0.50f, 0.33f, 0.90f};
inline const platform::Color lavender{0.93f, 0.90f, 1.0f};
inline const platform::Color gold{1.0f, 0.80f, 0.30f};
inline const platform::Color coin{1.0f, 0.76f, 0.18f};
inline const platform::Color coinRim{0.90f, 0.58f, 0.10f};
inline const platform::Color listsBackground{0.97f, 0.95f, 1.0f};
inline const platform::Color white = platform::Color::White();
inline const platform::Color clearWhite{1.0f, 1.0f, 1.0f, 0.94f};
// The store's dialogs: the panel, the quiet "no" button, the bonus gold, the dimmed backdrop.
inline const platform::Color dialogPanel{0.98f, 0.97f, 1.0f};
inline const platform::Color quiet{0.70f, 0.68f, 0.78f};
inline const platform::Color bonusGold{1.0f, 0.8f, 0.25f};
inline const platform::Color dim{0.04f, 0.03f, 0.08f, 0.62f};
}  // namespace look

// The screen text of a key of the localization table, in the game's language.
std::string Text(const char* key);
// After a change of language: every label under root (shown or not) that shows a text Text
// gave out shows that key's text in the language now spoken.
void Retranslate(platform::GameObject* root);

std::shared_ptr<platform::Sprite> LoadSprite(const char* path);

// The scene's interface root "UI Root" with its camera, drawn over every world camera and
// drawing no world objects itself (the root draws the interface); hiding the object hides the
// interface.
platform::GameObject* MakeUiRoot();

struct Art {
  std::shared_ptr<platform::Sprite> panel = LoadSprite("UI/Panel");
  std::shared_ptr<platform::Sprite> pill = LoadSprite("UI/ButtonPill");
  std::shared_ptr<platform::Sprite> circle = LoadSprite("UI/Circle");
  std::shared_ptr<platform::Sprite> ring = LoadSprite("UI/Ring");
  std::shared_ptr<platform::Sprite> tile = LoadSprite("UI/Tile");
};

template <class T>
T* AddWidget(const char* name, platform::Transform* parent, platform::Vector2 position, platform::Vector2 size) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->transform.SetLocalPosition({position.x, position.y, 0.0f});
  T* widget = go->AddComponent<T>();
  widget->SetSize(size);
  return widget;
}

platform::UISprite* AddSprite(const char* name, platform::Transform* parent, platform::Vector2 position,
                              platform::Vector2 size, const std::shared_ptr<platform::Sprite>& sprite,
                              platform::Color color, bool sliced);
platform::UILabel* AddLabel(const char* name, platform::Transform* parent, platform::Vector2 position,
                            platform::Vector2 size, const std::string& text, int fontSize, platform::Color color,
                            bool bold);
platform::UIButton* MakeButton(platform::Widget* widget, float pressedScale);
// A round icon button: a disc with a glyph, as the back and menu buttons are.
platform::UIButton* AddRoundButton(const char* name, platform::Transform* parent, platform::Vector2 position,
                                   const char* glyph, platform::Color discColor, const Art& art);
// A full-width bar tied to the top or bottom edge of the visible screen.
platform::UISprite* AddBar(const char* name, platform::Transform* parent, bool top, float height);

}  // namespace scenes::kit
