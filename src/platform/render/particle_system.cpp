/*
 * Simulates particles on the CPU and draws each as a quad facing the camera. Update passes the
 * frame time to Simulate, which first ages and moves the living particles, then emits by rate and
 * by bursts through Emit and EmitOne. Two flags steer this: emitting allows new particles, and
 * playing keeps the clock running until a finished system has run empty. Random draws come from a
 * generator held by each system, so a fixed seed repeats its sequence. Positions are stored in
 * local or world space, and both WorldBounds and EmitGeometry convert the local ones.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

std::uint32_t seedCounter = 0x9E3779B9u;

// A white disc with a soft edge: the look of a particle without a texture.
std::shared_ptr<Texture2D> MakeDotTexture() {
  const int n = 64;
  auto tex = std::make_shared<Texture2D>(n, n);
  tex->name = "Default-Particle";
  tex->wrapMode = TextureWrapMode::Clamp;
  std::vector<Color32> px(static_cast<std::size_t>(n * n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centres, mapped to -1..1 across the texture. At distance 0.5 from the
      // middle the alpha is 0.5 both before and after smoothing, stored as 128; beyond distance 1
      // the clamp makes it 0.
      float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = math::Clamp01(1.0f - r);
      a = a * a * (3.0f - 2.0f * a);  // smooth falloff towards the rim
      px[static_cast<std::size_t>(y * n + x)] = Color32(255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f));
    }
  }
  tex->SetPixels32(px);
  tex->Apply();
  return tex;
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles) {
  sharedMaterials.push_back(DefaultMaterial());
  seedCounter = seedCounter * 1664525u + 1013904223u;
  // The low bit is forced on because xorshift would stay at zero forever if it started there.
  rng = seedCounter | 1u;
}

// The settings are listed by hand, so a new one has to be added here or copies will fall back to
// its default.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      startColor(o.startColor),
      startColor2(o.startColor2),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles),
      useUnscaledTime(o.useUnscaledTime),
      randomSeed(o.randomSeed),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      angle(o.angle),
      radius(o.radius),
      colorOverLifetime(o.colorOverLifetime),
      colorOverLifetimeStart(o.colorOverLifetimeStart),
      colorOverLifetimeEnd(o.colorOverLifetimeEnd),
      sizeOverLifetime(o.sizeOverLifetime),
      sizeOverLifetimeEnd(o.sizeOverLifetimeEnd) {
  // A copy starts empty and stopped with a seed of its own (clones must not move in lockstep).
  seedCounter = seedCounter * 1664525u + 1013904223u;
  rng = seedCounter | 1u;
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
  // Built on first use and then shared by every system that keeps the default, so a change to this
  // material shows in all of them.
  static const std::shared_ptr<Material> m = [] {
    auto mat = Material::Create("Particles/Alpha");
    mat->name = "Default-Particle";
    mat->SetMainTexture(MakeDotTexture());
    return mat;
  }();
  return m;
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and the sequence depends only on the seed.
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never reaches
  // 1.
  return static_cast<float>(rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
  if (randomSeed != 0) rng = randomSeed;
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// The functions passed in act on a single system each, so going through the children here does not
// recurse. Without a gameObject just this system is handled.
void ParticleSystem::ForEachSystem(bool withChildren, void (ParticleSystem::*fn)()) {
  if (!withChildren || !gameObject) {
    (this->*fn)();
    return;
  }
  for (ParticleSystem* ps : gameObject->GetComponentsInChildren<ParticleSystem>(true)) (ps->*fn)();
}

void ParticleSystem::Play(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEachSystem(withChildren, &ParticleSystem::StopSelf);
  if (clear) ForEachSystem(withChildren, &ParticleSystem::ClearSelf);
}
void ParticleSystem::Clear(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::PlaySelf() {
  if (playing && emitting) return;  // already running: Play does not restart the cycle
  // The seed is applied again only from a full stop. A system that has stopped emitting but still
  // has live particles restarts its cycle with the generator where it was, and keeps those
  // particles.
  if (randomSeed != 0 && !playing) rng = randomSeed;
  playing = true;
  emitting = true;
  time = 0.0f;
  emitAccumulator = 0.0f;
  burstsDone.assign(bursts.size(), 0);
}

void ParticleSystem::StopSelf() {
  // Particles are left alone: Simulate moves them before it looks at playing, so they live out
  // their time unless ClearSelf removes them.
  playing = false;
  emitting = false;
}

void ParticleSystem::ClearSelf() { particles.clear(); }

void ParticleSystem::Emit(int count) {
  if (emissionShare < 1.0f) {
    // Carried over between calls, so a share of single emissions still makes some.
    shareAccumulator += static_cast<float>(count) * std::max(0.0f, emissionShare);
    // With a share of 0.25, four calls of Emit(1) add up to 0.25, 0.5, 0.75 and 1, and the fourth
    // makes a particle. The small allowance can take slightly more than was saved, hence the clamp
    // at 0 on the next line.
    count = static_cast<int>(shareAccumulator + 1e-3f);
    shareAccumulator = std::max(0.0f, shareAccumulator - static_cast<float>(count));
  }
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped, not queued. Passing this test also means maxParticles
  // is positive, which the casts below rely on.
  if (static_cast<int>(particles.size()) >= std::max(0, maxParticles)) return;
  if (particles.capacity() < static_cast<std::size_t>(maxParticles))
    particles.reserve(static_cast<std::size_t>(maxParticles));
  Particle p;
  float phi = Random01() * 2.0f * math::PI;
  Vector3 pos, dir;
  switch (shape) {
    case ParticleShape::Cone: {
      // The square root offsets the smaller area near the centre: a draw of 0.25 gives r = 0.5, so
      // a quarter of the particles fall in the inner quarter of the area. The tilt grows with r,
      // from straight along z in the middle to the full angle at the edge.
      float r = std::sqrt(Random01());  // uniform over the disc
      float tilt = math::Clamp(angle, 0.0f, 90.0f) * math::Deg2Rad * r;
      pos = Vector3(std::cos(phi) * r * radius, std::sin(phi) * r * radius, 0.0f);
      dir = Vector3(std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt));
      break;
    }
    case ParticleShape::Sphere: {
      // An even spread of z gives evenly spread directions on a sphere, and the cube root below
      // does the same for the depth inside it: a draw of 0.125 lands at half the radius.
      float z = Random01() * 2.0f - 1.0f;
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = Vector3(s * std::cos(phi), s * std::sin(phi), z);
      pos = dir * (radius * std::cbrt(Random01()));
      break;
    }
    case ParticleShape::Circle: {
      float r = std::sqrt(Random01());
      dir = Vector3(std::cos(phi), std::sin(phi), 0.0f);
      pos = dir * (r * radius);
      break;
    }
  }
  p.velocity = dir * Range(startSpeed);
  p.position = pos;
  // World particles are converted once, at birth, so later moves of the emitter do not drag them
  // along. Local ones stay as they are and follow the transform when drawn.
  if (simulationSpace == ParticleSpace::World && transform) {
    p.position = transform->TransformPoint(pos);
    p.velocity = transform->TransformDirection(p.velocity);
  }
  // The minimum keeps the age / lifetime division in EmitGeometry away from zero.
  p.lifetime = std::max(1e-3f, Range(startLifetime));
  p.size = Range(startSize);
  p.rotation = Range(startRotation);
  p.color = Color::Lerp(startColor, startColor2, Random01());
  particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  // Age and move; the dead leave by swap-and-pop (order among particles does not matter).
  Vector3 gravity(0.0f, -9.81f * gravityModifier * dt, 0.0f);
  if (simulationSpace == ParticleSpace::Local && transform && gravityModifier != 0.0f)
    gravity = transform->InverseTransformDirection(gravity);  // gravity pulls down in the world
  for (std::size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put because the slot now holds the former last particle, which has not been aged
      // yet.
      particles[i] = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * dt;
    ++i;
  }

  if (!playing) return;
  float before = time;
  time += dt;
  if (emitting) {
    // A system that does not loop emits only up to its duration: at time 4.9 of 5 with a step of
    // 0.3, the rate counts for 0.1 instead of 0.3.
    float end = loop ? time : std::min(time, duration);
    float span = std::max(0.0f, end - before);
    emitAccumulator += rateOverTime * span;
    // The small allowance keeps float noise in the spans from losing whole particles.
    int n = static_cast<int>(emitAccumulator + 1e-3f);
    // The fraction is carried over. At rate 10 and steps of 0.016 each step adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitAccumulator = std::max(0.0f, emitAccumulator - static_cast<float>(n));
    Emit(n);
    // Bursts are due when the cycle time passes their time (and their repeats).
    auto fireBursts = [&](float cycleTime) {
      for (std::size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        // Catches up on every repeat that is due. A burst at 0.5 with interval 0.2 and 3 cycles is
        // due at 0.5, 0.7 and 0.9; a first check at 0.75 fires two.
        while (burstsDone[b] < std::max(1, burst.cycles) &&
               cycleTime >= burst.time + static_cast<float>(burstsDone[b]) * std::max(0.0f, burst.interval)) {
          Emit(burst.count);
          ++burstsDone[b];
        }
      }
    };
    // The counts are indexed by burst, so a list whose length changed during play starts its
    // counts over.
    if (burstsDone.size() != bursts.size()) burstsDone.assign(bursts.size(), 0);
    float cycle = std::max(duration, 1e-3f);
    // What is still due is fired before the clock wraps. With a cycle of 5, time 5.2 fires
    // everything up to 5, then goes on at 0.2 with fresh counts. A step longer than the cycle
    // wraps several times.
    while (loop && time >= cycle) {
      fireBursts(cycle);
      time -= cycle;
      burstsDone.assign(bursts.size(), 0);
    }
    fireBursts(time);
    if (!loop && time >= duration) emitting = false;
  }
  if (!emitting && particles.empty()) playing = false;
}

bool ParticleSystem::WorldBounds(Bounds& out) const {
  if (particles.empty() || !transform) return false;
  bool local = simulationSpace == ParticleSpace::Local;
  const Matrix4x4& m = transform->LocalToWorldMatrix();
  // There is at least one particle here, so the infinities are replaced in the first pass.
  Vector3 lo(math::Infinity, math::Infinity, math::Infinity), hi = lo * -1.0f;
  float maxSize = 0.0f;
  for (const Particle& p : particles) {
    Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
    maxSize = std::max(maxSize, std::fabs(p.size));
  }
  Vector3 pad = Vector3::One() * (maxSize * 0.7072f);  // half-diagonal of a turned quad
  out.SetMinMax(lo - pad, hi + pad);
  return true;
}

void ParticleSystem::EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const {
  (void)slot;
  if (particles.empty() || !transform) return;
  bool local = simulationSpace == ParticleSpace::Local;
  const Matrix4x4& m = transform->LocalToWorldMatrix();
  Vector3 normal = view.forward * -1.0f;
  for (const Particle& p : particles) {
    // Simulate removes particles once their age reaches their lifetime, so t stays below 1.
    float t = p.age / p.lifetime;
    Color c = p.color;
    if (colorOverLifetime) c = c * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
    float size = p.size * (sizeOverLifetime ? math::LerpUnclamped(1.0f, sizeOverLifetimeEnd, t) : 1.0f);
    if (size <= 0.0f || c.a <= 0.0f) continue;
    Vector3 center = local ? m.MultiplyPoint3x4(p.position) : p.position;
    float h = size * 0.5f;
    float rad = p.rotation * math::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The camera's right and up axes turned by the particle's rotation and scaled to half its
    // size. At 90 degrees rx points up and ry points left, a counter-clockwise turn on screen.
    Vector3 rx = (view.right * cs + view.up * sn) * h;
    Vector3 ry = (view.up * cs - view.right * sn) * h;
    DynamicVertex v[4];
    const Vector3 corners[4] = {center - rx - ry, center + rx - ry, center + rx + ry, center - rx + ry};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color32 c32 = c.ToColor32();
    for (int k = 0; k < 4; ++k) {
      v[k].position = corners[k];
      v[k].normal = normal;
      v[k].uv = uvs[k];
      v[k].uv2 = uvs[k];
      v[k].color = c32;
    }
    sink.AddQuad(v[0], v[1], v[2], v[3]);
  }
}

}  // namespace platform
