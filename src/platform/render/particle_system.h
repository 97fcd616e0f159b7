#pragma once
// A small CPU particle system for splashes, fireworks and trails: emits at a rate and in
// bursts from a cone, sphere or circle, moves particles under gravity in scaled time, fades
// their colour and size over their life, and draws them as camera-facing quads with its
// material (a soft round dot unless set). Simulation is seeded, so runs repeat exactly.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace platform {

// A value drawn uniformly between min and max for each particle (equal: constant).
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape : std::uint8_t {
  Cone,    // from a disc of `radius` in the local XY plane, along +Z opening by `angle`
  Sphere,  // from inside a ball of `radius`, outwards
  Circle,  // from a disc of `radius` in the local XY plane, outwards within the plane
};

enum class ParticleSpace : std::uint8_t {
  Local,  // particles move with the emitter
  World,  // particles stay where they were emitted (trails)
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float lifetime = 1.0f;
    float age = 0.0f;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    Color color;
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleRange startRotation{0.0f};
  Color startColor = Color::White();
  // Each particle's start colour lies between startColor and this (equal: constant).
  Color startColor2 = Color::White();
  // Multiples of 9.81 units/s^2 along world -Y.
  float gravityModifier = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  // Share of every system's emission that is made (rate, bursts and Emit), for a player who
  // asks for less motion; 1 = all.
  static inline float emissionShare = 1.0f;
  bool useUnscaledTime = false;
  std::uint32_t randomSeed = 0;  // 0: a seed of its own, fixed at creation

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;  // cone half-angle, degrees
  float radius = 1.0f;

  // Over lifetime: colour and size multipliers run from start to end values.
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd = Color(1, 1, 1, 0);
  bool sizeOverLifetime = false;
  float sizeOverLifetimeEnd = 0.0f;

  void Play(bool withChildren = true);
  // Stops emitting; existing particles live on unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every particle (the system keeps playing if it was).
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Advances by dt seconds (also what Update does each frame).
  void Simulate(float dt);

  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return playing && emitting; }
  // Playing or still showing particles.
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  float Time() const { return time; }

  static const std::shared_ptr<Material>& DefaultMaterial();

  bool WorldBounds(Bounds& out) const override;
  void EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float Random01();
  float Range(const ParticleRange& r) { return r.min + (r.max - r.min) * Random01(); }
  void EmitOne();
  void ForEachSystem(bool withChildren, void (ParticleSystem::*fn)());
  void PlaySelf();
  void StopSelf();
  void ClearSelf();

  std::vector<Particle> particles;
  std::uint32_t rng = 0;
  float time = 0.0f;
  float emitAccumulator = 0.0f;
  float shareAccumulator = 0.0f;
  std::vector<int> burstsDone;  // cycles fired per burst in the current loop
  bool playing = false;
  bool emitting = false;
};

}  // namespace platform
