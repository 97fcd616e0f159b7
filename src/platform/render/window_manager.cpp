#include "platform/render/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>

namespace platform {

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // SDL loads Xlib itself; the same library is asked here, so the game links no X library.
  static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return true;
  using InternAtomFn = Atom (*)(::Display*, const char*, Bool);
  using GetPropertyFn = int (*)(::Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
  using FreeFn = int (*)(void*);
  auto internAtom = reinterpret_cast<InternAtomFn>(dlsym(xlib, "XInternAtom"));
  auto getProperty = reinterpret_cast<GetPropertyFn>(dlsym(xlib, "XGetWindowProperty"));
  auto freeData = reinterpret_cast<FreeFn>(dlsym(xlib, "XFree"));
  if (!internAtom || !getProperty || !freeData) return true;
  ::Display* dpy = info.info.x11.display;
  // A running window manager names its check window on the root window (EWMH).
  Atom check = internAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = getProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data);
  bool present = status == Success && type == XA_WINDOW && count == 1;
  if (data) freeData(data);
  return present;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform
