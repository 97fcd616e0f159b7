#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/instanced_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

std::uint64_t Quantize24(float t) {
  return static_cast<std::uint64_t>(math::Clamp01(t) * 16777215.0f);
}

// Opaque: queue | shader | material | depth front to back, so state changes are few and
// near things fill the depth buffer first. Transparent: queue | sorting order | depth back to
// front | material, which is the order blending needs.
std::uint64_t SortKey(const Material& m, int sortingOrder, float depth01) {
  auto queue = static_cast<std::uint64_t>(std::clamp(m.RenderQueue(), 0, 4095));
  if (!m.IsTransparent()) {
    return queue << 52 | static_cast<std::uint64_t>(m.GetShader().id & 31) << 47 |
           static_cast<std::uint64_t>(m.Id() & 0x7FFFFF) << 24 | Quantize24(depth01);
  }
  auto order = static_cast<std::uint64_t>(std::clamp(sortingOrder + 32768, 0, 65535));
  return queue << 52 | order << 36 | (16777215u - Quantize24(depth01)) << 12 |
         static_cast<std::uint64_t>(m.Id() & 0xFFF);
}

bool Mirrored(const Matrix4x4& m) {
  Vector3 c0 = m.GetColumn(0).ToVector3(), c1 = m.GetColumn(1).ToVector3(), c2 = m.GetColumn(2).ToVector3();
  return Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f;
}

// Opens a shared-geometry batch for this material and texture unless the last batch is one.
DrawBatch& SharedBatch(DrawList& out, const Material* m, const Texture2D* tex) {
  if (!out.batches.empty()) {
    DrawBatch& last = out.batches.back();
    if (!last.mesh && last.material == m && last.texture == tex) return last;
  }
  DrawBatch b;
  b.material = m;
  b.texture = tex;
  b.firstIndex = out.geometry.IndexCount();
  out.batches.push_back(b);
  return out.batches.back();
}

}  // namespace

// Orders items by key, then by tie. Equal keys are rare (they need equal quantised depths), so
// the sort compares keys alone and the runs of equal keys are put in order afterwards.
void DrawListBuilder::SortItems(std::vector<Item>& items) {
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  for (std::size_t i = 0; i + 1 < items.size();) {
    std::size_t j = i + 1;
    while (j < items.size() && items[j].key == items[i].key) ++j;
    if (j - i > 1)
      std::sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                [](const Item& a, const Item& b) { return a.tie < b.tie; });
    i = j;
  }
}

void DrawListBuilder::Build(const CameraView& view, DrawList& out) {
  const auto& candidates = Renderer::Candidates();
  Build(view, std::span<Renderer* const>(candidates.data(), candidates.size()), out);
}

