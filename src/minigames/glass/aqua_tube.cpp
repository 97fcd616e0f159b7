/*
 * Runs the spout's two home-made animations, the stripes that cycle through the water colours and
 * the sprites that fade in. SetColors fills one tween per colour, each delayed by the length of
 * those before it. Update advances them by the frame time, and the end of the last one rewinds the
 * round. The fades are hidden by ResetTube, armed by StartTubeAnimation and advanced by the tube's
 * own Update. The colour cycle keeps each sprite's alpha as it finds it.
 */
#include "minigames/glass/aqua_tube.h"

#include <algorithm>

#include "minigames/glass/aqua_water.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

namespace glass {

namespace {

platform::Color Lerp(const platform::Color& a, const platform::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Aqua_TubeSprite::SetColor(platform::Color color) {
  for (int i = std::min(currentCountColors, kMaxColors) - 1; i >= 0; --i) tweensColor[static_cast<std::size_t>(i)].enabled = false;
  if (spriteRenderer) {
    const float alpha = spriteRenderer->color.a;
    spriteRenderer->color = platform::Color(color.r, color.g, color.b, alpha);
  }
}

// An empty list, or one longer than kMaxColors, leaves the running cycle as it was. A single
// colour needs no tween and is painted at once.
void Aqua_TubeSprite::SetColors(const std::vector<platform::Color>& colors) {
  const int n = static_cast<int>(colors.size());
  if (n == 0) return;
  if (n == 1) {
    SetColor(colors.front());
    return;
  }
  if (n > kMaxColors) {
    platform::Log::Error("Max 5");
    return;
  }
  currentCountColors = n;
  for (int i = 0; i < n; ++i) {
    auto& t = tweensColor[static_cast<std::size_t>(i)];
    t.from = colors[static_cast<std::size_t>(i)];
    // The modulo closes the ring: three colours give 0 to 1, 1 to 2 and 2 to 0, so the restart
    // shows no jump.
    t.to = colors[static_cast<std::size_t>((i + 1) % n)];
    t.duration = stepDuration;
    t.delay = stepDuration * static_cast<float>(i);  // each starts when the one before ends
  }
  Repeat();
}

void Aqua_TubeSprite::Repeat() {
  for (int i = currentCountColors - 1; i >= 0; --i) {
    auto& t = tweensColor[static_cast<std::size_t>(i)];
    t.elapsed = 0.0f;
    t.enabled = true;
  }
}

// num counts from 1, so it equals currentCountColors only for the last tween of the round.
void Aqua_TubeSprite::EndTween(int num) {
  if (num == currentCountColors) Repeat();
}

void Aqua_TubeSprite::Update() {
  const float dt = platform::Time::deltaTime;
  for (int i = 0; i < currentCountColors && i < kMaxColors; ++i) {
    auto& t = tweensColor[static_cast<std::size_t>(i)];
    if (!t.enabled) continue;
    t.elapsed += dt;
    const float local = t.elapsed - t.delay;
    // A waiting tween must not touch the sprite, or it would overwrite the colour of the one now
    // playing.
    if (local < 0.0f) continue;
    const float f = t.duration > 0.0f ? std::min(1.0f, local / t.duration) : 1.0f;
    if (spriteRenderer) {
      const float alpha = spriteRenderer->color.a;
      platform::Color c = Lerp(t.from, t.to, f);
      c.a = alpha;
      spriteRenderer->color = c;
    }
    if (f >= 1.0f) {
      t.enabled = false;
      EndTween(i + 1);  // the callback of tween i restarts the cycle when it is the last
    }
  }
}

void Aqua_Tube::ResetTube(Aqua_WaterSpawn* spawn) {
  if (spawn) {
    const platform::Vector3 p = spawn->transform->Position();
    transform->SetPositionAndRotation({p.x, p.y, p.z + 0.7f}, spawn->transform->Rotation());
  }
  for (auto& t : tweensAlpha) {
    t.enabled = false;
    t.elapsed = 0.0f;
    if (t.sprite) t.sprite->color.a = 0.0f;
  }
}

void Aqua_Tube::StartTubeAnimation() {
  // Elapsed time is not rewound here, so a finished fade replays from zero only after ResetTube.
  for (auto& t : tweensAlpha) t.enabled = true;
}

void Aqua_Tube::SetColors(const std::vector<platform::Color>& colors) {
  for (auto& s : tubeSprites)
    if (s) s->SetColors(colors);
}

void Aqua_Tube::Update() {
  for (auto& t : tweensAlpha) {
    if (!t.enabled) continue;
    t.elapsed += platform::Time::deltaTime;
    const float f = t.duration > 0.0f ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
    if (t.sprite) t.sprite->color.a = t.alpha * f;
    if (f >= 1.0f) t.enabled = false;
  }
}

}  // namespace glass
