#include "platform/render/shader.h"

#include <array>
#include <deque>
#include <unordered_map>

namespace platform {
namespace {

// ---- GLSL, written in the common subset of "#version 330 core" and "#version 300 es" ----
// Attribute locations: 0 position, 1 normal, 2 uv, 3 uv2, 4 colour (the device binds them).

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Normal;
out vec3 v_WorldPos;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color;
  gl_Position = u_ViewProj * world;
}
)";

const char* kColorFragment = R"(
uniform vec4 _Color;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color; }
)";

const char* kTextureFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Color; }
)";

const char* kCutoutFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  if (c.a < _Cutoff) discard;
  o_Color = c;
}
)";

const char* kDiffuseFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Normal;
out vec4 o_Color;
void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  float d = max(dot(n, -u_LightDir), 0.0);
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  o_Color = vec4(c.rgb * (u_Ambient + u_LightColor * d), c.a);
}
)";

const char* kSequinVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec2 a_UV2;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
uniform vec4 _SecondTex_ST;
out vec2 v_MaskUV;
out vec2 v_PicUV;
out vec4 v_Color;
out vec3 v_Normal;
out vec3 v_WorldPos;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_MaskUV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_PicUV = a_UV2 * _SecondTex_ST.xy + _SecondTex_ST.zw;
  v_Color = a_Color;
  gl_Position = u_ViewProj * world;
}
)";

// The face of one sequin: the mask repeats once per cell and cuts the quad to its shape; the
// picture spans the board. The sheen treats the disc as a slightly domed mirror with fine
// concentric grooves: a broad glow and a sharp glint where the dome faces the half vector, and
// a streak through the centre from the grooves, all lit by a light that "_Rotation" turns, so
// tilting the device sweeps the shine over the board. The rim darkens like a bent metal edge.
const char* kSequinFragment = R"(
uniform sampler2D _MainTex;
uniform sampler2D _SecondTex;
uniform vec4 _Color;
uniform mat4 _Rotation;
uniform float _Cutoff;
uniform float _Gloss;
uniform float _Multiplier;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform float u_Ortho;
in vec2 v_MaskUV;
in vec2 v_PicUV;
in vec4 v_Color;
in vec3 v_Normal;
in vec3 v_WorldPos;
out vec4 o_Color;
void main() {
  vec2 dx = dFdx(v_MaskUV);
  vec2 dy = dFdy(v_MaskUV);
  vec2 cell = fract(v_MaskUV);
  // Gradients of the unwrapped coordinate keep the cell seams free of filtering artefacts.
  vec4 mask = textureGrad(_MainTex, cell, dx, dy);
  float alpha = mask.a * _Color.a * v_Color.a;
  if (alpha < _Cutoff) discard;
  vec3 base = texture(_SecondTex, v_PicUV).rgb * _Color.rgb * v_Color.rgb * mask.rgb * _Multiplier;

  vec3 N = normalize(v_Normal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = u_Ortho > 0.5 ? -u_CameraForward : normalize(u_CameraPos - v_WorldPos);

  // The cell's own axes in world space, from screen derivatives (valid for batched vertices).
  vec3 dpx = dFdx(v_WorldPos);
  vec3 dpy = dFdy(v_WorldPos);
  vec3 px = cross(dpy, N);
  vec3 py = cross(N, dpx);
  vec3 T = px * dx.x + py * dy.x;
  vec3 B = px * dx.y + py * dy.y;
  float handed = dot(cross(dpx, dpy), N) < 0.0 ? -1.0 : 1.0;
  float inv = handed * inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-30));
  T *= inv;
  B *= inv;

  vec2 p = cell * 2.0 - 1.0;
  float r = length(p);
  vec3 n = normalize(N + (T * p.x + B * p.y) * 0.4);
  vec3 L = normalize(mat3(_Rotation) * vec3(-0.33, 0.52, -0.79));
  vec3 H = normalize(L + V);
  float nh = max(dot(n, H), 0.0);
  float broad = pow(nh, 8.0);
  float glint = pow(nh, 120.0);
  // The grooves light a band through the centre across the half vector's in-plane direction;
  // it fades out when the light comes straight on and the dome's spot takes over.
  vec3 groove = T * (-p.y) + B * p.x;
  float gl = length(groove);
  float th = gl > 1e-4 ? dot(groove / gl, H) : 0.0;
  float inPlane = length(H - N * dot(N, H));
  float streak = pow(max(1.0 - th * th, 0.0), 24.0) * smoothstep(0.05, 0.3, r) *
                 smoothstep(0.05, 0.35, inPlane) * max(dot(N, H), 0.0);
  float specular = _Gloss * (0.22 * broad + 0.7 * glint + 0.25 * streak);

  float rim = smoothstep(0.6, 1.0, r);
  float lambert = 0.82 + 0.18 * dot(n, L);
  float luma = max(max(base.r, base.g), max(base.b, 0.2));
  vec3 tint = mix(vec3(1.0), base / luma, 0.5);  // metallic: the highlight keeps some colour
  vec3 c = base * lambert * (1.0 - 0.35 * rim) + tint * specular * (1.0 - 0.6 * rim);
  o_Color = vec4(min(c, vec3(1.0)), 1.0);
}
)";

