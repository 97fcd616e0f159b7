#pragma once
// The screen as game code sees it: the drawable size in pixels and its density. The display
// writes these when it opens and on every resize; tests may set them directly.
namespace platform {

class Screen {
 public:
  static inline int width = 540;    // pixels
  static inline int height = 960;   // pixels
  static inline float dpi = 96.0f;  // dots per inch of the display the window is on
  static inline bool fullScreen = false;
};

}  // namespace platform
