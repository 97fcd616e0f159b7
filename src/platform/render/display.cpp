/*
 * Opens a GL context in an SDL window or, headless, through EGL, and draws frames in both cases
 * into an offscreen framebuffer that it owns. A frame binds that target, draws, may name its
 * changed part with SetDamage, and ends in Present, which copies to the window and keeps the CPU
 * from running too far ahead of the GPU. Window events set flags that TakeExposed and TakeResized
 * read and clear, and a new size rebuilds the target. GL objects need their context current when
 * they are made or deleted, which fixes the order of setup and teardown.
 */
#include "platform/render/display.h"

// epoxy first: it must see the GL headers before SDL's.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_context.h"
#include "platform/render/screen.h"
#include "platform/render/window_manager.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

// Does not own the display: the pointer returned by Create does, and the destructor clears this
// one.
Display* currentDisplay = nullptr;

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplaySettings& settings) {
  std::unique_ptr<Display> d(new Display());
  d->api = settings.api;
  bool ok = settings.headless ? d->OpenHeadless(settings) : d->OpenWindow(settings);
  // A display that opened only halfway is destroyed on this return, and the destructor releases
  // just the handles that were set.
  if (!ok) return nullptr;
  gl::BeginContext(d->api == GraphicsApi::GLES3);
  // Has to be set before UpdateScreen, which ignores a display that is not the current one.
  currentDisplay = d.get();
  d->UpdateScreen();
  Log::Info(std::string("Display: ") + (d->headless ? "headless " : "window ") +
            std::to_string(d->pixelWidth) + "x" + std::to_string(d->pixelHeight) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return d;
}

Display* Display::Current() { return currentDisplay; }

// Tears down in reverse: GL objects while the context is current, then the context, then the
// window or EGL display. MakeCurrent fails when opening never got as far as a context, and the GL
// calls are then skipped.
Display::~Display() {
  if (MakeCurrent()) {
    DropFences();
    gl::EndContext();  // lets GPU caches drop their names while the context still exists
    DestroyOffscreenTarget();
  }
  if (window) {
    if (glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    SDL_DestroyWindow(window);
    // Video is shut down only if this display started it, as other code may still be using it.
    if (ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (eglDisplay) {
    auto dpy = static_cast<EGLDisplay>(eglDisplay);
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglContext) eglDestroyContext(dpy, static_cast<EGLContext>(eglContext));
    eglTerminate(dpy);
  }
  if (currentDisplay == this) currentDisplay = nullptr;
}

bool Display::OpenWindow(const DisplaySettings& s) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("Display: SDL video init failed: ") + SDL_GetError());
      return false;
    }
    ownsSdlVideo = true;
  }
  // SDL keeps these attributes globally and reads them when the window and the context are
  // created, so they are reset and set before both.
  SDL_GL_ResetAttributes();
  if (api == GraphicsApi::GLES3) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = std::max(1, s.width), h = std::max(1, s.height);
  // A window taller or wider than the screen hides its edges (and the buttons there): shrink
  // it to fit, keeping its shape.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (w > usable.w || h > usable.h)) {
    // The smaller ratio fits both sides: 1600x1200 in a usable area of 1000x600 gives 0.625 and
    // 0.5, so the window opens at 800x600.
    double scale = std::min(double(usable.w) / w, double(usable.h) / h);
    int fitW = std::max(1, int(w * scale)), fitH = std::max(1, int(h * scale));
    Log::Info("Display: the screen is " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
              ", the window opens at " + std::to_string(fitW) + "x" + std::to_string(fitH) +
              " instead of " + std::to_string(w) + "x" + std::to_string(h));
    w = fitW;
    h = fitH;
  }
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    Log::Error(std::string("Display: cannot open a window: ") + SDL_GetError());
    return false;
  }
  glContext = SDL_GL_CreateContext(window);
  if (!glContext) {
    Log::Error(std::string("Display: cannot create a GL context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(glContext));
  if (!s.icon.empty()) SetIcon(s.icon);
  // vsync records what was achieved, not what was asked: it stays false when the driver refuses
  // the swap interval.
  vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  fullscreen = s.fullscreen;
  float ddpi = 0;
  // When SDL cannot tell the density, or reports zero, dpi keeps the value it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    dpi = ddpi;
  // The two sizes can differ on a high-density screen: the window's is in desktop units, the
  // drawable's in real pixels, and the frame target follows the latter.
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
  // Frames are drawn into a target of our own and copied to the window when shown: what a
  // frame leaves there survives the swap, so a frame can redraw only the part that changed
  // (a window's back buffer is undefined after a swap).
  if (!CreateOffscreenTarget(std::max(1, pixelWidth), std::max(1, pixelHeight))) return false;
  backBufferKept = ProbeBackBufferKept();
  return true;
}

// Swaps that copy (software rasterisers under X do) leave the back buffer holding the frame just
// shown; then only a frame's changed part needs copying in. Two swaps of nearly black frames
// tell; anything else (buffers that flip, contents undefined) copies whole frames.
bool Display::ProbeBackBufferKept() {
  // Shows a frame of the given blue level, then reads a corner pixel of the back buffer. The same
  // level coming back means that the swap left the frame in place.
  auto shown = [this](int blue) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, static_cast<float>(blue) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // Starts at zero so that a failed read cannot match level 1 or 2.
    std::uint8_t px[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return px[2] == blue;
  };
  // Two different levels are needed, because leftover contents could match one by chance. A pair
  // of flipping buffers would hand back level 1 after level 2 was shown.
  bool kept = shown(1) && shown(2);
  // The probe drew to the window itself; later drawing expects the offscreen target to be bound.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  return kept;
}

bool Display::OpenHeadless(const DisplaySettings& s) {
  headless = true;
  EGLDisplay dpy = EGL_NO_DISPLAY;
  // The surfaceless platform needs no X server or GPU device; fall back to the default display
  // (which also ends up surfaceless when EGL_PLATFORM says so).
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    Log::Error("Display: no EGL display for headless rendering");
    return false;
  }
  // Stored only after eglInitialize succeeded, as the destructor takes a non-null value to mean
  // that there is a display to terminate.
  eglDisplay = dpy;
  bool es = api == GraphicsApi::GLES3;
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    Log::Error("Display: EGL cannot bind the GL API");
    return false;
  }
  // EGL looks for window-capable configs unless told otherwise, so the pbuffer bit is named to
  // match configs without window support. The colour sizes are minimums.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                  es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                  EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
    Log::Error("Display: no EGL config for headless rendering");
    return false;
  }
  const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, es ? esAttribs : coreAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    Log::Error("Display: EGL cannot create a GL context");
    return false;
  }
  eglContext = ctx;
  // Without a surface there is no default framebuffer, so nothing can be drawn until the offscreen
  // target exists.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    Log::Error("Display: EGL cannot make the surfaceless context current");
    return false;
  }
  // At least one pixel each way, since a framebuffer with a zero-sized attachment is incomplete.
  int w = std::max(1, s.width), h = std::max(1, s.height);
  if (!CreateOffscreenTarget(w, h)) return false;
  windowWidth = pixelWidth = w;
  windowHeight = pixelHeight = h;
  return true;
}

