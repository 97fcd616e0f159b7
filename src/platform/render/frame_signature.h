#pragma once
// A cheap fingerprint of what a frame would draw, so the renderer can tell a still screen from
// a changed one without drawing it or reading pixels back: each camera's view and clear, its
// batches (material and its version, textures and theirs, mesh, model matrix, ranges), the
// small meshes' vertex version, the other shared geometry byte for byte, the renderers'
// content versions, the lighting and the interface's canvas lists. Equal fingerprints mean an
// identical picture, short of a hash collision (which costs one frame that is not redrawn).
#include <cstdint>
#include <span>

namespace platform {

class CanvasDrawList;
struct DrawList;
struct SceneLighting;

struct FrameClear {
  std::uint8_t flags;  // the camera's clear flags
  float color[4];
};

std::uint64_t FrameSignature(std::span<const DrawList> lists, std::span<const FrameClear> clears,
                             std::span<const CanvasDrawList* const> canvases, const SceneLighting& lighting,
                             int width, int height);

}  // namespace platform
