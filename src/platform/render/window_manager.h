#pragma once
// What the desktop around a window can do, asked of the windowing system directly where SDL
// does not tell.
struct SDL_Window;

namespace platform {

// Whether a window manager runs on the window's display. Without one (a bare X server) nobody
// acts on a fullscreen request, yet SDL then reports the screen's size as the window's, and
// frames drawn at that size no longer fit the window. True where it cannot be told.
bool HasWindowManager(SDL_Window* window);

}  // namespace platform
