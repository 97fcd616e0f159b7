/*
 * Pours water from a pool of bodies that Awake creates once. While isPour is set, Update counts
 * down timePour and NextDrop moves one pooled drop to the spout and pushes it out. indexDrop is
 * both the next pool entry and the number poured, and reaching maxDrop ends the pour. ResetWater
 * takes the drops back before another attempt, since StartPour only rewinds the index. The fill
 * test reads drop positions alone, and a separate collision listener asks the game controller for
 * knock sounds.
 */
#include "minigames/glass/aqua_water.h"

#include <cmath>
#include <string>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_tube.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/random.h"

namespace glass {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

void Aqua_WaterController::Awake() {
  platform::ClaimInstance(Instance, this);
  // The pool is as large as maxDrop is at this moment, so maxDrop and dropTemplate must be set
  // before the component wakes.
  poolSize = maxDrop;
  drops.clear();
  if (!dropTemplate) {
    platform::Log::Error("Aqua_WaterController: no drop template; the level pours nothing");
    return;
  }
  for (int i = 0; i < poolSize; ++i) {
    GameObject* drop = platform::Instantiate(dropTemplate.Get(), dropsParent ? &dropsParent->transform : nullptr);
    drop->name = "Drop" + std::to_string(i);
    drop->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* rb = drop->GetComponent<platform::Rigidbody2D>()) rb->SetSimulated(false);
    drops.emplace_back(drop);
  }
  ApplyColors();
}

void Aqua_WaterController::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_WaterController::Update() {
  if (!isPour) return;
  timerPour -= platform::Time::deltaTime;
  if (timerPour <= 0.0f) {
    NextDrop();
    // The timer restarts from the full interval, so a long frame still releases one drop and no
    // burst follows to catch up.
    timerPour = timePour;
  }
}

void Aqua_WaterController::NextDrop() {
  if (indexDrop >= static_cast<int>(drops.size()) || indexDrop >= maxDrop) {
    isPour = false;
    return;
  }
  GameObject* drop = drops[static_cast<std::size_t>(indexDrop)].Get();
  if (drop) {
    auto* rb = drop->GetComponent<platform::Rigidbody2D>();
    Vector3 origin;
    Vector3 up = Vector3::Up();
    if (waterSpawn) {
      origin = waterSpawn->transform->Position();
      up = waterSpawn->transform->Up();
    }
    const Vector3 at = origin + up * 0.8f;
    if (rb) {
      rb->SetSimulated(true);
      rb->SetPosition({at.x, at.y});
      rb->SetVelocity({});
      rb->SetAngularVelocity(0.0f);
      Vector2 r{platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-1.0f, 1.0f)};
      // A point inside the unit circle, by rejection.
      for (int k = 0; k < 8 && r.SqrMagnitude() > 1.0f; ++k)
        r = {platform::Random::Range(-1.0f, 1.0f), platform::Random::Range(-1.0f, 1.0f)};
      // Normalising leaves only a direction, so a point still outside the circle after eight
      // redraws does no harm. With a unit up vector the 0.03 share tilts the push by less than two
      // degrees.
      r = r.Magnitude() <= 1e-5f ? Vector2{} : r.Normalized();
      rb->AddForce(Vector2{up.x + 0.03f * r.x, up.y + 0.03f * r.y} * pourForce, platform::ForceMode2D::Force);
    } else {
      drop->transform.SetPosition(at);
    }
  }
  // The index moves on even when the pooled object is gone, so a dead entry costs one drop and
  // does not stall the pour.
  indexDrop += 1;
  if (indexDrop >= maxDrop) isPour = false;
}

void Aqua_WaterController::ResetWater() {
  isPour = false;
  // Every pool entry goes back, not only the first maxDrop: a level pouring fewer drops than
  // the one before must not leave the others lying in the new level (they count in the fill
  // test wherever they lie).
  for (auto& drop : drops) {
    if (!drop) continue;
    if (auto* rb = drop->GetComponent<platform::Rigidbody2D>()) {
      rb->SetSimulated(false);
      rb->SetVelocity({});
      rb->SetAngularVelocity(0.0f);
    }
    drop->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    drop->transform.SetLocalRotation(platform::Quaternion::Identity());
  }
  indexDrop = 0;
  if (soundWater) soundWater->Stop();
}

