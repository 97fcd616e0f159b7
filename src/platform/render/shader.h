#pragma once
// The built-in shaders by name, with the render state each one implies (queue, blending,
// culling, depth writes). Their GLSL is in assets/Shaders/, read like any other resource and
// compiled by the GPU device on first use; this side knows nothing of GL, so materials can be
// made and sorted without a context.
//
//  "Unlit/Color"        _Color x vertex colour
//  "Unlit/Texture"      _MainTex x _Color x vertex colour
//  "Unlit/Transparent"  the same, alpha blended, no depth writes
//  "Unlit/Cutout"       the same, pixels below _Cutoff (0.5) discarded
//  "Lit/Diffuse"        _MainTex x _Color under one directional light and ambient
//  "Sprites/Default"    vertex colour x _MainTex x _Color, alpha blended, two-sided
//  "Particles/Alpha"    as sprites; "Particles/Additive" adds light
//  "Sequin"             the board's faces: "_MainTex" shape mask repeated by its scale,
//                       "_SecondTex" picture with its own offset and scale (from uv2 when the
//                       mesh has one), "_Color" tint, "_Rotation" turning the sheen; cut out
//  "Sequin/Instanced"   the same faces drawn many at once by an InstancedRenderer: the model
//                       matrix and the picture cell come per instance; smooth mask edges
//                       blended, the neighbours' shadows lit into the face
//  "Hidden/Canvas"      the interface's screen-pixel lists
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode : std::uint8_t { Back, Front, Off };

// Render queues: lower draws first; above kTransparentQueueStart items sort back to front.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int AlphaTest = 2450;
  static constexpr int Transparent = 3000;
  static constexpr int Overlay = 4000;
  static constexpr int kTransparentQueueStart = 2500;
};

class Shader {
 public:
  // Null for an unknown name (callers log with their context).
  static const Shader* Find(std::string_view name);
  static const Shader& Default();  // "Unlit/Texture"
  static int Count();
  static const Shader& ById(int id);

  // Interned material property ids: every name maps to one small int for the process.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  std::string_view name;
  int id = 0;
  int renderQueue = RenderQueue::Geometry;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  // The shader an instanced renderer draws this one's materials with (-1: none, it cannot).
  int instancedVariant = -1;
  // Resource paths of the GLSL bodies (without the #version line) under the assets folder.
  const char* vertexFile = nullptr;
  const char* fragmentFile = nullptr;
  std::string VertexSource() const { return LoadStage(vertexFile); }
  std::string FragmentSource() const { return LoadStage(fragmentFile); }

 private:
  // The file's text; empty, with an error line, when it is missing.
  std::string LoadStage(const char* path) const;
};

}  // namespace platform