// Deletes the old target before building the new one, so a failure leaves no usable target and the
// caller has to react. On success the new target is bound, the viewport covers it, and its
// contents are cleared to opaque black. The context must be current.
bool Display::CreateOffscreenTarget(int w, int h) {
  DestroyOffscreenTarget();
  GLuint ids[2] = {0, 0};
  glGenRenderbuffers(2, ids);
  colorRb = ids[0];
  depthRb = ids[1];
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  // Depth and stencil share one packed buffer, hence the combined attachment point below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  fbo = f;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Display: offscreen framebuffer incomplete at " + std::to_string(w) + "x" +
               std::to_string(h));
    // The names stay in the members, so the next DestroyOffscreenTarget still releases them.
    return false;
  }
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void Display::DestroyOffscreenTarget() {
  if (fbo) {
    GLuint f = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &f);
  }
  GLuint rbs[2] = {colorRb, depthRb};
  if (colorRb || depthRb) glDeleteRenderbuffers(2, rbs);
  // Zeroed names make a second call do nothing.
  fbo = colorRb = depthRb = 0;
}

// Uses the window's context if there is one, otherwise the EGL one, and returns false when neither
// was created. Code that makes or deletes GL objects outside a frame calls this first, as another
// context may have been made current since.
bool Display::MakeCurrent() {
  if (window && glContext)
    return SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(glContext)) == 0;
  if (eglDisplay && eglContext)
    return eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(eglContext)) == EGL_TRUE;
  return false;
}

