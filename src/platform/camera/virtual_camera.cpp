#include <algorithm>
#include <cmath>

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
  return "?";
}

namespace {

struct Rgb {
  float r, g, b;
};

inline Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
inline Color32 Pack(Rgb c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Color32(b(c.r), b(c.g), b(c.b), 255);
}

class VirtualCamera : public CameraSource {
 public:
  explicit VirtualCamera(int index) : index(index) {}

  void Start(int width, int height, int fps) override {
    w = std::clamp(width, 16, 1920);
    h = std::clamp(height, 16, 1080);
    w -= w % 2;
    period = 1.0 / std::clamp(fps, 1, 60);
    lastFrame = -1;
    status = CameraStatus::Playing;
  }
  void Stop() override { status = CameraStatus::Stopped; }
  CameraStatus Status() const override { return status; }

  bool TakeFrame(CameraFrame& out, double now) override {
    if (status != CameraStatus::Playing) return false;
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
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    if (index % 2 == 0)
      Meadow(out, t);
    else
      Face(out, t);
  }

  // Sky, a sun crossing it, two rows of hills drifting at different speeds, a ball bouncing on
  // the front hill and a red post at the left edge (which side is left shows mirroring).
  void Meadow(CameraFrame& out, float t) const {
    const float aspect = static_cast<float>(w) / h;
    const float sunX = std::fmod(0.15f + t * 0.05f, 1.3f) - 0.15f, sunY = 0.78f;
    const float ballX = 0.62f + 0.18f * std::sin(t * 0.9f);
    const float ballY = 0.30f + 0.28f * std::abs(std::sin(t * 2.6f));
    for (int y = 0; y < h; ++y) {
      const float v = (y + 0.5f) / h;
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) / w;
        Rgb c = Mix({0.55f, 0.78f, 0.98f}, {0.20f, 0.45f, 0.90f}, v);
        const float sd = std::hypot((u - sunX) * aspect, v - sunY);
        c = Mix(c, {1.0f, 0.93f, 0.55f}, 1.0f - Smooth(0.09f, 0.11f, sd));
        const float back = 0.42f + 0.06f * std::sin(u * 7.0f + t * 0.3f);
        if (v < back) c = Mix({0.40f, 0.68f, 0.38f}, {0.30f, 0.58f, 0.30f}, v / back);
        const float front = 0.26f + 0.05f * std::sin(u * 11.0f - t * 0.7f + 1.3f);
        if (v < front) c = Mix({0.25f, 0.62f, 0.22f}, {0.34f, 0.75f, 0.28f}, v / front);
        const float bd = std::hypot((u - ballX) * aspect, v - ballY);
        if (bd < 0.07f) c = Mix({0.95f, 0.35f, 0.55f}, {1.0f, 0.75f, 0.85f}, Smooth(0.07f, 0.0f, std::hypot((u - ballX + 0.02f) * aspect, v - ballY - 0.02f)));
        if (u > 0.05f && u < 0.1f && v < 0.55f) c = {0.85f, 0.15f, 0.15f};
        row[x] = Pack(c);
      }
    }
  }

  // A round face on a warm wall whose eyes look around and whose mouth smiles and rests, and
  // a blue picture frame at the left edge.
  void Face(CameraFrame& out, float t) const {
    const float aspect = static_cast<float>(w) / h;
    const float lookX = 0.03f * std::sin(t * 1.3f), lookY = 0.02f * std::cos(t * 0.8f);
    const float smile = 0.5f + 0.5f * std::sin(t * 0.6f);
    for (int y = 0; y < h; ++y) {
      const float v = (y + 0.5f) / h;
      Color32* row = out.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f) / w;
        const float px = (u - 0.5f) * aspect, py = v - 0.5f;
        Rgb c = Mix({0.98f, 0.86f, 0.70f}, {0.93f, 0.74f, 0.58f}, v);
        if (u > 0.04f && u < 0.18f && v > 0.55f && v < 0.85f) c = {0.20f, 0.35f, 0.80f};
        const float r = std::hypot(px, py);
        if (r < 0.33f) c = Mix({1.0f, 0.82f, 0.66f}, {0.95f, 0.70f, 0.55f}, Smooth(0.2f, 0.33f, r));
        for (float ex : {-0.11f, 0.11f}) {
          const float e = std::hypot(px - ex, py - 0.08f);
          if (e < 0.06f) c = {1.0f, 1.0f, 1.0f};
          if (std::hypot(px - ex - lookX, py - 0.08f - lookY) < 0.028f) c = {0.15f, 0.12f, 0.2f};
        }
        const float mouthY = -0.12f - 0.04f * smile * std::cos(px * 8.0f);
        if (std::abs(px) < 0.14f && std::abs(py - mouthY) < 0.018f) c = {0.75f, 0.25f, 0.30f};
        row[x] = Pack(c);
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
