#pragma once
// The GL context and the surface frames are drawn to: an SDL window with an OpenGL 3.3 core
// context, or a headless context (EGL on Mesa's surfaceless platform, no X server) drawing into
// a framebuffer object of the requested size. The renderer draws the same frames into either;
// only Present() and the window events differ.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/rect.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace platform {

class Texture2D;

enum class GraphicsApi : std::uint8_t {
  OpenGL33,  // desktop core profile
  GLES3,     // the phone build's API; headless only on desktop (proves the shaders stay portable)
};

struct DisplaySettings {
  int width = 540;  // window size in points (headless: pixels)
  int height = 960;
  std::string title = "Paillette";
  std::string icon = "UI/AppIcon";  // resource path of the window icon ("" for none)
  bool headless = false;
  bool resizable = true;
  bool fullscreen = false;
  bool highDpi = true;
  bool vsync = true;  // asked for; refused by some servers (the loop paces itself then)
  GraphicsApi api = GraphicsApi::OpenGL33;
};

class Display {
 public:
  // Opens the window or the headless context and makes it current. Null (with a log line)
  // when no GL context can be had.
  static std::unique_ptr<Display> Create(const DisplaySettings& settings);
  // The display opened last and still alive, or null.
  static Display* Current();

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool Headless() const { return headless; }
  GraphicsApi Api() const { return api; }
  bool MakeCurrent();

  // Drawable size in pixels (what Screen::width/height report).
  int PixelWidth() const { return pixelWidth; }
  int PixelHeight() const { return pixelHeight; }
  // Window size in points; pixels per point is the HiDPI factor for mapping mouse positions.
  int WindowWidth() const { return windowWidth; }
  int WindowHeight() const { return windowHeight; }
  float PixelsPerPoint() const { return windowWidth > 0 ? float(pixelWidth) / float(windowWidth) : 1.0f; }

  // The framebuffer the renderer draws into: the display's own target, window or not (a
  // window gets it copied in when the frame is shown).
  std::uint32_t Framebuffer() const { return fbo; }
  void BindFramebuffer() const;

  // Shows the frame drawn since the last call (window; headless the frame stays in the target)
  // and then waits until the frame before it is finished: a software rasteriser queues frames
  // without bound otherwise, about a megabyte and a half each. At most two frames are in flight.
  void Present();
  // The part of the target a frame drawn since the last Present() changed (several add up);
  // Present() copies only that into a window whose back buffer is known to keep the last
  // frame shown, and everything otherwise.
  void SetDamage(const Rect& pixels);
  // The pixels of the frame drawn so far (row 0 at the bottom, opaque): call it between drawing
  // and Present(); headless the frame stays readable until the next one is drawn.
  std::unique_ptr<Texture2D> ReadPixels() const;
  // A sub-rectangle of it in pixels, clamped to the drawable.
  std::unique_ptr<Texture2D> ReadPixels(const Rect& pixels) const;
  // Raw RGBA bytes of the region, row 0 at the bottom; false when the region is empty.
  bool ReadPixelsRGBA(int x, int y, int w, int h, std::uint8_t* out) const;

  // Window state, fed by the app loop from SDL window events.
  void OnWindowEvent(const SDL_WindowEvent& event);
  // Re-reads the drawable size (window) or resizes the offscreen target (headless).
  void HandleResize(int width, int height);
  bool HasFocus() const { return focused; }
  bool IsMinimized() const { return minimized; }
  // True once per size change, so the UI can re-layout; cleared by the call.
  bool TakeResized();
  // True once after the window was uncovered or shown again (its pixels may be gone, so the
  // next frame is drawn even if nothing changed); cleared by the call.
  bool TakeExposed();

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen); }
  bool IsFullscreen() const { return fullscreen; }
  void SetTitle(const std::string& title);
  // Whether swaps wait for the display's refresh (false under Xvfb and headless).
  bool HasVsync() const { return vsync; }
  SDL_Window* Window() const { return window; }

 private:
  Display() = default;
  bool OpenWindow(const DisplaySettings& s);
  bool OpenHeadless(const DisplaySettings& s);
  void SetIcon(const std::string& resourcePath);
  bool CreateOffscreenTarget(int w, int h);
  void DestroyOffscreenTarget();
  void UpdateScreen();
  void WaitForFrameBeforeLast();
  bool ProbeBackBufferKept();
  void DropFences();

  bool headless = false;
  GraphicsApi api = GraphicsApi::OpenGL33;
  int pixelWidth = 0, pixelHeight = 0;
  int windowWidth = 0, windowHeight = 0;
  bool focused = true;
  bool minimized = false;
  bool fullscreen = false;
  // Fullscreen made by hand (a borderless window over the whole screen) where no window
  // manager would act on the request; the windowed place to go back to.
  bool borderlessFullscreen = false;
  int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
  bool vsync = false;
  bool resized = false;
  bool exposed = false;
  bool backBufferKept = false;  // swaps copy and leave the back buffer as it was
  bool damaged = false;
  int damage[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the frame about to be shown
  bool ownsSdlVideo = false;
  float dpi = 96.0f;

  SDL_Window* window = nullptr;
  void* glContext = nullptr;  // SDL_GLContext

  void* eglDisplay = nullptr;  // EGLDisplay
  void* eglContext = nullptr;  // EGLContext
  std::uint32_t fbo = 0, colorRb = 0, depthRb = 0;
  // Fences after the last presented frames, oldest first (GLsync handles).
  void* fences[2] = {nullptr, nullptr};
  int fenceCount = 0;
};

}  // namespace platform