const char* kCanvasVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCanvasFragment = R"(
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color; }
)";

std::array<Shader, 10> MakeShaders() {
  auto make = [](std::string_view name, int queue, BlendMode blend, CullMode cull, bool zWrite,
                 const char* vs, const char* fs) {
    Shader s;
    s.name = name;
    s.renderQueue = queue;
    s.blend = blend;
    s.cull = cull;
    s.zWrite = zWrite;
    s.vertexSource = vs;
    s.fragmentSource = fs;
    return s;
  };
  using Q = RenderQueue;
  std::array<Shader, 10> a = {
      make("Unlit/Texture", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, kMeshVertex, kTextureFragment),
      make("Unlit/Color", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, kMeshVertex, kColorFragment),
      make("Unlit/Transparent", Q::Transparent, BlendMode::Alpha, CullMode::Back, false, kMeshVertex, kTextureFragment),
      make("Unlit/Cutout", Q::AlphaTest, BlendMode::Opaque, CullMode::Back, true, kMeshVertex, kCutoutFragment),
      make("Lit/Diffuse", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, kMeshVertex, kDiffuseFragment),
      make("Sprites/Default", Q::Transparent, BlendMode::Alpha, CullMode::Off, false, kMeshVertex, kTextureFragment),
      make("Particles/Alpha", Q::Transparent, BlendMode::Alpha, CullMode::Off, false, kMeshVertex, kTextureFragment),
      make("Particles/Additive", Q::Transparent, BlendMode::Additive, CullMode::Off, false, kMeshVertex, kTextureFragment),
      make("Sequin", Q::AlphaTest, BlendMode::Opaque, CullMode::Back, true, kSequinVertex, kSequinFragment),
      make("Hidden/Canvas", Q::Overlay, BlendMode::Alpha, CullMode::Off, false, kCanvasVertex, kCanvasFragment),
  };
  for (std::size_t i = 0; i < a.size(); ++i) a[i].id = static_cast<int>(i);
  return a;
}

const std::array<Shader, 10>& Shaders() {
  static const std::array<Shader, 10> shaders = MakeShaders();
  return shaders;
}

struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;  // stable references
};

PropertyTable& Properties() {
  static PropertyTable t;
  return t;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : Shaders())
    if (s.name == name) return &s;
  return nullptr;
}

const Shader& Shader::Default() { return Shaders()[0]; }
int Shader::Count() { return static_cast<int>(Shaders().size()); }
const Shader& Shader::ById(int id) {
  return (id >= 0 && id < Count()) ? Shaders()[static_cast<std::size_t>(id)] : Default();
}

int Shader::PropertyToID(std::string_view name) {
  PropertyTable& t = Properties();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string empty;
  PropertyTable& t = Properties();
  return (id >= 0 && id < static_cast<int>(t.names.size())) ? t.names[static_cast<std::size_t>(id)]
                                                           : empty;
}

}  // namespace platform