void Display::BindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo); }

// Holds the changed part as left, bottom, right and top pixel edges. Edges round outwards so that
// partly covered pixels count: 10.2 to 20.5 becomes 10 to 21. Clamping to the drawable keeps the
// later copy inside the target.
void Display::SetDamage(const Rect& r) {
  int d[4] = {std::clamp(static_cast<int>(std::floor(r.XMin())), 0, pixelWidth),
              std::clamp(static_cast<int>(std::floor(r.YMin())), 0, pixelHeight),
              std::clamp(static_cast<int>(std::ceil(r.XMax())), 0, pixelWidth),
              std::clamp(static_cast<int>(std::ceil(r.YMax())), 0, pixelHeight)};
  if (damaged) {
    // Frames drawn since the last one shown all count.
    d[0] = std::min(d[0], damage[0]);
    // The result is one bounding box, gaps included: 10..21 joined with 30..40 gives 10..40.
    d[1] = std::min(d[1], damage[1]);
    d[2] = std::max(d[2], damage[2]);
    d[3] = std::max(d[3], damage[3]);
  }
  std::copy_n(d, 4, damage);
  damaged = true;
}

// Copies the finished frame to the window and swaps; headless there is nothing to show, and only
// the wait for the GPU remains.
void Display::Present() {
  if (window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips framebuffer copies, so a rectangle left over from drawing would
    // cut the frame.
    glDisable(GL_SCISSOR_TEST);
    // Copying a whole frame costs the software rasteriser more than most frames do.
    int x0 = 0, y0 = 0, x1 = pixelWidth, y1 = pixelHeight;
    // A partial copy is right only if the back buffer still holds the previous frame. Otherwise,
    // or when no damage was named, the whole frame is copied.
    if (damaged && backBufferKept) {
      x0 = damage[0];
      y0 = damage[1];
      x1 = damage[2];
      y1 = damage[3];
    }
    // Cleared even when the whole frame is copied, so that the next frame's damage starts afresh
    // instead of growing from this one. An empty damage skips the copy, but the swap still
    // happens.
    damaged = false;
    if (x1 > x0 && y1 > y0)
      glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the target for both reading and drawing again, so the next frame does not land in the
    // window's buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    SDL_GL_SwapWindow(window);
  }
  WaitForFrameBeforeLast();
}

// Lets at most two frames wait in the GPU's queue. Each call places a fence behind the frame just
// submitted; the first two calls only store theirs, and the third waits for the first frame, moves
// the second fence down and stores its own in the freed slot. Without this, a fast CPU could queue
// frames ahead and input would show up late.
void Display::WaitForFrameBeforeLast() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Without a fence this frame goes unthrottled, and the stored ones stay as they are.
  if (!fence) return;
  if (fenceCount == 2) {
    // The oldest frame must be done before a third one is queued behind it.
    auto oldest = static_cast<GLsync>(fences[0]);
    // The flush bit sends the fence to the GPU if it is still queued, as the wait might otherwise
    // never be met. The limit is in nanoseconds; after a timeout the fence is dropped with a
    // warning and the program goes on.
    GLenum r = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
    if (r == GL_WAIT_FAILED || r == GL_TIMEOUT_EXPIRED) Log::Warning("Display: a frame took over five seconds to finish");
    glDeleteSync(oldest);
    fences[0] = fences[1];
    fenceCount = 1;
  }
  fences[fenceCount++] = fence;
  // Start the newest frame now, so the wait next time is for work already under way.
  glFlush();
}

