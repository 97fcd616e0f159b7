/*
 * Turns draw lists and canvas lists into GL calls. BeginFrame binds the target and resets the
 * cached state; Clear, Draw and DrawCanvas issue the work; EndFrame unbinds and checks for errors.
 * For each ordinary batch Draw picks a program, applies view, material and render state, then
 * draws from the mesh's buffers or the shared dynamic ones. Programs compile on first use and
 * meshes upload when their version moves. The bound program, textures and state are mirrored in
 * members to skip repeated GL calls, so code that changes them directly must update or reset the
 * mirror.
 */
#include "platform/render/gpu_device.h"

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/gpu_instanced.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

// The values index both kBuiltinNames and a program's builtinLocation, so the order must match the
// names below and kBuiltinCount must stay last.
enum Builtin { kModel, kViewProj, kNormalMatrix, kCameraPos, kCameraForward, kOrtho, kLightDir,
               kLightColor, kAmbient, kScreenSize, kBuiltinCount };
constexpr const char* kBuiltinNames[kBuiltinCount] = {
    "u_Model", "u_ViewProj", "u_NormalMatrix", "u_CameraPos", "u_CameraForward",
    "u_Ortho", "u_LightDir", "u_LightColor", "u_Ambient", "u_ScreenSize"};

// The dynamic, canvas and mesh vertex layouts all use these attribute slots, which lets one shader
// read from any layout that fills the slots it needs.
constexpr GLuint kPosition = 0, kNormal = 1, kUV = 2, kUV2 = 3, kColor = 4;
constexpr int kMaxUnits = 8;
// Uploads and parameter changes bind on this unit, so they never disturb the bindings draws use.
constexpr int kUploadUnit = 15;

// The value ApplyMaterial sends for a float uniform when the material has no float property of
// that name.
float DefaultFloat(std::string_view name) {
  if (name == "_Cutoff") return 0.5f;
  if (name == "_Gloss" || name == "_Multiplier") return 1.0f;
  return 0.0f;
}

// With a buffer bound, GL reads its pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Normal matrix (inverse transpose of the upper 3x3) from the cofactors, scaled to unit
// determinant magnitude; the shader normalises anyway.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
  // The cross products need no division, so a matrix flattened to zero determinant still gives
  // finite numbers. Scaling x by 2 gives columns (1,0,0), (0,2,0), (0,0,2): twice the true inverse
  // transpose, but the same directions.
  Vector3 c0 = m.GetColumn(0).ToVector3(), c1 = m.GetColumn(1).ToVector3(), c2 = m.GetColumn(2).ToVector3();
  float det = Vector3::Dot(Vector3::Cross(c0, c1), c2);
  // Cofactors are the inverse transpose times the determinant, so a negative determinant would
  // flip the normals. Mirroring x gives (-1,0,0) and (0,1,0) with the sign applied; without it the
  // y normal would point down.
  float s = det < 0.0f ? -1.0f : 1.0f;
  Vector3 n0 = Vector3::Cross(c1, c2) * s, n1 = Vector3::Cross(c2, c0) * s, n2 = Vector3::Cross(c0, c1) * s;
  // Columns of the inverse transpose are the cofactor columns.
  const Vector3 cols[3] = {n0, n1, n2};
  for (int c = 0; c < 3; ++c) {
    out[c * 3 + 0] = cols[c].x;
    out[c * 3 + 1] = cols[c].y;
    out[c * 3 + 2] = cols[c].z;
  }
}

// Returns 0 when there is no source or the stage does not compile; otherwise the caller owns the
// shader object and must delete it.
unsigned CompileStage(GLenum stage, const std::string& source, const Shader& s) {
  if (source.empty()) return 0;  // the loader said why
  const char* body = source.c_str();
  // GLSL wants #version ahead of everything else, so the header goes in as the first of two
  // strings. ES fragment shaders have no default float precision and need it declared.
  const char* header = gl::IsES() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  : "#version 330 core\n";
  const char* sources[2] = {header, body};
  GLuint sh = glCreateShader(stage);
  glShaderSource(sh, 2, sources, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(sh, sizeof info, nullptr, info);
    Log::Error("Shader '" + std::string(s.name) + "' " +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + info);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

// The software rasteriser allocates a megabyte or more for each frame (transformed vertices,
// binned commands) and frees it again at the end. With glibc's default, self-tuning limits
// that memory goes back to the system every frame and comes back as fresh pages, so each frame
// pays for some hundreds of page faults. Fixed limits keep it in the heap for reuse.
void KeepFrameMemory() {
#if defined(__GLIBC__)
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

}  // namespace

// Needs a current context. The generation stored here is what later tells this device's GL names
// from those of another context.
GpuDevice::GpuDevice() : generation(gl::Generation()) {
  KeepFrameMemory();
  textures = std::make_unique<TextureCache>();
  programs.resize(static_cast<std::size_t>(Shader::Count()));

  GLuint ids[3] = {};
  glGenVertexArrays(1, &ids[0]);
  glGenBuffers(2, &ids[1]);
  dynVao = ids[0], dynVbo = ids[1], dynIbo = ids[2];
  // The VAO must be bound first: it records the element buffer binding, and each attribute pointer
  // captures the array buffer bound at that moment. Draw can then restore the whole layout by
  // binding dynVao alone.
  glBindVertexArray(dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
  const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, normal)));
  glEnableVertexAttribArray(kUV);
  glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(kUV2);
  glVertexAttribPointer(kUV2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv2)));
  glEnableVertexAttribArray(kColor);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(DynamicVertex, color)));

  glGenVertexArrays(1, &ids[0]);
  glGenBuffers(2, &ids[1]);
  canvasVao = ids[0], canvasVbo = ids[1], canvasIbo = ids[2];
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo);
  const auto canvasStride = static_cast<GLsizei>(sizeof(CanvasVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, canvasStride, Offset(offsetof(CanvasVertex, x)));
  glEnableVertexAttribArray(kUV);
  glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, canvasStride, Offset(offsetof(CanvasVertex, u)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, canvasStride, Offset(offsetof(CanvasVertex, color)));
  glBindVertexArray(0);

  // Meshes without normals or colours read these constants (disabled arrays).
  glVertexAttrib3f(kNormal, 0.0f, 0.0f, -1.0f);
  // Constant attribute values belong to the context, not to a VAO, so setting them once serves the
  // layouts that leave the slot disabled.
  glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
}

GpuDevice::~GpuDevice() {
  // Once the context has ended its names went with it, and the same numbers may now name objects
  // of a newer context.
  if (!gl::HasContext() || gl::Generation() != generation) return;
  for (Program& p : programs)
    if (p.id) glDeleteProgram(p.id);
  for (GpuMesh& g : meshes) {
    if (!g.used) continue;
    glDeleteVertexArrays(1, &g.vao);
    GLuint b[2] = {g.vbo, g.ibo};
    glDeleteBuffers(2, b);
  }
  GLuint vaos[2] = {dynVao, canvasVao};
  glDeleteVertexArrays(2, vaos);
  GLuint bufs[4] = {dynVbo, dynIbo, canvasVbo, canvasIbo};
  glDeleteBuffers(4, bufs);
}

bool GpuDevice::CompileAll() {
  bool all = true;
  // The call stands left of the &&, so one broken shader does not stop the remaining ones from
  // being compiled and logged.
  for (int i = 0; i < Shader::Count(); ++i) all = UseProgram(Shader::ById(i)) != nullptr && all;
  return all;
}

