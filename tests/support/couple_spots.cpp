/*
 * Learns marker positions by playing the prefix in a throwaway run that dumps its interface as
 * JSON, then turns a position into script drags. A failed run or unreadable dump gives an empty
 * list, so callers should check the size before indexing.
 */
#include "support/couple_spots.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/game_run.h"

namespace testsupport {

std::vector<ScreenPoint> CoupleSpots(const std::string& prefix, const std::string& dataDir,
                                     const std::vector<std::string>& args) {
  // A data folder of its own, so the look leaves the real run's progress alone.
  std::filesystem::path probe = std::filesystem::path(dataDir) / "spots-probe";
  std::string file = (probe / "couple-spots.json").string();
  GameRun run = RunGame(prefix + "dump-ui \"" + file + "\"\nquit 0\n", probe.string(), args);
  std::vector<ScreenPoint> out;
  if (run.status != 0) return out;
  auto ui = nlohmann::json::parse(ReadFile(file), nullptr, false);
  if (ui.is_discarded()) return out;
  // Looks up Marker0, Marker1 and so on until a number is missing, so the result follows the
  // numbering, not the dump's order, and a gap ends the list.
  for (int i = 0;; ++i) {
    bool found = false;
    for (const auto& w : ui)
      if (w["name"] == "Marker" + std::to_string(i)) {
        const auto& r = w["rect"];
        out.push_back({static_cast<int>(r["x"].get<double>() + r["w"].get<double>() / 2),
                       static_cast<int>(r["y"].get<double>() + r["h"].get<double>() / 2)});
        found = true;
        break;
      }
    if (!found) break;
  }
  std::filesystem::remove_all(probe);
  return out;
}

std::string StrokeSpot(ScreenPoint p) {
  std::string out;
  // Seven parallel strokes 8 pixels apart: for x = 200 they run from 176 to 224, each 110 pixels
  // tall and centred on the spot.
  for (int dx : {-24, -16, -8, 0, 8, 16, 24})
    out += "drag 0 " + std::to_string(p.x + dx) + " " + std::to_string(p.y - 55) + " " + std::to_string(p.x + dx) +
           " " + std::to_string(p.y + 55) + " 10\n";
  return out;
}

}  // namespace testsupport
