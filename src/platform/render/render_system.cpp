#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <time.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/frame_signature.h"
#include "platform/render/gl_context.h"
#include "platform/render/screen.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

RenderSystem* currentSystem = nullptr;

bool WritePng(const std::string& path, const Texture2D& image) {
  std::vector<std::uint8_t> png = ImageCodec::EncodePng(image.Width(), image.Height(), image.RawPixels());
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace

RenderSystem::RenderSystem(Display* d) : display(d) {
  currentSystem = this;
  if (display) {
    // The GPU side must go while its context is still current.
    contextHandler = gl::AddEndHandler([this] {
      device.reset();
      display = nullptr;
    });
  }
}

RenderSystem::~RenderSystem() {
  Detach();
  if (contextHandler) gl::RemoveEndHandler(contextHandler);
  if (device && display) display->MakeCurrent();
  device.reset();
  if (currentSystem == this) currentSystem = nullptr;
}

RenderSystem* RenderSystem::Current() { return currentSystem; }

void RenderSystem::Attach(Engine& e) {
  if (engine) return;
  engine = &e;
  renderHook = e.AddHook(EnginePhase::Render, [this] { RenderFrame(); }, kRenderHookOrder);
  // Last in the frame: end-of-frame routines (after Render) can still read the frame back.
  presentHook = e.AddHook(EnginePhase::FrameEnd, [this] { Present(); }, kPresentHookOrder);
}

void RenderSystem::Detach() {
  // An engine destroyed first took its hooks with it.
  if (engine && Engine::Current() == engine) {
    engine->RemoveHook(renderHook);
    engine->RemoveHook(presentHook);
  }
  engine = nullptr;
  renderHook = presentHook = 0;
}

void RenderSystem::SubmitCanvas(const CanvasDrawList* list, int order) {
  RenderSystem* s = currentSystem;
  if (!s || !list) return;
  s->canvases.push_back(CanvasEntry{list, order, s->canvasSequence++});
}

void RenderSystem::RequestScreenshot(const std::string& path) {
  RenderSystem* s = currentSystem;
  if (!s) {
    Log::Warning("Screenshot '" + path + "' not taken: nothing renders");
    return;
  }
  s->screenshots.push_back(path);
}

void RenderSystem::RequestCapture(std::function<void(std::unique_ptr<Texture2D>)> callback) {
  RenderSystem* s = currentSystem;
  if (!s) {
    if (callback) callback(nullptr);
    return;
  }
  if (callback) s->captures.push_back(std::move(callback));
}

void RenderSystem::BuildDrawLists() {
  Camera::GetAllCameras(cameras);
  if (lists.size() < cameras.size()) lists.resize(cameras.size());
  listCount = 0;
  for (Camera* cam : cameras) {
    CameraView view = cam->MakeView();
    if (view.pixelRect.width < 1.0f || view.pixelRect.height < 1.0f) continue;
    TimedBuild(view, lists[listCount++]);
  }
}

void RenderSystem::RenderFrame() {
  drewLast = false;
  if (!display || !display->MakeCurrent()) {
    if (display && !warnedNoContext) {
      Log::Error("Render: the display's GL context cannot be made current");
      warnedNoContext = true;
    }
    BuildDrawLists();
    canvases.clear();
    canvasSequence = 0;
    // Nothing is drawn, so nothing can be captured: say so instead of waiting forever.
    for (const std::string& path : screenshots) Log::Warning("Screenshot '" + path + "' not taken: nothing is drawn");
    screenshots.clear();
    auto pending = std::move(captures);
    captures.clear();
    for (auto& cb : pending) cb(nullptr);
    return;
  }
  if (display->IsMinimized()) {
    // Nothing is visible; keep screenshot requests for the next drawn frame.
    canvases.clear();
    canvasSequence = 0;
    return;
  }
  int w = display->PixelWidth(), h = display->PixelHeight();

  Camera::GetAllCameras(cameras);
  views.clear();
  clears.clear();
  for (Camera* cam : cameras) {
    CameraView view = cam->MakeView();
    if (view.pixelRect.width < 1.0f || view.pixelRect.height < 1.0f) continue;
    views.push_back({cam, view});
    const Color& c = cam->backgroundColor;
    clears.push_back(FrameClear{static_cast<std::uint8_t>(cam->clearFlags), {c.r, c.g, c.b, c.a}});
  }
  const Color& sc = screenColor;
  clears.push_back(FrameClear{0xFF, {sc.r, sc.g, sc.b, sc.a}});
  if (lists.size() < views.size()) lists.resize(views.size());
  listCount = 0;
  for (const auto& [cam, view] : views) {
    (void)cam;
    TimedBuild(view, lists[listCount++]);
  }
  // The sequence makes the order total, so a plain sort (which needs no buffer) is stable here.
  std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  canvasLists.clear();
  for (const CanvasEntry& c : canvases) canvasLists.push_back(c.list);
  canvases.clear();
  canvasSequence = 0;

  // A frame that would draw what the screen already shows is not drawn (nor shown): a still
  // screen then costs the draw lists and this fingerprint, not a frame of the rasteriser.
  std::uint64_t sceneSignature = FrameSignature(LastDrawLists(), clears, {}, lighting, w, h);
  std::uint64_t signature = FrameSignature({}, {}, canvasLists, lighting, w, h) ^ sceneSignature * 31;
  bool forced = !skipStillFrames || redraw || !screenshots.empty() || !captures.empty() || !device ||
                display->TakeExposed();
  bool wanted = forced || signature != lastSignature;
  // When only the interface moved (a pulsing button over a still board), only the pixels it
  // covered and covers now are drawn again; the target keeps the rest of the last frame.
  Rect damage;
  bool partial = wanted && !forced && partialRedraw && sceneSignature == lastSceneSignature &&
                 CanvasDamage(float(w), float(h), damage);
  lastSignature = signature;
  lastSceneSignature = sceneSignature;
  redraw = false;
  if (!wanted) {
    ++framesSkipped;
    return;
  }
  KeepCanvases();

  if (!device) device = std::make_unique<GpuDevice>();
  device->BeginFrame(display->Framebuffer(), w, h, framesDrawn, partial ? &damage : nullptr);
  if (partial) ++framesPartial;
  display->SetDamage(partial ? damage : Rect(0, 0, float(w), float(h)));
  // A first camera that clears colour and depth over the whole target paints over the screen
  // colour anyway; the software rasteriser would fill every pixel twice.
  bool covered = false;
  if (!views.empty() && views.front().camera->clearFlags == CameraClearFlags::SolidColor) {
    const Rect& r = views.front().view.pixelRect;
    covered = r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= float(w) && r.y + r.height >= float(h);
  }
  if (!covered) device->Clear(Rect(0, 0, float(w), float(h)), true, screenColor, true);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const Camera* cam = views[i].camera;
    bool color = cam->clearFlags == CameraClearFlags::SolidColor;
    bool depth = cam->clearFlags != CameraClearFlags::Nothing;
    device->Clear(views[i].view.pixelRect, color, cam->backgroundColor, depth);
    device->Draw(lists[i], lighting);
  }
  for (const CanvasDrawList* c : canvasLists) device->DrawCanvas(*c);
  device->EndFrame();
  lastStats = device->Stats();
  ++framesDrawn;
  drewThisFrame = drewLast = true;
  WriteCaptures();
}

void RenderSystem::TimedBuild(const CameraView& view, DrawList& list) {
  timespec a{}, b{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
  builder.Build(view, list);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
  buildCpuSeconds += static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
}

void RenderSystem::KeepCanvases() {
  keptCanvases.resize(canvasLists.size());
  for (std::size_t i = 0; i < canvasLists.size(); ++i) {
    const CanvasDrawList& c = *canvasLists[i];
    KeptCanvas& k = keptCanvases[i];
    k.commands = c.Commands();
    k.textureVersions.clear();
    for (const CanvasCommand& cmd : c.Commands()) k.textureVersions.push_back(cmd.texture ? cmd.texture->Version() : 0);
    k.vertices = c.Vertices();
    k.indices = c.Indices();
  }
}

bool RenderSystem::CanvasDamage(float w, float h, Rect& out) const {
  if (keptCanvases.size() != canvasLists.size()) return false;
  float x0 = w, y0 = h, x1 = 0, y1 = 0;
  auto grow = [&](const CanvasVertex& v) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  };
  for (std::size_t i = 0; i < canvasLists.size(); ++i) {
    const CanvasDrawList& c = *canvasLists[i];
    const KeptCanvas& k = keptCanvases[i];
    // Only moved or recoloured vertices are measured; anything else redraws the whole frame.
    if (c.Commands().size() != k.commands.size() || c.Vertices().size() != k.vertices.size() ||
        c.Indices() != k.indices)
      return false;
    for (std::size_t j = 0; j < k.commands.size(); ++j) {
      const CanvasCommand &a = c.Commands()[j], &b = k.commands[j];
      if (a.texture != b.texture || a.clipped != b.clipped || a.blend != b.blend || a.firstIndex != b.firstIndex ||
          a.indexCount != b.indexCount || std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0 ||
          (a.texture ? a.texture->Version() : 0) != k.textureVersions[j])
        return false;
    }
    const auto& now = c.Vertices();
    const auto& idx = k.indices;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      std::uint32_t a = idx[t], b = idx[t + 1], d = idx[t + 2];
      if (a >= now.size() || b >= now.size() || d >= now.size()) return false;
      auto same = [&](std::uint32_t v) { return std::memcmp(&now[v], &k.vertices[v], sizeof(CanvasVertex)) == 0; };
      if (same(a) && same(b) && same(d)) continue;
      for (std::uint32_t v : {a, b, d}) {
        grow(now[v]);
        grow(k.vertices[v]);
      }
    }
  }
  if (x1 < x0 || y1 < y0) return false;
  // A couple of pixels more for the rasteriser's rounding and filtered edges.
  x0 = std::max(0.0f, std::floor(x0) - 2.0f);
  y0 = std::max(0.0f, std::floor(y0) - 2.0f);
  x1 = std::min(w, std::ceil(x1) + 2.0f);
  y1 = std::min(h, std::ceil(y1) + 2.0f);
  // Past half the screen a whole frame costs about the same.
  if ((x1 - x0) * (y1 - y0) > 0.5f * w * h) return false;
  out = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

void RenderSystem::Redraw() {
  if (RenderSystem* s = currentSystem) s->redraw = true;
}

void RenderSystem::WriteCaptures() {
  if (screenshots.empty() && captures.empty()) return;
  std::unique_ptr<Texture2D> frame = display->ReadPixels();
  if (!frame) {
    Log::Error("Screenshot: the frame could not be read back");
    screenshots.clear();
    auto failed = std::move(captures);
    captures.clear();
    for (auto& cb : failed) cb(nullptr);
    return;
  }
  for (const std::string& path : screenshots) {
    if (WritePng(path, *frame))
      Log::Info("Screenshot written: " + path);
    else
      Log::Error("Screenshot: cannot write '" + path + "'");
  }
  screenshots.clear();
  // Callbacks may ask for more captures; those belong to the next frame.
  auto pending = std::move(captures);
  captures.clear();
  for (std::size_t i = 0; i < pending.size(); ++i)
    pending[i](i + 1 == pending.size() ? std::move(frame) : std::make_unique<Texture2D>(*frame));
}

void RenderSystem::Present() {
  if (display && drewThisFrame) display->Present();
  drewThisFrame = false;
}

}  // namespace platform
