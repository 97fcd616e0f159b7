#pragma once
// The GL half of drawing: compiles the built-in shaders on first use, keeps one vertex/index
// buffer pair per mesh (refilled when the mesh's version moves), uploads each frame's shared
// dynamic geometry in one go, and submits draw lists and canvas lists with as few state
// changes as it can (state, uniforms and texture bindings are tracked). Needs the display's
// context current; everything it owns belongs to that context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"
#include "platform/render/draw_list.h"
#include "platform/render/shader.h"
#include "platform/render/texture_cache.h"

namespace platform {

class CanvasDrawList;
class InstancedGpu;
class Material;
class Mesh;

// Scene lighting for the lit shaders.
struct SceneLighting {
  Vector3 direction{0.35f, -0.75f, 0.55f};  // where the light travels
  Color color{0.85f, 0.85f, 0.85f, 1.0f};
  Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
};

struct GpuStats {
  std::uint32_t drawCalls = 0;
  std::uint32_t triangles = 0;
  std::uint32_t meshUploads = 0;
  void Reset() { *this = GpuStats(); }
};

class GpuDevice {
 public:
  GpuDevice();
  ~GpuDevice();
  GpuDevice(const GpuDevice&) = delete;
  GpuDevice& operator=(const GpuDevice&) = delete;

  // Binds the target and resets the tracked state; frees GPU copies of destroyed meshes.
  // With a `limit` (pixels) nothing outside it is touched this frame: clears, draws and the
  // interface's clips are all cut to it, and the rest of the target keeps the last frame.
  void BeginFrame(std::uint32_t framebuffer, int width, int height, std::uint64_t frame,
                  const Rect* limit = nullptr);
  // Clears the pixel rectangle (colour and depth, or depth only).
  void Clear(const Rect& pixels, bool color, const Color& c, bool depth);
  void Draw(const DrawList& list, const SceneLighting& lighting);
  void DrawCanvas(const CanvasDrawList& list);
  void EndFrame();

  TextureCache& Textures() { return *textures; }
  const GpuStats& Stats() const { return stats; }
  // False when a built-in shader does not compile here (the log says why).
  bool CompileAll();

 private:
  struct Uniform {
    int location = -1;
    unsigned type = 0;
    int property = -1;  // material property id, or -1 for a built-in
    int builtin = -1;
    int unit = -1;      // sampler texture unit
    bool st = false;    // the scale/offset vector of `property`
    float defaultFloat = 0.0f;
    bool defaultWhite = false;
  };
  struct Program {
    unsigned id = 0;
    bool tried = false;
    bool ok = false;
    std::vector<Uniform> uniforms;
    int builtinLocation[12];
    std::uint32_t lastMaterial = 0;
    std::uint64_t lastVersion = 0;
    const Texture2D* lastOverride = nullptr;
    std::uint64_t viewToken = 0;
    bool modelIsIdentity = false;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t meshId = 0, version = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes;  // first index, count
    bool used = false;
  };

  Program* UseProgram(const Shader& shader);
  bool Compile(const Shader& shader, Program& p);
  void ApplyView(Program& p, const DrawList& list, const SceneLighting& lighting);
  void ApplyMaterial(Program& p, const Material& m, const Texture2D* override);
  void ApplyState(BlendMode blend, CullMode cull, bool zWrite, bool zTest, bool mirrored);
  void BindTexture(int unit, unsigned name);
  // Scissors to the rectangle (cut to the frame's limit), or to the limit alone.
  void SetScissor(int x0, int y0, int x1, int y1);
  void ClearScissor();
  // The GL name for a texture, uploading it first when needed.
  unsigned ResolveTexture(const Texture2D* t, const std::shared_ptr<Texture2D>* owner);
  GpuMesh* EnsureMesh(const Mesh& mesh);
  void UploadMesh(const Mesh& mesh, GpuMesh& g);
  void FreeReleasedMeshes();
  // Draws one slot of an instanced renderer (gpu_device_instanced.cpp).
  void DrawInstanced(const DrawBatch& b, const DrawList& list, const SceneLighting& lighting);

  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<InstancedGpu> instanced;
  std::vector<Program> programs;
  std::vector<GpuMesh> meshes;
  std::vector<std::uint32_t> freeMeshSlots;
  std::vector<std::uint8_t> scratch;
  unsigned dynVao = 0, dynVbo = 0, dynIbo = 0;
  unsigned canvasVao = 0, canvasVbo = 0, canvasIbo = 0;
  unsigned generation = 0;
  int targetWidth = 0, targetHeight = 0;
  bool limited = false;
  int limit[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
  std::uint64_t viewToken = 0;
  unsigned currentProgram = 0;
  unsigned boundTextures[8] = {};
  int activeUnit = -1;
  // Tracked fixed-function state; -1 = unknown.
  int blendState = -1, cullState = -1, frontState = -1, zWriteState = -1, zTestState = -1;
  GpuStats stats;
  int reportedErrors = 0;
};

}  // namespace platform