// Fences belong to the GL context, so this has to run while it is current.
void Display::DropFences() {
  for (int i = 0; i < fenceCount; ++i) glDeleteSync(static_cast<GLsync>(fences[i]));
  fenceCount = 0;
}

// Publishes the size to the Screen globals, from which cameras work out their pixel rectangles.
// Other displays are ignored so that they cannot overwrite the current one's values.
void Display::UpdateScreen() {
  if (currentDisplay != this) return;
  Screen::width = pixelWidth;
  Screen::height = pixelHeight;
  Screen::dpi = dpi;
  Screen::fullScreen = fullscreen;
}

bool Display::ReadPixelsRGBA(int x, int y, int w, int h, std::uint8_t* out) const {
  int x0 = std::clamp(x, 0, pixelWidth), y0 = std::clamp(y, 0, pixelHeight);
  int x1 = std::clamp(x + w, 0, pixelWidth), y1 = std::clamp(y + h, 0, pixelHeight);
  // Refuses a region that is empty or reaches outside the drawable instead of filling part of it:
  // x = 790 with w = 20 on 800 pixels clamps to a width of 10, and the call returns false. On
  // success out receives w * h * 4 bytes, bottom row first.
  if (x1 <= x0 || y1 <= y0 || x1 - x0 != w || y1 - y0 != h) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  // The screen has no transparency; keep blending leftovers out of captures.
  for (std::size_t i = 3, n = std::size_t(w) * std::size_t(h) * 4; i < n; i += 4) out[i] = 255;
  return true;
}

std::unique_ptr<Texture2D> Display::ReadPixels() const {
  return ReadPixels(Rect(0, 0, float(pixelWidth), float(pixelHeight)));
}

// Rounds the region outwards and cuts it to the drawable, so the texture can be smaller than asked
// for; an empty result gives null. As the region is already cut, the size check in ReadPixelsRGBA
// passes.
std::unique_ptr<Texture2D> Display::ReadPixels(const Rect& r) const {
  int x0 = std::clamp(int(std::floor(r.XMin())), 0, pixelWidth);
  int y0 = std::clamp(int(std::floor(r.YMin())), 0, pixelHeight);
  int x1 = std::clamp(int(std::ceil(r.XMax())), 0, pixelWidth);
  int y1 = std::clamp(int(std::ceil(r.YMax())), 0, pixelHeight);
  if (x1 <= x0 || y1 <= y0) {
    Log::Warning("Display: ReadPixels of an empty region");
    return nullptr;
  }
  int w = x1 - x0, h = y1 - y0;
  std::vector<Color32> pixels(std::size_t(w) * std::size_t(h));
  static_assert(sizeof(Color32) == 4, "Color32 is read back as packed RGBA bytes");
  ReadPixelsRGBA(x0, y0, w, h, reinterpret_cast<std::uint8_t*>(pixels.data()));
  auto tex = std::make_unique<Texture2D>(w, h);
  tex->name = "Screen";
  // Both GL and the texture keep the bottom row first, so no flip is needed here.
  tex->SetPixels32(pixels);
  tex->Apply();
  return tex;
}

