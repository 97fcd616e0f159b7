// The device's instanced draws: one slot of an InstancedRenderer per draw call, all instances
// of that slot at once, from buffers that are patched only where records changed.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/log.h"
#include "platform/render/gl_context.h"
#include "platform/render/gpu_device.h"
#include "platform/render/gpu_instanced.h"
#include "platform/render/instanced_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {
namespace {

// DrawInstanced adds 0 to 3 to kRow0, so locations 5 to 8 are taken by the instance record and no
// mesh attribute may use them.
constexpr GLuint kPosition = 0, kNormal = 1, kUV = 2, kUV2 = 3, kColor = 4, kRow0 = 5;
constexpr std::size_t kRecord = sizeof(InstancedRenderer::Record);

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The mesh's positions, normals and first uvs, interleaved; its first sub-mesh's triangles.
void UploadQuad(const Mesh& mesh, InstancedGpu::Entry& e) {
  // Eight floats per vertex give a 32-byte stride: position at byte 0, normal at 12, uv at 24. A
  // mesh without normals or uvs gets fixed values instead, so the layout is the same for every
  // mesh.
  std::vector<float> v;
  const std::size_t n = mesh.Vertices().size();
  v.reserve(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    Vector3 p = mesh.Vertices()[i];
    Vector3 nrm = mesh.HasNormals() ? mesh.Normals()[i] : Vector3(0, 0, -1);
    Vector2 uv = mesh.HasUV() ? mesh.UV()[i] : Vector2();
    v.insert(v.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
  }
  std::vector<std::uint32_t> idx;
  for (int t : mesh.Triangles(0)) idx.push_back(static_cast<std::uint32_t>(t));
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.meshVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(12));
  glEnableVertexAttribArray(kUV);
  glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, Offset(24));
  glDisableVertexAttribArray(kUV2);
  glDisableVertexAttribArray(kColor);
  // The vertex array remembers the element buffer, so e.vao must be bound here; the draw itself
  // binds only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  e.indexCount = static_cast<std::uint32_t>(idx.size());
  e.meshId = mesh.Id();
  e.meshVersion = mesh.Version();
}

}  // namespace

InstancedGpu::~InstancedGpu() {
  // GL names belong to the context that made them. In a newer generation the same numbers may name
  // other objects, so nothing is deleted then.
  if (!gl::HasContext() || gl::Generation() != generation) return;
  for (Entry& e : entries) Free(e);
}

void InstancedGpu::Free(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  GLuint b[3] = {e.meshVbo, e.ibo, e.instanceVbo};
  glDeleteBuffers(3, b);
  e = Entry();
}

InstancedGpu::Entry& InstancedGpu::For(const InstancedRenderer& r) {
  // The address alone is not enough: a new renderer can be allocated where a destroyed one was,
  // and the serial tells them apart.
  for (Entry& e : entries)
    if (e.renderer == &r && e.serial == r.Serial()) return e;
  Entry e;
  e.renderer = &r;
  e.serial = r.Serial();
  glGenVertexArrays(1, &e.vao);
  GLuint b[3] = {};
  glGenBuffers(3, b);
  e.meshVbo = b[0], e.ibo = b[1], e.instanceVbo = b[2];
  entries.push_back(e);
  return entries.back();
}

void InstancedGpu::Sweep() {
  const auto& live = Renderer::Registry();
  for (std::size_t i = 0; i < entries.size();) {
    Entry& e = entries[i];
    // The stored pointer is only compared, as its renderer may be destroyed already; serials are
    // asked of registered renderers alone.
    bool alive = std::any_of(live.begin(), live.end(), [&](const Renderer* r) {
      return r == e.renderer && r->Serial() == e.serial;
    });
    if (alive) {
      ++i;
      continue;
    }
    Free(e);
    // The last entry fills the gap and i stays where it is, so the moved entry is checked next.
    entries[i] = entries.back();
    entries.pop_back();
  }
}

