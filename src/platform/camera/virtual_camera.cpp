/*
 * Gives camera states their names and draws moving pictures for a camera that has no device behind
 * it. It runs wholly on the caller's thread: TakeFrame turns the clock into a frame number and, if
 * that number is new, Render draws the scene for its time from scratch. Scenes work in fractions
 * of the picture, with row 0 at the bottom, and paint from back to front, so the order of the
 * drawing calls decides what covers what. Start must come first, as a stopped camera yields no
 * frames.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/camera/camera_source.h"

namespace platform {

const char* CameraStatusName(CameraStatus status) {
  switch (status) {
    case CameraStatus::Stopped: return "stopped";
    case CameraStatus::Starting: return "starting";
    case CameraStatus::Playing: return "playing";
    case CameraStatus::NotFound: return "not found";
    case CameraStatus::FormatRefused: return "format refused";
    case CameraStatus::Lost: return "lost";
    case CameraStatus::Stalled: return "stalled";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can warn
  // when a new one is not handled.
  return "?";
}

namespace {

struct Rgb {
  float r, g, b;
};

inline Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Rises from 0 at e0 to 1 at e1 with a flat start and end: a quarter of the way gives 0.0625 *
// 2.5, about 0.16. The two edges must differ, as their distance is the divisor.
inline float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
inline Color32 Pack(Rgb c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, which is
  // cut to 255.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Color32(b(c.r), b(c.g), b(c.b), 255);
}

class VirtualCamera : public CameraSource {
 public:
  explicit VirtualCamera(int index) : index(index) {}

  void Start(int width, int height, int fps) override {
    w = std::clamp(width, 16, 1920);
    h = std::clamp(height, 16, 1080);
    // Makes the width even, 321 becoming 320; the lower limit of 16 is even, so the width cannot
    // fall below it.
    w -= w % 2;
    period = 1.0 / std::clamp(fps, 1, 60);
    // No frame has this number when the clock is at zero or later, so the first TakeFrame after
    // Start delivers a picture.
    lastFrame = -1;
    status = CameraStatus::Playing;
  }
  void Stop() override { status = CameraStatus::Stopped; }
  CameraStatus Status() const override { return status; }

  bool TakeFrame(CameraFrame& out, double now) override {
    if (status != CameraStatus::Playing) return false;
    // At 24 fps, times 0.10 and 0.12 both give frame 2, so the second call returns false, while
    // 0.13 gives frame 3. Frames missed between two calls are skipped, not made up for.
    const long long frame = static_cast<long long>(std::floor(now / period));
    if (frame == lastFrame) return false;
    lastFrame = frame;
    Render(out, static_cast<float>(frame * period));
    if (mirrored) MirrorFrame(out);
    return true;
  }

 private:
  void Render(CameraFrame& out, float t) const {
    out.width = w;
    out.height = h;
    // The scenes write every pixel before they blend anything on top, so old contents of a reused
    // buffer do not show through.
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    if (index % 2 == 0)
      Meadow(out, t);
    else
      Face(out, t);
  }

  // A soft-edged disc of colour `inner` (fading to `outer` toward its rim when they differ),
  // drawn only over its own box.
  void Disc(CameraFrame& out, float cx, float cy, float radius, Rgb inner, Rgb outer, float shade) const {
    // Distances are measured in picture heights so that discs come out round. At 320x240 a radius
    // of 0.3 is 72 rows, and 0.3 / 1.333 of the width is 72 columns as well.
    const float aspect = static_cast<float>(w) / h, px = 1.5f / h;
    // The box includes the soft rim and a spare pixel, and is cut to the picture so that a disc
    // partly outside writes no stray pixels.
    const int x0 = std::max(0, static_cast<int>((cx - (radius + px) / aspect) * w) - 1);
    const int x1 = std::min(w, static_cast<int>((cx + (radius + px) / aspect) * w) + 2);
    const int y0 = std::max(0, static_cast<int>((cy - radius - px) * h) - 1);
    const int y1 = std::min(h, static_cast<int>((cy + radius + px) * h) + 2);
    for (int y = y0; y < y1; ++y) {
      const float dv = (y + 0.5f) / h - cy;
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = x0; x < x1; ++x) {
        const float du = ((x + 0.5f) / w - cx) * aspect;
        const float d = std::sqrt(du * du + dv * dv);
        const float a = 1.0f - Smooth(radius, radius + px, d);
        if (a <= 0.0f) continue;
        // `shade` is where the gradient ends, in radii: 1.2 on a radius of 0.05 ends at 0.06,
        // beyond the rim. Zero means a plain fill and also avoids calling Smooth with equal edges.
        const Rgb fill = shade > 0.0f ? Mix(inner, outer, Smooth(0.0f, radius * shade, d)) : inner;
        const Color32 o = row[x];
        const Rgb under{o.r / 255.0f, o.g / 255.0f, o.b / 255.0f};
        row[x] = Pack(Mix(under, fill, a));
      }
    }
  }

  // Sky, a sun crossing it, two rows of hills drifting at different speeds, a ball bouncing on
  // the front hill and a red post left of the middle (which side is left shows mirroring). The
  // middle of the picture holds what moves: a portrait view shows only that part.
  void Meadow(CameraFrame& out, float t) const {
    const float px = 1.5f / h;  // edges soft over about a pixel and a half
    // Ridge heights depend only on the column, so they are worked out once per frame. The back
    // ridge stays within 0.37 to 0.47 and the front within 0.22 to 0.30, so they never cross and v
    // / b and v / f never divide by zero.
    std::vector<float> back(static_cast<std::size_t>(w)), front(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      back[static_cast<std::size_t>(x)] = 0.42f + 0.05f * std::sin(u * 9.0f + t * 0.3f);
      front[static_cast<std::size_t>(x)] = 0.26f + 0.04f * std::sin(u * 13.0f - t * 0.7f + 1.3f);
    }
    for (int y = 0; y < h; ++y) {
      const float v = (y + 0.5f) / h;
      const Rgb sky = Mix({0.55f, 0.78f, 0.98f}, {0.20f, 0.45f, 0.90f}, v);
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const float b = back[static_cast<std::size_t>(x)], f = front[static_cast<std::size_t>(x)];
        Rgb c = sky;
        if (v < b + px) c = Mix(c, Mix({0.30f, 0.58f, 0.30f}, {0.40f, 0.68f, 0.38f}, v / b), 1.0f - Smooth(b - px, b, v));
        // Blends over the colour that already holds the back hills, so it has to come second.
        if (v < f + px) c = Mix(c, Mix({0.34f, 0.75f, 0.28f}, {0.25f, 0.62f, 0.22f}, v / f), 1.0f - Smooth(f - px, f, v));
        row[x] = Pack(c);
      }
    }
    const int p0 = static_cast<int>(0.35f * w), p1 = static_cast<int>(0.38f * w), top = static_cast<int>(0.55f * h);
    for (int y = 0; y < top; ++y)
      for (int x = p0; x < p1; ++x) out.pixels[static_cast<std::size_t>(y) * w + x] = Pack({0.85f, 0.15f, 0.15f});
    Disc(out, 0.5f + 0.16f * std::sin(t * 0.25f), 0.8f, 0.07f, {1.0f, 0.93f, 0.55f}, {1.0f, 0.93f, 0.55f}, 0.0f);
    // The absolute sine gives the bounce: height runs from 0.3 to 0.55 with a sharp turn at the
    // bottom and a slow one at the top.
    Disc(out, 0.55f + 0.1f * std::sin(t * 0.9f), 0.3f + 0.25f * std::abs(std::sin(t * 2.6f)), 0.05f,
         {1.0f, 0.75f, 0.85f}, {0.95f, 0.35f, 0.55f}, 1.2f);
  }

  // A round face on a warm wall whose eyes look around and whose mouth smiles and rests, and
  // a blue picture frame left of it.
  void Face(CameraFrame& out, float t) const {
    const float aspect = static_cast<float>(w) / h;
    const float px = 1.5f / h;
    const float lookX = 0.03f * std::sin(t * 1.3f), lookY = 0.02f * std::cos(t * 0.8f);
    const float smile = 0.5f + 0.5f * std::sin(t * 0.6f);
    for (int y = 0; y < h; ++y) {
      const float v = (y + 0.5f) / h;
      const Rgb wall = Mix({0.98f, 0.86f, 0.70f}, {0.93f, 0.74f, 0.58f}, v);
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) / w;
        row[x] = Pack(u > 0.3f && u < 0.36f && v > 0.7f && v < 0.9f ? Rgb{0.20f, 0.35f, 0.80f} : wall);
      }
    }
    Disc(out, 0.5f, 0.45f, 0.3f, {1.0f, 0.82f, 0.66f}, {0.95f, 0.70f, 0.55f}, 1.0f);
    for (float ex : {-0.1f, 0.1f}) {
      // Eye offsets are in picture heights and are divided by the aspect to become fractions of
      // the width. The white is drawn first, so the pupil lands on it.
      Disc(out, 0.5f + ex / aspect, 0.52f, 0.05f, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f);
      Disc(out, 0.5f + (ex + lookX) / aspect, 0.52f + lookY, 0.024f, {0.15f, 0.12f, 0.2f}, {0.15f, 0.12f, 0.2f}, 0.0f);
    }
    for (int y = 0; y < h; ++y) {
      const float fy = (y + 0.5f) / h - 0.45f;
      if (fy > 0.0f || fy < -0.2f) continue;
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const float fx = ((x + 0.5f) / w - 0.5f) * aspect;
        if (std::abs(fx) >= 0.13f) continue;
        // With smile at 1 the middle lies at -0.15 and the corners, where the cosine is about
        // 0.51, near -0.13, so the line curves up at its ends. With smile at 0 it is flat at
        // -0.11.
        const float mouthY = -0.11f - 0.04f * smile * std::cos(fx * 8.0f);
        const float a = 1.0f - Smooth(0.014f, 0.014f + px, std::abs(fy - mouthY));
        if (a <= 0.0f) continue;
        const Color32 o = row[x];
        row[x] = Pack(Mix({o.r / 255.0f, o.g / 255.0f, o.b / 255.0f}, {0.75f, 0.25f, 0.30f}, a));
      }
    }
  }

  int index = 0;
  int w = 320, h = 240;
  double period = 1.0 / 24.0;
  long long lastFrame = -1;
  CameraStatus status = CameraStatus::Stopped;
};

}  // namespace

std::unique_ptr<CameraSource> MakeVirtualCamera(int index) { return std::make_unique<VirtualCamera>(index); }

}  // namespace platform
