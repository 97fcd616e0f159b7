/*
 * Keeps the stored sound choice, puts it into effect and shows the matching picture. OnEnable
 * reads the choice and hooks the button's click, OnClick flips and stores it, and OnDisable
 * removes the hook. Both paths change the audio through Apply alone.
 */
#include "services/mute_sound.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace services {

using platform::Prefs;

void MuteSound::OnEnable() {
  // A missing key reads as 0, so sound is on until the player first mutes it.
  isMuted = Prefs::GetInt(kPrefKey, 0) == 1;
  // Only a stored mute is applied here: the listener volume may be held down by someone else
  // (an advert) and must not be raised just because a screen opened.
  if (isMuted) Apply();
  ShowPicture();
  // The handle check prevents a second hook, with which one click would flip the choice twice and
  // seem to do nothing.
  if (auto* button = GetComponent<platform::UIButton>(); button && !clickHandle)
    clickHandle = button->onClick.Add([this] { OnClick(); });
}

void MuteSound::OnDisable() {
  if (auto* button = GetComponent<platform::UIButton>(); button && clickHandle) button->onClick.Remove(clickHandle);
  clickHandle = {};
}

void MuteSound::OnClick() {
  isMuted = !isMuted;
  Prefs::SetInt(kPrefKey, isMuted ? 1 : 0);
  ShowPicture();
  // Unlike OnEnable, a click applies both directions, so unmuting without an own source sets the
  // listener volume back to 1.
  Apply();
}

void MuteSound::Apply() {
  // With a source configured only its mute flag changes, and the listener volume is left as it is.
  if (aSource)
    aSource->mute = isMuted;
  else
    platform::AudioListener::volume = isMuted ? 0.0f : 1.0f;
}

void MuteSound::ShowPicture() {
  platform::UISprite* target = image ? image.Get() : GetComponent<platform::UISprite>();
  if (!target) return;
  const auto& picture = isMuted ? soundOff : soundOn;
  if (picture) target->SetSprite(picture);
}

MuteSound* MuteSound::Create(platform::Transform* parent, platform::Vector2 size,
                             std::shared_ptr<platform::Sprite> on, std::shared_ptr<platform::Sprite> off) {
  using platform::GameObject;
  if (!on) on = platform::Resources::Load<platform::Sprite>("UI/SoundOn");
  if (!off) off = platform::Resources::Load<platform::Sprite>("UI/SoundOff");
  // Missing pictures only cause a warning: ShowPicture skips a null one and the click still
  // switches the sound.
  if (!on || !off) platform::Log::Warning("MuteSound: the sound on/off pictures (UI/SoundOn, UI/SoundOff) are missing");

  GameObject* go = GameObject::Create("MuteSound", parent);
  go->SetActive(false);  // wired before it first reads the stored choice
  auto* area = go->AddComponent<platform::Widget>();
  area->SetSize(size);
  auto* button = go->AddComponent<platform::UIButton>();
  button->pressedScale = 0.9f;

  GameObject* icon = GameObject::Create("Icon", &go->transform);
  auto* picture = icon->AddComponent<platform::UISprite>();
  picture->SetSize(size);
  picture->SetDepth(1);

  auto* mute = go->AddComponent<MuteSound>();
  mute->soundOn = std::move(on);
  mute->soundOff = std::move(off);
  mute->image = picture;
  go->SetActive(true);
  return mute;
}

}  // namespace services