// Fills p only when both stages compile and link. It then sorts the active uniforms into
// built-ins, kept by location, and material properties, kept in p.uniforms for ApplyMaterial.
bool GpuDevice::Compile(const Shader& s, Program& p) {
  unsigned vs = CompileStage(GL_VERTEX_SHADER, s.VertexSource(), s);
  unsigned fs = vs ? CompileStage(GL_FRAGMENT_SHADER, s.FragmentSource(), s) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // The linked program keeps its attached shaders alive; this only marks them to go when the
  // program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(prog, sizeof info, nullptr, info);
    Log::Error("Shader '" + std::string(s.name) + "' does not link: " + info);
    glDeleteProgram(prog);
    return false;
  }
  p.id = prog;
  for (int& b : p.builtinLocation) b = -1;
  glUseProgram(prog);
  // glUseProgram was called directly here, so the mirror has to follow or UseProgram would skip or
  // repeat a bind wrongly.
  currentProgram = prog;
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    Uniform u;
    u.location = glGetUniformLocation(prog, name);
    u.type = type;
    std::string_view n(name);
    bool builtin = false;
    for (int b = 0; b < kBuiltinCount; ++b) {
      if (n == kBuiltinNames[b]) {
        p.builtinLocation[b] = u.location;
        builtin = true;
      }
    }
    // Built-ins stay out of the list ApplyMaterial walks. A location of -1 marks a uniform that
    // cannot be set by itself, such as a member of a uniform block.
    if (builtin || u.location < 0) continue;
    if (type == GL_SAMPLER_2D) {
      if (nextUnit >= kMaxUnits) {
        Log::Error("Shader '" + std::string(s.name) + "' uses too many textures");
        continue;
      }
      u.unit = nextUnit++;
      // Sampler units are given out in the order found and stay fixed for the program's life, so
      // drawing only has to bind textures to them. The program must be current for this call.
      glUniform1i(u.location, u.unit);
      u.property = Shader::PropertyToID(n);
    } else if (n.size() > 3 && n.substr(n.size() - 3) == "_ST") {
      // A scale and offset is stored with its texture: "_MainTex_ST" loses its last three
      // characters and is looked up under "_MainTex".
      u.st = true;
      u.property = Shader::PropertyToID(n.substr(0, n.size() - 3));
    } else {
      u.property = Shader::PropertyToID(n);
      u.defaultFloat = DefaultFloat(n);
      u.defaultWhite = n.find("Color") != std::string_view::npos;
    }
    p.uniforms.push_back(u);
  }
  return true;
}

// Leaves the program current, or returns null when it did not build. The attempt is remembered
// either way, so a broken shader is logged once and its batches are skipped from then on.
GpuDevice::Program* GpuDevice::UseProgram(const Shader& s) {
  Program& p = programs[static_cast<std::size_t>(s.id)];
  if (!p.tried) {
    p.tried = true;
    p.ok = Compile(s, p);
  }
  if (!p.ok) return nullptr;
  if (currentProgram != p.id) {
    glUseProgram(p.id);
    currentProgram = p.id;
  }
  return &p;
}

void GpuDevice::BeginFrame(std::uint32_t framebuffer, int width, int height, std::uint64_t frame,
                           const Rect* cut) {
  targetWidth = width;
  targetHeight = height;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  limited = cut != nullptr;
  if (cut) {
    // Rounds outwards to whole pixels, then clamps to the target: a cut from x 10.4 to 20.2
    // becomes 10 to 21. ClearScissor below reads these limits, so they must be set before it runs.
    limit[0] = std::clamp(static_cast<int>(std::floor(cut->XMin())), 0, width);
    limit[1] = std::clamp(static_cast<int>(std::floor(cut->YMin())), 0, height);
    limit[2] = std::clamp(static_cast<int>(std::ceil(cut->XMax())), 0, width);
    limit[3] = std::clamp(static_cast<int>(std::ceil(cut->YMax())), 0, height);
  }
  ClearScissor();
  glDepthFunc(GL_LEQUAL);
  // No real state is -1, so the first ApplyState of the frame issues every one of its GL calls.
  blendState = cullState = frontState = zWriteState = zTestState = -1;
  // Someone else may have used the context since the last frame: forget what we think is bound.
  for (unsigned& t : boundTextures) t = ~0u;
  activeUnit = -1;
  currentProgram = 0;
  glUseProgram(0);
  textures->SetFrame(frame);
  if (frame % 120 == 0) textures->Sweep(frame);
  FreeReleasedMeshes();
  stats.Reset();
}

