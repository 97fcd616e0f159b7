#pragma once
// A cheap fingerprint of what the last frame drew, so the windowed loop can tell a still screen
// from a moving one without reading pixels back: the draw batches (material, texture, mesh,
// model matrix, ranges) and the shared world-space geometry of every camera.
#include <cstdint>

namespace platform {

class RenderSystem;

std::uint64_t FrameSignature(const RenderSystem& renderer);

}  // namespace platform