// Two passes. The first visits each renderer once, in whatever order they come, and does all
// the work that reads the renderer, its object and its mesh: culling, the sort keys, and for a
// small mesh its world-space vertices (written straight into the shared geometry) and its
// triangles (kept aside). The second walks the sorted parts and only lays the kept triangles
// down in draw order; where vertices sit in the buffer does not change what is drawn. So each
// renderer's memory is touched once a frame instead of once per pass.
void DrawListBuilder::Build(const CameraView& view, std::span<Renderer* const> renderers, DrawList& out) {
  out.Clear();
  out.view = view;
  items.clear();
  parts.clear();
  partIndices.Clear();
  float range = std::max(view.farClip - view.nearClip, 1e-6f);
  std::size_t blocks = 0;
  std::uint64_t content = 0;
  const std::size_t n = renderers.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The renderers, their objects and their transforms lie all over the heap and the walk
    // waits on memory more than it computes: ask for the next ones ahead of time.
    if (i + 8 < n) __builtin_prefetch(renderers[i + 8]);
    if (i + 4 < n) {
      const Renderer* ahead = renderers[i + 4];
      __builtin_prefetch(ahead->gameObject);
      __builtin_prefetch(ahead->transform);
    }
    Renderer* r = renderers[i];
    if (!r->IsActiveAndEnabled()) continue;
    int layer = r->gameObject->layer;
    if (layer < 0 || layer > 31 || !((view.cullingMask >> layer) & 1u)) continue;
    Bounds b;
    if (!r->WorldBounds(b)) continue;
    if (!view.Intersects(b)) {
      ++out.culled;
      continue;
    }
    ++out.visible;
    if (std::uint64_t v = r->ContentVersion()) {
      // Order-independent, so the arbitrary candidate order cannot fake a change.
      std::uint64_t x = (static_cast<std::uint64_t>(r->Serial()) << 40) ^ v;
      x *= 0x9E3779B97F4A7C15ull;
      content += x ^ (x >> 29);
    }
    float depth01 = (view.Depth(b.center) - view.nearClip) / range;
    auto slots = static_cast<std::size_t>(std::max(0, r->SlotCount()));
    if (slots == 0 || r->sharedMaterials.empty()) continue;
    const bool isMesh = r->Kind() == RendererKind::Mesh;
    const bool isInstanced = r->Kind() == RendererKind::Instanced;
    const Mesh* mesh = isMesh || isInstanced ? r->DrawMesh() : nullptr;
    if (isMesh && !mesh) continue;
    const bool batchable = isMesh && dynamicBatching && mesh->VertexCount() <= batchVertexLimit;
    std::uint32_t base = 0;
    bool mirrored = false, written = false;
    for (std::size_t s = 0; s < slots; ++s) {
      const Material* m = r->sharedMaterials[std::min(s, r->sharedMaterials.size() - 1)].get();
      if (!m) continue;
      Part part{r, m, mesh, static_cast<std::uint32_t>(s), 0, 0, PartKind::Dynamic};
      if (isInstanced) {
        if (!mesh) continue;
        part.kind = PartKind::Instanced;
      } else if (isMesh) {
        const auto& tris = mesh->Triangles(static_cast<int>(s));
        if (tris.empty()) continue;
        if (batchable) {
          // The sub-meshes of one renderer share its vertices.
          if (!written) {
            base = PlaceVertices(*r, *mesh, out, blocks++, mirrored);
            written = true;
          }
          part.kind = PartKind::Batched;
          part.firstIndex = static_cast<std::uint32_t>(partIndices.size());
          part.indexCount = static_cast<std::uint32_t>(tris.size());
          std::uint32_t* idx = partIndices.Append(tris.size());
          if (mirrored) {
            // A mirrored object would turn its faces away; swap two corners of each triangle.
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
              idx[i] = base + static_cast<std::uint32_t>(tris[i]);
              idx[i + 1] = base + static_cast<std::uint32_t>(tris[i + 2]);
              idx[i + 2] = base + static_cast<std::uint32_t>(tris[i + 1]);
            }
          } else {
            for (std::size_t i = 0; i < tris.size(); ++i) idx[i] = base + static_cast<std::uint32_t>(tris[i]);
          }
        } else {
          part.kind = PartKind::OwnBuffers;
        }
      }
      std::uint64_t tie = static_cast<std::uint64_t>(r->Serial()) << 32 | s;
      items.push_back(Item{SortKey(*m, r->sortingOrder, depth01), tie, static_cast<std::uint32_t>(parts.size())});
      parts.push_back(part);
    }
  }
  if (out.meshBlocks.size() != blocks) {
    out.meshBlocks.resize(blocks);
    ++out.blocksWritten;
  }
  if (out.blocksWritten) ++out.meshVersion;
  out.meshVertexEnd = out.geometry.VertexCount();
  out.contentHash = content;
  SortItems(items);

  for (const Item& item : items) {
    const Part& part = parts[item.part];
    switch (part.kind) {
      case PartKind::Batched: {
        DrawBatch& batch = SharedBatch(out, part.material, nullptr);
        std::uint32_t* idx = out.geometry.indices.Append(part.indexCount);
        std::copy_n(partIndices.data() + part.firstIndex, part.indexCount, idx);
        batch.indexCount += part.indexCount;
        ++batch.renderers;
        break;
      }
      case PartKind::OwnBuffers: {
        DrawBatch b;
        b.material = part.material;
        b.mesh = part.mesh;
        b.subMesh = static_cast<int>(part.slot);
        b.model = part.renderer->transform->LocalToWorldMatrix();
        b.mirrored = Mirrored(b.model);
        b.indexCount = static_cast<std::uint32_t>(part.mesh->Triangles(b.subMesh).size());
        b.renderers = 1;
        out.batches.push_back(b);
        break;
      }
      case PartKind::Dynamic:
        AddDynamic(part, out);
        break;
      case PartKind::Instanced: {
        const auto* ir = static_cast<const InstancedRenderer*>(part.renderer);
        if (ir->SlotRange(static_cast<int>(part.slot)).second == 0) break;
        DrawBatch b;
        b.material = part.material;
        b.mesh = part.mesh;
        b.instanced = ir;
        b.subMesh = static_cast<int>(part.slot);
        b.indexCount = static_cast<std::uint32_t>(part.mesh->Triangles(0).size());
        b.renderers = 1;
        out.batches.push_back(b);
        break;
      }
    }
  }
}