// Takes corners, not a size, and intersects them with the frame's cut. With the cut at x 10 to 21,
// a request for 15 to 40 gives x 15 and width 6. A disjoint request gives width 0, which draws
// nothing; GL rejects negative sizes.
void GpuDevice::SetScissor(int x0, int y0, int x1, int y1) {
  if (limited) {
    x0 = std::max(x0, limit[0]);
    y0 = std::max(y0, limit[1]);
    x1 = std::min(x1, limit[2]);
    y1 = std::min(y1, limit[3]);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Goes back to the frame's own cut when there is one, so drawing after a clipped command still
// stays inside it.
void GpuDevice::ClearScissor() {
  if (limited) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(limit[0], limit[1], limit[2] - limit[0], limit[3] - limit[1]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GpuDevice::EndFrame() {
  glBindVertexArray(0);
  limited = false;
  glDisable(GL_SCISSOR_TEST);
  // One check per frame: cheap, and a GL error is always a bug worth a line (a few at most).
  GLenum err = glGetError();
  if (err != GL_NO_ERROR && reportedErrors < 10) {
    ++reportedErrors;
    Log::Error("GL error " + std::to_string(err) + " during the frame");
    // Drains the remaining error flags so the next frame does not report them as its own. The
    // bound ends the loop even if GL keeps returning errors.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
  }
}

void GpuDevice::Clear(const Rect& r, bool color, const Color& c, bool depth) {
  if (!color && !depth) return;
  // glClear ignores the viewport but obeys the scissor, so the scissor is what confines the clear
  // to this rectangle.
  SetScissor(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x) + static_cast<int>(r.width),
             static_cast<int>(r.y) + static_cast<int>(r.height));
  GLbitfield bits = 0;
  if (color) {
    glClearColor(c.r, c.g, c.b, c.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear leaves depth alone while depth writes are masked off, and the last batch may have
    // left them off. The mirror is updated with it so ApplyState does not trust an old value.
    glDepthMask(GL_TRUE);
    zWriteState = 1;
    bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  ClearScissor();
}

// Compares each setting with its mirror and calls GL only on a difference. Any other code that
// touches these states must also update the matching member.
void GpuDevice::ApplyState(BlendMode blend, CullMode cull, bool zWrite, bool zTest, bool mirrored) {
  int b = static_cast<int>(blend);
  if (b != blendState) {
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Straight alpha; destination alpha accumulates coverage so captures stay opaque.
      switch (blend) {
        case BlendMode::Alpha:
          // Alpha uses factor one for the source: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
          // and over an opaque 1 it stays 1.
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        case BlendMode::Additive:
          // Additive drawing adds light without coverage, so the destination alpha is kept as it
          // is.
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
          break;
        case BlendMode::Premultiplied:
          glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        case BlendMode::Opaque:
          break;
      }
    }
    blendState = b;
  }
  int c = static_cast<int>(cull);
  if (c != cullState) {
    if (cull == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    cullState = c;
  }
  // Faces wind clockwise as their viewer sees them (left-handed world); a mirrored model
  // matrix turns that round.
  int f = mirrored ? 1 : 0;
  if (f != frontState) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    frontState = f;
  }
  int zw = zWrite ? 1 : 0;
  if (zw != zWriteState) {
    glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    zWriteState = zw;
  }
  int zt = zTest ? 1 : 0;
  if (zt != zTestState) {
    if (zTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    zTestState = zt;
  }
}

// An out-of-range unit is ignored, which covers the -1 DrawCanvas passes when its shader has no
// sampler.
void GpuDevice::BindTexture(int unit, unsigned name) {
  if (unit < 0 || unit >= kMaxUnits) return;
  if (boundTextures[unit] == name) return;
  if (activeUnit != unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit = unit;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  boundTextures[unit] = name;
}

// The cache may bind the texture to upload it, so the active unit moves away from the drawing
// units first. Call this before BindTexture, which switches back to the unit it needs.
unsigned GpuDevice::ResolveTexture(const Texture2D* t, const std::shared_ptr<Texture2D>* owner) {
  if (activeUnit != kUploadUnit) {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    activeUnit = kUploadUnit;
  }
  return owner ? textures->Get(*owner) : textures->Get(t);
}

void GpuDevice::ApplyView(Program& p, const DrawList& list, const SceneLighting& l) {
  // Uniform values live in the program object, so each program needs the view once per Draw. The
  // token marks programs that already have it; the program must be current, as glUniform writes to
  // the current one.
  if (p.viewToken == viewToken) return;
  p.viewToken = viewToken;
  const CameraView& v = list.view;
  const int* loc = p.builtinLocation;
  if (loc[kViewProj] >= 0) glUniformMatrix4fv(loc[kViewProj], 1, GL_FALSE, v.viewProjection.Data());
  if (loc[kCameraPos] >= 0) glUniform3f(loc[kCameraPos], v.position.x, v.position.y, v.position.z);
  if (loc[kCameraForward] >= 0) glUniform3f(loc[kCameraForward], v.forward.x, v.forward.y, v.forward.z);
  if (loc[kOrtho] >= 0) glUniform1f(loc[kOrtho], v.orthographic ? 1.0f : 0.0f);
  Vector3 d = l.direction.Normalized();
  if (loc[kLightDir] >= 0) glUniform3f(loc[kLightDir], d.x, d.y, d.z);
  if (loc[kLightColor] >= 0) glUniform3f(loc[kLightColor], l.color.r, l.color.g, l.color.b);
  if (loc[kAmbient] >= 0) glUniform3f(loc[kAmbient], l.ambient.r, l.ambient.g, l.ambient.b);
}

void GpuDevice::ApplyMaterial(Program& p, const Material& m, const Texture2D* override) {
  static const int mainTexId = Shader::PropertyToID("_MainTex");
  // When material, version and override match the last ones sent to this program, its plain
  // uniforms still hold the right values and only the textures need binding.
  bool same = p.lastMaterial == m.Id() && p.lastVersion == m.Version() && p.lastOverride == override;
  for (const Uniform& u : p.uniforms) {
    const Material::Property* prop = m.Find(u.property);
    if (u.unit >= 0) {
      // Units are shared between programs: bind every time (BindTexture skips repeats).
      unsigned name;
      // The batch's texture wins for "_MainTex", then the material's own, then plain white, which
      // leaves a colour multiplied by it unchanged.
      if (override && u.property == mainTexId)
        name = ResolveTexture(override, nullptr);
      else if (prop && prop->texture)
        name = ResolveTexture(prop->texture.get(), &prop->texture);
      else
        name = textures->White();
      BindTexture(u.unit, name);
      continue;
    }
    if (same) continue;
    if (u.st) {
      // A scale of one and an offset of zero stand in when the material has no such texture
      // property.
      Vector4 st = prop && prop->type == Material::PropertyType::Texture ? prop->st : Vector4(1, 1, 0, 0);
      glUniform4f(u.location, st.x, st.y, st.z, st.w);
      continue;
    }
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, prop && prop->type == Material::PropertyType::Float ? prop->value.x : u.defaultFloat);
        break;
      case GL_FLOAT_VEC4: {
        bool vec = prop && (prop->type == Material::PropertyType::Color || prop->type == Material::PropertyType::Vector);
        // A property of another type is treated as missing: names containing "Color" then fall
        // back to white, other vectors to the default Vector4.
        Vector4 v = vec ? prop->value : (u.defaultWhite ? Vector4(1, 1, 1, 1) : Vector4());
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_FLOAT_VEC3: {
        Vector4 v = prop ? prop->value : Vector4();
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
      }
      case GL_FLOAT_MAT4: {
        Matrix4x4 mat = prop && prop->type == Material::PropertyType::Matrix ? prop->matrix : Matrix4x4::Identity();
        glUniformMatrix4fv(u.location, 1, GL_FALSE, mat.Data());
        break;
      }
      default:
        break;
    }
  }
  p.lastMaterial = m.Id();
  p.lastVersion = m.Version();
  p.lastOverride = override;
}

// Deletes the GL objects of meshes released since the last call and makes their slots available to
// EnsureMesh. It runs from BeginFrame, when the context is current.
void GpuDevice::FreeReleasedMeshes() {
  for (auto [slot, gen] : Mesh::TakeReleasedSlots()) {
    // A slot number only means something to the generation that gave it out; one from an older
    // context could point at a live mesh here.
    if (gen != generation || slot >= meshes.size() || !meshes[slot].used) continue;
    GpuMesh& g = meshes[slot];
    glDeleteVertexArrays(1, &g.vao);
    GLuint b[2] = {g.vbo, g.ibo};
    glDeleteBuffers(2, b);
    g = GpuMesh();
    freeMeshSlots.push_back(slot);
  }
}

GpuDevice::GpuMesh* GpuDevice::EnsureMesh(const Mesh& mesh) {
  GpuMesh* g = nullptr;
  // The mesh remembers its slot, but slots are reused and devices replaced. Generation and id must
  // both match before the entry is taken as this mesh's own.
  if (mesh.gpuGeneration == generation && mesh.gpuSlot < meshes.size() &&
      meshes[mesh.gpuSlot].used && meshes[mesh.gpuSlot].meshId == mesh.Id()) {
    g = &meshes[mesh.gpuSlot];
  } else {
    std::uint32_t slot;
    if (!freeMeshSlots.empty()) {
      slot = freeMeshSlots.back();
      freeMeshSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(meshes.size());
      meshes.emplace_back();
    }
    g = &meshes[slot];
    g->used = true;
    g->meshId = mesh.Id();
    GLuint ids[3] = {};
    glGenVertexArrays(1, &ids[0]);
    glGenBuffers(2, &ids[1]);
    g->vao = ids[0], g->vbo = ids[1], g->ibo = ids[2];
    mesh.gpuSlot = slot;
    mesh.gpuGeneration = generation;
  }
  // Covers both a new slot and a mesh edited since its last upload; an unchanged mesh costs only
  // this comparison.
  if (g->version != mesh.Version()) UploadMesh(mesh, *g);
  return g;
}

void GpuDevice::UploadMesh(const Mesh& mesh, GpuMesh& g) {
  bool hasN = mesh.HasNormals(), hasUV = mesh.HasUV(), hasUV2 = mesh.HasUV2(), hasC = mesh.HasColors();
  // Only the attributes a mesh has take up space. With normals and one UV set the stride is 12 +
  // 12 + 8 = 32, normals start at 12 and UVs at 24. The offset of an absent attribute is worked
  // out but never used.
  std::size_t stride = 12 + (hasN ? 12 : 0) + (hasUV ? 8 : 0) + (hasUV2 ? 8 : 0) + (hasC ? 4 : 0);
  std::size_t offN = 12, offUV = offN + (hasN ? 12 : 0), offUV2 = offUV + (hasUV ? 8 : 0),
              offC = offUV2 + (hasUV2 ? 8 : 0);
  std::size_t n = mesh.Vertices().size();
  scratch.resize(stride * n);
  std::uint8_t* dst = scratch.data();
  for (std::size_t i = 0; i < n; ++i, dst += stride) {
    std::memcpy(dst, &mesh.Vertices()[i], 12);
    if (hasN) std::memcpy(dst + offN, &mesh.Normals()[i], 12);
    if (hasUV) std::memcpy(dst + offUV, &mesh.UV()[i], 8);
    if (hasUV2) std::memcpy(dst + offUV2, &mesh.UV2()[i], 8);
    if (hasC) std::memcpy(dst + offC, &mesh.Colors()[i], 4);
  }
  // Bound before the buffers so that the attribute pointers and the element buffer are recorded in
  // this mesh's VAO.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size()), scratch.data(), GL_STATIC_DRAW);
  auto s = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, s, Offset(0));
  auto attrib = [&](GLuint loc, bool on, GLint size, GLenum type, GLboolean norm, std::size_t off) {
    if (on) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, size, type, norm, s, Offset(off));
    } else {
      // The slot may still be enabled from an earlier version of the mesh; once disabled, it reads
      // the constant value instead.
      glDisableVertexAttribArray(loc);
    }
  };
  attrib(kNormal, hasN, 3, GL_FLOAT, GL_FALSE, offN);
  attrib(kUV, hasUV, 2, GL_FLOAT, GL_FALSE, offUV);
  // Without a second set the first one feeds both slots.
  if (hasUV2)
    attrib(kUV2, true, 2, GL_FLOAT, GL_FALSE, offUV2);
  else
    attrib(kUV2, hasUV, 2, GL_FLOAT, GL_FALSE, offUV);
  attrib(kColor, hasC, 4, GL_UNSIGNED_BYTE, GL_TRUE, offC);

  std::vector<std::uint32_t> indices;
  g.subMeshes.clear();
  for (int sm = 0; sm < mesh.SubMeshCount(); ++sm) {
    const auto& tris = mesh.Triangles(sm);
    // The sub-meshes share one index buffer as (first, count) ranges: sizes 36 and 12 become (0,
    // 36) and (36, 12).
    g.subMeshes.emplace_back(static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(tris.size()));
    for (int i : tris) indices.push_back(static_cast<std::uint32_t>(i));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  g.version = mesh.Version();
  ++stats.meshUploads;
}

void GpuDevice::Draw(const DrawList& list, const SceneLighting& lighting) {
  if (list.batches.empty()) return;
  // A new token makes every program take the view and lighting again, even if the same list is
  // drawn twice.
  ++viewToken;
  const Rect& r = list.view.pixelRect;
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
  const GeometrySink& geo = list.geometry;
  bool dynamicUploaded = false;
  for (const DrawBatch& b : list.batches) {
    if (!b.material || b.indexCount == 0) continue;
    if (b.instanced) {
      DrawInstanced(b, list, lighting);
      continue;
    }
    const Material& m = *b.material;
    Program* p = UseProgram(m.GetShader());
    if (!p) continue;
    ApplyView(*p, list, lighting);
    ApplyMaterial(*p, m, b.texture);
    ApplyState(m.blend, m.cull, m.zWrite, true, b.mirrored);
    const int* loc = p->builtinLocation;
    if (b.mesh) {
      GpuMesh* g = EnsureMesh(*b.mesh);
      // A sub-mesh the uploaded mesh does not have is skipped; a negative index becomes a huge
      // unsigned one and is caught too.
      if (static_cast<std::size_t>(b.subMesh) >= g->subMeshes.size()) continue;
      if (loc[kModel] >= 0) glUniformMatrix4fv(loc[kModel], 1, GL_FALSE, b.model.Data());
      if (loc[kNormalMatrix] >= 0) {
        float nm[9];
        NormalMatrix(b.model, nm);
        glUniformMatrix3fv(loc[kNormalMatrix], 1, GL_FALSE, nm);
      }
      // The model uniform stays in the program, so a later shared-geometry batch using it has to
      // set the identity again.
      p->modelIsIdentity = false;
      glBindVertexArray(g->vao);
      auto [first, count] = g->subMeshes[static_cast<std::size_t>(b.subMesh)];
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, Offset(first * 4u));
      ++stats.drawCalls;
      stats.triangles += count / 3;
    } else {
      // The shared geometry is uploaded once per Draw, at the first batch that needs it; a list of
      // large meshes alone uploads nothing. The VAO is bound first because the index upload goes
      // to the element buffer it holds.
      if (!dynamicUploaded) {
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.VertexCount() * sizeof(DynamicVertex)),
                     geo.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.IndexCount() * 4u), geo.indices.data(),
                     GL_STREAM_DRAW);
        dynamicUploaded = true;
      }
      // These vertices are already in world space, so any matrix left by a mesh draw would move
      // them twice. The flag saves sending the identity for each batch in a run.
      if (!p->modelIsIdentity) {
        static const Matrix4x4 identity;
        static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (loc[kModel] >= 0) glUniformMatrix4fv(loc[kModel], 1, GL_FALSE, identity.Data());
        if (loc[kNormalMatrix] >= 0) glUniformMatrix3fv(loc[kNormalMatrix], 1, GL_FALSE, identity3);
        p->modelIsIdentity = true;
      }
      // Needed even after the upload, since a mesh batch in between binds its own VAO.
      glBindVertexArray(dynVao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     Offset(std::size_t(b.firstIndex) * 4u));
      ++stats.drawCalls;
      stats.triangles += b.indexCount / 3;
    }
  }
  glBindVertexArray(0);
}

