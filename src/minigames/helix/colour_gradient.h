/*
 * Evaluate finds the first key at or after the given time and blends from the key before it. That
 * search needs keys in time order, which the constructor sets up by sorting, so callers may pass
 * them in any order.
 */
#pragma once
// A colour that runs through keys over a 0..1 time: linear between neighbouring keys, the end
// keys' colours outside them.
#include <algorithm>
#include <vector>

#include "platform/math/color.h"

namespace helix {

struct ColourKey {
  platform::Color color;
  float time = 0.0f;
};

class ColourGradient {
 public:
  ColourGradient() = default;
  explicit ColourGradient(std::vector<ColourKey> keysByTime) : keys(std::move(keysByTime)) {
    std::sort(keys.begin(), keys.end(), [](const ColourKey& a, const ColourKey& b) { return a.time < b.time; });
  }

  platform::Color Evaluate(float t) const {
    // A default-built gradient has no keys, and front() below needs at least one.
    if (keys.empty()) return platform::Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        const ColourKey& a = keys[i - 1];
        const ColourKey& b = keys[i];
        const float span = b.time - a.time;
        // For white at 0 and red at 1, a time of 0.25 gives f = 0.25 and a green channel of 0.75.
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return platform::Color(a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                               a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f);
      }
    }
    return keys.back().color;
  }

 private:
  std::vector<ColourKey> keys;
};

}  // namespace helix
