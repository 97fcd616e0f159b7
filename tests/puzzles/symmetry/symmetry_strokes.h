#pragma once
// Script lines that play a symmetry level as a careful player would: short upward strokes
// through every marker of the level being played, read from a dump-ui file of the screen.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/game_run.h"

namespace symmetrytest {

struct Point {
  float x = 0.0f, y = 0.0f;
};

// The screen centres of the markers of the shown level whose object name does not end in
// " #0" (the training overlay), from a dump-ui file.
inline std::vector<Point> MarkerCentres(const std::string& dumpFile) {
  std::vector<Point> out;
  auto widgets = nlohmann::json::parse(testsupport::ReadFile(dumpFile), nullptr, false);
  if (widgets.is_discarded()) return out;
  for (const auto& w : widgets) {
    const std::string path = w.value("path", "");
    const std::string name = w.value("name", "");
    if (name.rfind("Point ", 0) != 0 || path.find("Levels/") == std::string::npos) continue;
    if (path.find(" #0/") != std::string::npos) continue;
    const auto& r = w["rect"];
    out.push_back({r["x"].get<float>() + r["w"].get<float>() / 2.0f, r["y"].get<float>() + r["h"].get<float>() / 2.0f});
  }
  return out;
}

// Three short upward strokes through each marker, side by side. The markers under the solved
// dialogs' buttons (at the default window) come first: strokes still going once the level is
// solved land on the dialog, and must not press its button.
inline std::string StrokeThrough(std::vector<Point> markers) {
  auto underButtons = [](const Point& p) { return p.x > 110.0f && p.x < 430.0f && p.y > 290.0f && p.y < 520.0f; };
  std::stable_partition(markers.begin(), markers.end(), underButtons);
  std::string script;
  char line[128];
  for (const Point& p : markers)
    for (float dx : {-12.0f, 0.0f, 12.0f}) {
      std::snprintf(line, sizeof line, "drag 0 %.1f %.1f %.1f %.1f 6\n", p.x + dx, p.y - 28.0f, p.x + dx, p.y + 28.0f);
      script += line;
    }
  return script;
}

}  // namespace symmetrytest