std::uint32_t DrawListBuilder::PlaceVertices(const Renderer& r, const Mesh& mesh, DrawList& out, std::size_t index,
                                             bool& mirrored) {
  const std::uint32_t at = out.geometry.VertexCount();
  const auto count = static_cast<std::uint32_t>(mesh.Vertices().size());
  const unsigned tv = r.transform->Version();
  if (index < out.meshBlocks.size()) {
    const DrawList::MeshBlock& b = out.meshBlocks[index];
    if (b.serial == r.Serial() && b.base == at && b.count == count && b.transformVersion == tv &&
        b.meshId == mesh.Id() && b.meshVersion == mesh.Version()) {
      out.geometry.vertices.Append(count);  // the storage still holds them
      mirrored = b.mirrored;
      return at;
    }
  } else {
    out.meshBlocks.resize(index + 1);
  }
  std::uint32_t base = WriteVertices(r, mesh, out.geometry, mirrored);
  out.meshBlocks[index] = DrawList::MeshBlock{r.Serial(), tv, base, count, mesh.Id(), mesh.Version(), mirrored};
  ++out.blocksWritten;
  return base;
}

std::uint32_t DrawListBuilder::WriteVertices(const Renderer& r, const Mesh& mesh, GeometrySink& g, bool& mirrored) {
  const Matrix4x4& m = r.transform->LocalToWorldMatrix();
  Vector3 c0 = m.GetColumn(0).ToVector3(), c1 = m.GetColumn(1).ToVector3(), c2 = m.GetColumn(2).ToVector3();
  // Normals go through the inverse transpose; the cofactor matrix is that times the
  // determinant, whose sign we take back out so mirrored objects keep outward normals.
  float det = Vector3::Dot(Vector3::Cross(c0, c1), c2);
  Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
  // The shaders normalise; one scale per object keeps uniformly scaled normals at unit length,
  // so no per-vertex square root is needed.
  float len = std::sqrt(std::max({n0.SqrMagnitude(), n1.SqrMagnitude(), n2.SqrMagnitude(), 1e-30f}));
  float k = (det < 0.0f ? -1.0f : 1.0f) / len;
  n0 *= k;
  n1 *= k;
  n2 *= k;
  Vector3 t(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
  mirrored = det < 0.0f;

  std::uint32_t base = g.VertexCount();
  const auto& pos = mesh.Vertices();
  bool hasN = mesh.HasNormals(), hasUV = mesh.HasUV(), hasUV2 = mesh.HasUV2(), hasC = mesh.HasColors();
  const Vector3 flatNormal = n2 * -1.0f;  // meshes without normals face -Z
  std::size_t count = pos.size();
  DynamicVertex* dst = g.vertices.Append(count);
  const Vector3* normals = hasN ? mesh.Normals().data() : nullptr;
  const Vector2* uv = hasUV ? mesh.UV().data() : nullptr;
  const Vector2* uv2 = hasUV2 ? mesh.UV2().data() : nullptr;
  const Color32* colors = hasC ? mesh.Colors().data() : nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& p = pos[i];
    DynamicVertex& v = dst[i];
    v.position = c0 * p.x + c1 * p.y + c2 * p.z + t;
    if (normals) {
      const Vector3& n = normals[i];
      v.normal = n0 * n.x + n1 * n.y + n2 * n.z;
    } else {
      v.normal = flatNormal;
    }
    v.uv = uv ? uv[i] : Vector2();
    v.uv2 = uv2 ? uv2[i] : v.uv;  // one set of uvs serves both slots
    v.color = colors ? colors[i] : Color32(255, 255, 255, 255);
  }
  return base;
}

void DrawListBuilder::AddDynamic(const Part& part, DrawList& out) {
  const Texture2D* tex = part.renderer->DynamicTexture(static_cast<int>(part.slot));
  std::uint32_t before = out.geometry.IndexCount();
  std::size_t batchesBefore = out.batches.size();
  DrawBatch& batch = SharedBatch(out, part.material, tex);
  part.renderer->EmitGeometry(out.geometry, out.view, static_cast<int>(part.slot));
  std::uint32_t added = out.geometry.IndexCount() - before;
  if (added == 0) {
    if (out.batches.size() > batchesBefore) out.batches.pop_back();  // nothing drawn after all
    return;
  }
  batch.indexCount += added;
  ++batch.renderers;
}

}  // namespace platform
