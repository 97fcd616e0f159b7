#pragma once
// Draws each frame. Attached to an engine, it runs in the Render phase: for every enabled
// camera by ascending depth it clears as the camera says and draws what the camera sees
// (opaque, then transparent back to front); then the interface's canvas lists submitted this
// frame, by order; then it writes the screenshots and captures asked for. The frame is shown
// at the end of the frame (FrameEnd phase), so end-of-frame routines can still read it back.
//
// Without a display it still builds the draw lists (tests and benchmarks of the CPU side).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_signature.h"
#include "platform/render/gpu_device.h"

namespace platform {

class CanvasDrawList;
class Camera;
class Display;
class Engine;
class Texture2D;

class RenderSystem {
 public:
  explicit RenderSystem(Display* display);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The render system made last and still alive, or null.
  static RenderSystem* Current();

  // Hook orders: submit canvas lists from Render hooks below kRenderHookOrder.
  static constexpr int kRenderHookOrder = 1000;
  static constexpr int kPresentHookOrder = 1000000;

  // Adds the Render and FrameEnd hooks (once). Detach before the engine goes, or let the
  // destructor do it while the engine still lives.
  void Attach(Engine& engine);
  void Detach();

  // A canvas list to draw over the cameras' images this frame, lower orders first (the UI
  // calls this from its LateUpdate or an earlier Render hook). The list must stay alive and
  // unchanged until the frame is drawn.
  static void SubmitCanvas(const CanvasDrawList* list, int order = 0);
  // Writes the next drawn frame to a PNG file (directories must exist); works headless. Without
  // a display the request is dropped with a warning.
  static void RequestScreenshot(const std::string& path);
  // Hands the next drawn frame's pixels (row 0 at the bottom) to the callback; null when no
  // frame can be drawn.
  static void RequestCapture(std::function<void(std::unique_ptr<Texture2D>)> callback);

  // Draws one frame now (what the Render hook does). A frame identical to the last one drawn
  // is skipped, drawn and shown neither (the display still holds it), unless a screenshot or
  // capture waits for it or Redraw() asked for one.
  void RenderFrame();
  // The next frame is drawn even if nothing changed (something drew over the screen, say).
  static void Redraw();
  // Whether the last RenderFrame drew (false: skipped as unchanged, or nothing to draw on).
  bool DrewLastFrame() const { return drewLast; }
  // Off: every frame is drawn (tests that count frames or time the rasteriser).
  bool skipStillFrames = true;
  // Off: a frame where only the interface moved is drawn whole.
  bool partialRedraw = true;
  // Shows it (what the FrameEnd hook does).
  void Present();

  SceneLighting lighting;
  DrawListBuilder builder;
  // Cleared to this before the first camera (and when there is none).
  Color screenColor = Color::Black();

  Display* GetDisplay() const { return display; }
  GpuDevice* Device() const { return device.get(); }
  const GpuStats& LastFrameStats() const { return lastStats; }
  std::uint64_t FramesDrawn() const { return framesDrawn; }
  std::uint64_t FramesSkipped() const { return framesSkipped; }
  // Frames drawn only where the interface changed (counted in FramesDrawn too).
  std::uint64_t FramesPartial() const { return framesPartial; }
  // Main-thread CPU time spent building draw lists since the start (benchmarks split by it).
  double DrawListCpuSeconds() const { return buildCpuSeconds; }
  // The lists built for each camera of the last frame (after RenderFrame).
  std::span<const DrawList> LastDrawLists() const { return {lists.data(), listCount}; }
  // Builds the lists for every camera without drawing (CPU-side tests and benchmarks).
  void BuildDrawLists();

 private:
  struct CanvasEntry {
    const CanvasDrawList* list;
    int order;
    std::uint32_t sequence;
  };
  void WriteCaptures();
  void TimedBuild(const CameraView& view, DrawList& list);
  // Remembers this frame's canvas lists, the picture the target will hold.
  void KeepCanvases();
  // The pixels the interface changed since the kept lists, when it changed nothing but where
  // vertices sit or their colours (and not over half the screen).
  bool CanvasDamage(float width, float height, Rect& out) const;

  Display* display = nullptr;
  std::unique_ptr<GpuDevice> device;
  int contextHandler = 0;
  Engine* engine = nullptr;
  int renderHook = 0, presentHook = 0;
  std::vector<DrawList> lists;
  std::size_t listCount = 0;
  std::vector<Camera*> cameras;
  struct CameraPass {
    Camera* camera;
    CameraView view;
  };
  std::vector<CameraPass> views;  // the cameras that draw this frame, with their views
  std::vector<CanvasEntry> canvases;
  std::vector<const CanvasDrawList*> canvasLists;  // this frame's, in drawing order
  std::vector<FrameClear> clears;
  std::uint64_t lastSignature = 0, lastSceneSignature = 0;
  std::uint64_t framesPartial = 0;
  struct KeptCanvas {
    std::vector<CanvasCommand> commands;
    std::vector<std::uint64_t> textureVersions;
    std::vector<CanvasVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  std::vector<KeptCanvas> keptCanvases;
  std::uint64_t framesSkipped = 0;
  double buildCpuSeconds = 0.0;
  bool redraw = false;
  std::uint32_t canvasSequence = 0;
  std::vector<std::string> screenshots;
  std::vector<std::function<void(std::unique_ptr<Texture2D>)>> captures;
  GpuStats lastStats;
  std::uint64_t framesDrawn = 0;
  bool drewThisFrame = false;  // until it is shown
  bool drewLast = false;
  bool warnedNoContext = false;
};

}  // namespace platform