void Display::OnWindowEvent(const SDL_WindowEvent& e) {
  // Events of other windows are skipped. Headless there is no window to compare with, so each
  // event is taken.
  if (window && e.windowID != SDL_GetWindowID(window)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      // SDL can send both events for one change; the second then finds the size unchanged and
      // rebuilds nothing.
      HandleResize(e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized = false;
      // The window's contents may have been lost while it was hidden, so a redraw is asked for.
      exposed = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed = true;
      break;
    default:
      break;
  }
}

// With a window, the arguments are ignored and SDL is asked for the sizes, because events carry
// desktop units and the target needs pixels. Headless, the arguments are the new pixel size, and
// zero or unchanged values do nothing.
void Display::HandleResize(int width, int height) {
  int oldW = pixelWidth, oldH = pixelHeight;
  if (window) {
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    // The target is rebuilt only for a real change to a non-zero size, so minimising keeps the old
    // one and its picture.
    if ((pixelWidth != oldW || pixelHeight != oldH) && pixelWidth > 0 && pixelHeight > 0 &&
        !(MakeCurrent() && CreateOffscreenTarget(pixelWidth, pixelHeight)))
      Log::Error("Display: cannot resize the window's frame target to " + std::to_string(pixelWidth) + "x" +
                 std::to_string(pixelHeight));
  } else if (width > 0 && height > 0 && (width != pixelWidth || height != pixelHeight)) {
    if (MakeCurrent() && CreateOffscreenTarget(width, height)) {
      windowWidth = pixelWidth = width;
      windowHeight = pixelHeight = height;
    } else {
      Log::Error("Display: cannot resize the offscreen target, keeping " +
                 std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
      // The failed attempt has already deleted the old target, so one of the old size is made
      // again.
      CreateOffscreenTarget(pixelWidth, pixelHeight);
    }
  }
  if (pixelWidth != oldW || pixelHeight != oldH) {
    // A rebuilt target starts out black, so a resize also asks for a full redraw.
    resized = exposed = true;
    Log::Info("Display: drawable " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
  }
  // A minimised window reports a zero drawable; keep the last real size for game code.
  if (pixelWidth > 0 && pixelHeight > 0) UpdateScreen();
}

// Reading clears the flag, so several events between two calls count as one and only the first
// caller sees them.
bool Display::TakeExposed() {
  bool e = exposed;
  exposed = false;
  return e;
}

bool Display::TakeResized() {
  bool r = resized;
  resized = false;
  return r;
}

void Display::SetIcon(const std::string& resourcePath) {
  auto image = Resources::Load<Texture2D>(resourcePath);
  if (!image || image->Width() <= 0 || image->Height() <= 0) {
    Log::Warning("Display: no window icon at '" + resourcePath + "'");
    return;
  }
  const int w = image->Width(), h = image->Height();
  std::vector<Color32> pixels = image->GetPixels32();
  // Textures keep the bottom row first; window icons want the top row first.
  std::vector<Color32> rows(pixels.size());
  // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + std::ptrdiff_t(y) * w, w, rows.begin() + std::ptrdiff_t(h - 1 - y) * w);
  // The surface borrows the pixels in rows without copying them, so rows must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("Display: cannot make the window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Switches in one of three ways: by covering the screen when no window manager runs, by undoing
// that, or through SDL's own desktop fullscreen. A failed switch returns early and leaves
// fullscreen as it was. Headless displays and repeated requests do nothing.
void Display::SetFullscreen(bool on) {
  if (!window || on == fullscreen) return;
  if (on) {
    // The window's place and size are noted before anything changes, because the borderless route
    // has to restore them itself.
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    SDL_GetWindowSize(window, &windowedW, &windowedH);
  }
  if (on && !HasWindowManager(window)) {
    // Nobody would act on SDL's request here, yet SDL would report the screen's size: cover the
    // screen with the window itself, which a bare server does at once.
    SDL_Rect bounds;
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
      Log::Warning(std::string("Display: fullscreen switch failed: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    // Remembers which route was taken, so that leaving undoes this one even if a window manager
    // has started since.
    borderlessFullscreen = true;
  } else if (!on && borderlessFullscreen) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, windowedX, windowedY);
    borderlessFullscreen = false;
  } else if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Display: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen = on;
  Log::Info(std::string("Display: ") + (on ? "fullscreen" : "windowed") +
            (borderlessFullscreen ? " (no window manager: a borderless window over the screen)" : ""));
  // Picks up the new drawable size at once instead of waiting for SDL's event; the zeros are not
  // read, as a window exists here.
  HandleResize(0, 0);
  UpdateScreen();
}

void Display::SetTitle(const std::string& title) {
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace platform
