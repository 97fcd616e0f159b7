#include "platform/render/render_system.h"

#include <algorithm>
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
  std::uint64_t signature = FrameSignature(LastDrawLists(), clears, canvasLists, lighting, w, h);
  bool wanted = !skipStillFrames || redraw || !screenshots.empty() || !captures.empty() || !device ||
                signature != lastSignature || display->TakeExposed();
  lastSignature = signature;
  redraw = false;
  if (!wanted) {
    ++framesSkipped;
    return;
  }

  if (!device) device = std::make_unique<GpuDevice>();
  device->BeginFrame(display->Framebuffer(), w, h, framesDrawn);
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