void GpuDevice::DrawInstanced(const DrawBatch& b, const DrawList& list, const SceneLighting& lighting) {
  const InstancedRenderer& r = *b.instanced;
  if (!r.mesh) return;
  auto [first, count] = r.SlotRange(b.subMesh);
  if (count == 0) return;
  const Material& m = *b.material;
  const Shader& base = m.GetShader();
  if (base.instancedVariant < 0) {
    static bool warned = false;
    if (!warned) Log::Warning("Shader '" + std::string(base.name) + "' has no instanced form; its instances are not drawn");
    warned = true;
    return;
  }
  const Shader& shader = Shader::ById(base.instancedVariant);
  Program* p = UseProgram(shader);
  if (!p) return;
  if (!instanced) instanced = std::make_unique<InstancedGpu>(generation);
  // The sweep comes before For because it moves and removes entries, which would leave a reference
  // taken earlier pointing at the wrong one.
  if (++instanced->draws % 512 == 0) instanced->Sweep();
  InstancedGpu::Entry& e = instanced->For(r);

  glBindVertexArray(e.vao);
  if (e.meshId != r.mesh->Id() || e.meshVersion != r.mesh->Version()) UploadQuad(*r.mesh, e);
  // UploadQuad leaves the mesh buffer bound, and both the uploads and the attribute pointers below
  // act on whichever array buffer is bound.
  glBindBuffer(GL_ARRAY_BUFFER, e.instanceVbo);
  const auto& records = r.Records();
  std::vector<std::uint32_t>& changed = instanced->scratch;
  // Changes are handed over once: the first slot drawn sends the records of every slot, and later
  // slots find only what changed since.
  bool all = r.TakeChanges(changed);
  // A new entry starts with layoutVersion ~0, so its buffer gets filled even if the renderer
  // reports no changes.
  if (e.layoutVersion != r.LayoutVersion() || records.size() > e.capacity) all = true;
  if (all) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * kRecord), records.data(), GL_DYNAMIC_DRAW);
    e.capacity = static_cast<std::uint32_t>(records.size());
    e.layoutVersion = r.LayoutVersion();
  } else if (!changed.empty()) {
    // Neighbouring records go up together.
    std::sort(changed.begin(), changed.end());
    std::size_t i = 0;
    // Sorted positions 3, 4, 7 go up as two ranges, 3 to 4 and 7 alone. The <= test also absorbs a
    // position listed twice, which happens when Update ran more than once between draws.
    while (i < changed.size()) {
      std::size_t j = i + 1;
      while (j < changed.size() && changed[j] <= changed[j - 1] + 1) ++j;
      std::uint32_t lo = changed[i], hi = changed[j - 1];
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(lo * kRecord),
                      static_cast<GLsizeiptr>((hi - lo + 1) * kRecord), &records[lo]);
      i = j;
    }
  }
  changed.clear();

  // The slot's records: attributes re-pointed at its range (GLES 3 has no base instance).
  for (GLuint a = 0; a < 4; ++a) {
    // With first = 10 and 64-byte records, the four attributes start at bytes 640, 656, 672 and
    // 688: three matrix rows, then the data.
    glEnableVertexAttribArray(kRow0 + a);
    glVertexAttribPointer(kRow0 + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kRecord),
                          Offset(first * kRecord + a * 16));
    glVertexAttribDivisor(kRow0 + a, 1);
  }

  ApplyView(*p, list, lighting);
  ApplyMaterial(*p, m, nullptr);
  ApplyState(shader.blend, m.cull, m.zWrite, true, false);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(e.indexCount), GL_UNSIGNED_INT, Offset(0),
                          static_cast<GLsizei>(count));
  ++stats.drawCalls;
  // A quad of 6 indices drawn 100 times counts 6 / 3 * 100 = 200 triangles.
  stats.triangles += e.indexCount / 3 * count;
}

}  // namespace platform
