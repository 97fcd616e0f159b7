/*
 * Watches a glass during an attempt and reports to Aqua_Controller when it is filled or leaves the
 * border. ResetGlass places it at a marker and restarts the fill timer, or parks it, and
 * SetEnablePhysics then lets it move. Fill tests stop at the first success, while the border test
 * goes on as long as the glass is enabled. Both Update and SetEnablePhysics obey isGlassEnabled,
 * so a parked glass neither reports nor falls.
 */
#include "minigames/glass/aqua_glass.h"

#include <cmath>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_water.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"

namespace glass {

void Aqua_Glass::Start() {
  tempVecs.resize(checkPoints.size());
  SetSkin(platform::Prefs::GetInt(kSkinKey, 0));
}

void Aqua_Glass::Update() {
  if (!isGlassEnabled) return;
  if (isCheck) {
    timerCheck -= platform::Time::deltaTime;
    if (timerCheck <= 0.0f) {
      timerCheck = timeCheck;
      Aqua_WaterController* water = Aqua_WaterController::Instance.Get();
      if (water && water->CheckGlassFill(GetCheckVectors())) {
        isGlassFilled = true;
        isCheck = false;
        if (Aqua_Controller* c = Aqua_Controller::Instance.Get()) c->GlassFilled();
      }
    }
  }
  const platform::Vector3 p = transform->Position();
  if (std::fabs(p.x) >= border.x || std::fabs(p.y) >= border.y)
    if (Aqua_Controller* c = Aqua_Controller::Instance.Get()) c->GameOver(false);
}

// Returns a reference to the shared tempVecs buffer, which the next call overwrites. A null check
// point yields the glass's own position, so the result stays as long as checkPoints.
const std::vector<platform::Vector3>& Aqua_Glass::GetCheckVectors() {
  tempVecs.resize(checkPoints.size());
  for (std::size_t i = 0; i < checkPoints.size(); ++i)
    tempVecs[i] = checkPoints[i] ? checkPoints[i]->transform.Position() : transform->Position();
  return tempVecs;
}

void Aqua_Glass::ResetGlass(platform::Transform* tr) {
  isGlassFilled = false;
  isCheck = true;
  timerCheck = timeCheck;
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity(0.0f);
  }
  SetEnablePhysics(false);
  isGlassEnabled = tr != nullptr;
  if (tr) {
    transform->SetPositionAndRotation(tr->Position(), tr->Rotation());
  } else {
    transform->SetPositionAndRotation(kParked, platform::Quaternion::Identity());
  }
}

void Aqua_Glass::SetEnablePhysics(bool enable) {
  if (!rb) return;
  if (!enable || isGlassEnabled)
    rb->SetBodyType(enable ? platform::RigidbodyType2D::Dynamic : platform::RigidbodyType2D::Static);
}

void Aqua_Glass::SetSkin(int index) {
  // An index out of range falls back to skin 0, and that 0 is also what gets saved. With no skins
  // at all the sprite is left alone.
  if (index < 0 || index >= static_cast<int>(skins.size())) {
    platform::Log::Error("_index >= spritesGlass.Length");
    index = 0;
  }
  if (spriteRendererSkin && index < static_cast<int>(skins.size())) spriteRendererSkin->sprite = skins[static_cast<std::size_t>(index)];
  platform::Prefs::SetInt(kSkinKey, index);
}

}  // namespace glass
