#pragma once
// The sound on/off button. The choice is kept under "MusicIsMuted" (1 = muted) and applied
// whenever the button becomes active: to its own audio player when one is configured,
// otherwise to the whole game through the listener volume. The button shows soundOn or
// soundOff on its image.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace platform {
class AudioSource;
class Sprite;
class Transform;
class UISprite;
}  // namespace platform

namespace services {

class MuteSound : public platform::Component {
 public:
  static constexpr const char* kPrefKey = "MusicIsMuted";

  platform::Ref<platform::AudioSource> aSource;  // optional
  std::shared_ptr<platform::Sprite> soundOn, soundOff;
  // Where the picture shows; the UISprite on this object when not set. Keep it off the
  // button's tint target: the button restores its target's picture when its state changes.
  platform::Ref<platform::UISprite> image;
  bool isMuted = false;

  void OnClick();

  // A button under parent (a widget of an interface root) with an icon child of the given size
  // in reference pixels. Null pictures are loaded from "UI/SoundOn" and "UI/SoundOff".
  static MuteSound* Create(platform::Transform* parent, platform::Vector2 size = {140.0f, 140.0f},
                           std::shared_ptr<platform::Sprite> on = nullptr,
                           std::shared_ptr<platform::Sprite> off = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  void ShowPicture();
  platform::EventHandle clickHandle;
};

}  // namespace services
