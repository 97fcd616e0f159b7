#pragma once
// The settings of the sequin scenes: the settings page (sound, vibration, language, calm play,
// adverts, about, reset), the adverts consent asked on first launch, the reset confirmation
// and the about page, built hidden under the interface root with the scene kit.
#include <string>

#include "platform/math/vector2.h"
#include "scenes/scene_kit.h"

namespace platform {
class GameObject;
class Transform;
class UIButton;
}  // namespace platform

namespace scenes {

struct SettingsScreens {
  platform::GameObject* settings = nullptr;
  platform::GameObject* consent = nullptr;
  platform::GameObject* resetDialog = nullptr;
  platform::GameObject* about = nullptr;
};

// Builds the pages under root. designPrefix names the saved designs' files (reset removes
// them). The consent page opens at once when the player has not answered it yet.
SettingsScreens AddSettings(platform::Transform* root, const kit::Art& art, const std::string& designPrefix);

// A round gear button (object "SettingsButton") under parent that opens the settings page.
platform::UIButton* AddSettingsButton(platform::Transform* parent, platform::Vector2 position, const kit::Art& art);

// Opens the settings page of the running scene (false when it has none).
bool OpenSettings();

}  // namespace scenes
