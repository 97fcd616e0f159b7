#pragma once
// The pieces the rewards' windows share (daily calendar, prize wheel, achievements): a modal
// layer with its dimmed backdrop, a titled panel, pill buttons, the round icon buttons of the
// lists header, the close cross and a small turning spinner. Reference pixels of the
// 1080 x 1920 interface.
#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class GameObject;
class Transform;
class UIButton;
class UISprite;
}  // namespace platform

namespace scenes::rewardsui {

// The rewards' windows lie above the lists, below the store's dialogs (1000) so a reward's
// pop-up and a "no video" answer still show over them.
inline constexpr int kWindowDepth = 700;

// A hidden full-screen layer that takes every touch, dimming what is behind it.
platform::GameObject* MakeModal(platform::Transform* parent, const char* name, int depth = kWindowDepth);
// A panel on the layer with its title near the top.
platform::UISprite* MakePanel(platform::Transform* layer, platform::Vector2 size, const std::string& title);
platform::UIButton* MakePill(platform::Transform* parent, const char* name, const std::string& text,
                             platform::Vector2 position, platform::Vector2 size, platform::Color color,
                             int fontSize = 56);
// A round button with a picture: a white disc and the icon over it.
platform::UIButton* MakeIconDisc(const char* name, platform::Transform* parent, platform::Vector2 position,
                                 float size, const char* iconPath);
// The cross in a panel's top right corner.
platform::UIButton* MakeCloseCross(platform::Transform* panel, platform::Vector2 position);
// While the layer is shown the back key is its own and runs close (the screen behind stays).
void CloseOnBack(platform::GameObject* layer, std::function<void()> close);
// A ring that keeps turning (in real time) while it is shown.
platform::GameObject* MakeSpinner(platform::Transform* parent, platform::Vector2 position, float size,
                                  platform::Color color);

}  // namespace scenes::rewardsui