void Aqua_WaterController::StartPour() {
  // A second call during a pour is ignored; otherwise the index would rewind and pull drops
  // already in the level back to the spout.
  if (isPour) return;
  isPour = true;
  indexDrop = 0;
  if (soundWater) soundWater->Play();
}

// Zero keeps the count of the level before. A count above the pool is cut to it: with 60 pooled
// drops, a request for 80 pours 60.
void Aqua_WaterController::SetWaterCountDrops(int count) {
  if (count == 0) return;
  if (count > static_cast<int>(drops.size())) {
    platform::Log::Warning("Aqua_WaterController: a level asks for " + std::to_string(count) + " drops, the pool has " +
                           std::to_string(drops.size()));
    count = static_cast<int>(drops.size());
  }
  maxDrop = count;
}

void Aqua_WaterController::SetWaterSpawn(Aqua_WaterSpawn* spawn) { waterSpawn = spawn; }

// A missing or empty preset is logged and the current colours stay. A valid one recolours the
// whole pool, poured drops included, and then the tube.
void Aqua_WaterController::SetColor(int index) {
  if (index < 0 || index >= static_cast<int>(colorsPresets.size()) || colorsPresets[index].colors.empty()) {
    platform::Log::Error("Aqua_WaterController: water colour preset " + std::to_string(index) + " does not exist");
    return;
  }
  curColors = colorsPresets[static_cast<std::size_t>(index)].colors;
  ApplyColors();
  if (tube) tube->SetColors(curColors);
}

void Aqua_WaterController::ApplyColors() {
  if (curColors.empty()) return;
  for (auto& drop : drops) {
    if (!drop) continue;
    const int k = platform::Random::Range(0, static_cast<int>(curColors.size()));
    if (auto* sprite = drop->GetComponentInChildren<platform::SpriteRenderer>(true)) sprite->color = curColors[k];
  }
}

platform::Color Aqua_WaterController::DropColor(std::size_t i) const {
  if (i < drops.size() && drops[i])
    if (auto* sprite = drops[i]->GetComponentInChildren<platform::SpriteRenderer>(true)) return sprite->color;
  return curColors.empty() ? platform::Color::White() : curColors.front();
}

bool Aqua_WaterController::CheckGlassFill(const std::vector<Vector3>& vecs) const {
  for (const Vector3& point : vecs) {
    bool wet = false;
    for (const auto& drop : drops) {
      if (!drop) continue;
      if ((drop->transform.Position() - point).SqrMagnitude() <= checkFillSqrMagn) {
        wet = true;
        break;
      }
    }
    if (!wet) return false;
  }
  return true;
}

// ---- knock sound ----

void Aqua_CheckCollisionForSound::Start() {
  if (!rb) rb = gameObject->GetComponentInParent<platform::Rigidbody2D>();
  if (!rb) {
    platform::Log::Error("rb == null");
    platform::Destroy(this);
  }
}

void Aqua_CheckCollisionForSound::OnCollisionEnter2D(const platform::Collision2D& collision) {
  // Water is told apart by the name prefix that Awake gives the pooled drops, so renaming them
  // would make each drop knock.
  if (collision.gameObject && collision.gameObject->name.rfind("Drop", 0) == 0) return;
  if (!rb) return;
  // The body's velocity as it met the other side: after the step the contact has already
  // stopped it.
  const platform::Vector2 other = collision.rigidbody ? collision.rigidbody->Velocity() : platform::Vector2{};
  // The relative velocity is the other side's minus this body's, so subtracting it gives this
  // body's own. Against a resting floor a relative y of 3 gives -3, which passes the default limit
  // of -1; a fall at -0.5 stays silent.
  const float vy = other.y - collision.relativeVelocity.y;
  if (vy <= minVelocity)
    if (Aqua_Controller* c = Aqua_Controller::Instance.Get()) c->PlaySoundCollision();
}

}  // namespace glass
