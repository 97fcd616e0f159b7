// Strokes at every speed on every screen shape, through the real binary: one upward stroke up
// the middle of the play screen, in as few or as many moves as a player makes, must turn every
// sequin under the finger. Read back from the object dump, so a sequin left edge-on (showing
// neither picture) counts as a failure even where a screenshot would hide it.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;
using nlohmann::json;

namespace {

const json* FindNode(const json& nodes, const std::string& name) {
  for (const json& n : nodes) {
    if (n.value("name", "") == name) return &n;
    if (const json* found = FindNode(n["children"], name)) return found;
  }
  return nullptr;
}

struct Trail {
  int under = 0;    // sequins in the two columns under the finger, away from the stroke's ends
  int flipped = 0;  // of those, the ones showing the stroke's picture (side 0)
  std::vector<std::string> missed;
};

// The sequins whose centres lie within half a cell of the finger's path, between 20 % and 80 %
// of the screen height (the stroke runs from 15 % to 85 %). The finger's world line comes from
// the main camera: unrotated, looking down +Z at the board plane z = 0.
Trail ReadTrail(const json& dump, float fieldOfView) {
  Trail t;
  const json* cam = FindNode(dump, "Main Camera");
  const json* def = FindNode(dump, "def");
  if (!cam || !def) return t;
  float cx = (*cam)["position"][0], cy = (*cam)["position"][1], cz = (*cam)["position"][2];
  float halfHeight = -cz * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  float lo = cy - 0.6f * halfHeight, hi = cy + 0.6f * halfHeight;
  for (const json& piece : (*def)["children"]) {
    float x = piece["position"][0], y = piece["position"][1];
    if (std::fabs(x - cx) >= 0.15f || y <= lo || y >= hi) continue;
    ++t.under;
    bool side0 = false;
    for (const json& face : piece["children"])
      if (face["name"] == "Side0") side0 = face["active"];
    if (side0)
      ++t.flipped;
    else
      t.missed.push_back(json::array({x, y}).dump());
  }
  return t;
}

class BoardStrokes : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardStrokes, EveryStrokeSpeedTurnsEverySequinUnderTheFinger) {
  const std::string window = GetParam();
  for (int moves : {8, 14, 22, 30, 45, 70}) {
    SCOPED_TRACE(window + ", " + std::to_string(moves) + " moves");
    TempDir dir;
    std::string dump = dir.File("objects.json");
    std::string script = "frames 10\ntap-object text:Play\nframes 40\ntap-object LockItemSimple0\nframes 20\n";
    script += "drag 0 50% 15% 50% 85% ";
    script += std::to_string(moves);
    script += "\nframes 5\ndump-objects ";
    script += dump;
    script += '\n';
    GameRun run = RunGame(script, dir.File("data"), {"--window", window});
    ASSERT_EQ(run.status, 0) << run.output;
    json objects = json::parse(ReadFile(dump), nullptr, false);
    ASSERT_FALSE(objects.is_discarded());
    Trail trail = ReadTrail(objects, 30.0f);  // the camera's field of view in Data/board.json
    EXPECT_GT(trail.under, 20);
    std::string missed;
    for (const std::string& m : trail.missed) {
      missed += m;
      missed += ' ';
    }
    EXPECT_EQ(trail.flipped, trail.under) << "left unturned: " << missed;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardStrokes, ::testing::Values("540x960", "768x1024", "1080x2340"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == 'x') c = '_';
                           return "w" + name;
                         });

}  // namespace