// Draws the commands in list order with depth off, so later ones cover earlier ones.
void GpuDevice::DrawCanvas(const CanvasDrawList& list) {
  if (list.Empty()) return;
  Program* p = UseProgram(*Shader::Find("Hidden/Canvas"));
  if (!p) return;
  // Draw leaves the viewport at a camera's rectangle, while a canvas covers the whole target.
  glViewport(0, 0, targetWidth, targetHeight);
  if (p->builtinLocation[kScreenSize] >= 0)
    glUniform2f(p->builtinLocation[kScreenSize], float(targetWidth), float(targetHeight));
  p->lastMaterial = 0;  // canvas draws bypass materials
  int texUnit = -1;
  for (const Uniform& u : p->uniforms)
    if (u.unit >= 0) texUnit = u.unit;

  // The vertex layout lives in the canvas VAO, set up once.
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  const auto& verts = list.Vertices();
  const auto& idx = list.Indices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(CanvasVertex)), verts.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STREAM_DRAW);

  bool scissor = false;
  for (const CanvasCommand& c : list.Commands()) {
    if (c.indexCount == 0) continue;
    if (c.clipped) {
      if (c.clip.width <= 0 || c.clip.height <= 0) continue;  // clipped away entirely
      scissor = true;
      // Round outwards to whole pixels so an edge-aligned widget is not shaved.
      auto x0 = static_cast<int>(std::floor(c.clip.XMin())), y0 = static_cast<int>(std::floor(c.clip.YMin()));
      auto x1 = static_cast<int>(std::ceil(c.clip.XMax())), y1 = static_cast<int>(std::ceil(c.clip.YMax()));
      SetScissor(x0, y0, x1, y1);
    } else if (scissor) {
      // An unclipped command after a clipped one must not inherit its rectangle.
      ClearScissor();
      scissor = false;
    }
    ApplyState(c.blend == CanvasBlend::Additive ? BlendMode::Additive : BlendMode::Alpha, CullMode::Off,
               false, false, false);
    BindTexture(texUnit, ResolveTexture(c.texture, nullptr));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   Offset(std::size_t(c.firstIndex) * 4u));
    ++stats.drawCalls;
    stats.triangles += c.indexCount / 3;
  }
  // Draw does not set the scissor itself, so the last clip would otherwise cut whatever is drawn
  // next.
  if (scissor) ClearScissor();
  glBindVertexArray(0);
}

}  // namespace platform
