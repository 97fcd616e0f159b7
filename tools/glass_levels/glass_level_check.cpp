// Plays glass levels with their hint lines through the real game world, and with --search finds
// a working line for those whose hint fails:
//
//   glass_level_check [--assets DIR] [--levels A-B] [--search N] [--seed S] [--out FILE]
//
// Prints one line per level ("level 3: won in 412 frames, ink 62%"); the exit status is 1 when
// a level is not won. --search tries up to N random lines of two or three points (inside the
// playing area, never starting inside an object) on each failing level and writes the winners
// as JSON {"3": [[[x, y], ...]], ...} to FILE (tools/glass_levels/found_hints.json by default),
// which make_levels.py then uses as those levels' hints.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <string>
#include <vector>

#include "minigames/glass/glass_level_proof.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"

using platform::Vector2;
using Strokes = std::vector<std::vector<Vector2>>;

namespace {

glass::LevelOutcome Play(int level, const Strokes& strokes, std::uint64_t seed) {
  platform::Random::Seed(seed);
  auto engine = std::make_unique<platform::Engine>();
  glass::LevelOutcome out = glass::PlayLevel(level, strokes, 30.0f);
  engine.reset();
  platform::Resources::ClearCache();
  return out;
}

Strokes Shifted(const Strokes& s, Vector2 by) {
  Strokes out = s;
  for (auto& line : out)
    for (auto& p : line) p = p + by;
  return out;
}

// A hint must win as a player would follow it: whatever the drops' small random jitter (three
// seeds) and drawn a little off (shifted by about a finger's error either way).
glass::LevelOutcome PlayRobust(int level, const Strokes& strokes) {
  glass::LevelOutcome first = Play(level, strokes, 7);
  if (!first.won) return first;
  struct Variant {
    std::uint64_t seed;
    Vector2 shift;
  };
  for (const Variant& v : {Variant{11u, {}}, Variant{19u, {}}, Variant{7u, {0.04f, 0.03f}}, Variant{7u, {-0.04f, -0.03f}}}) {
    glass::LevelOutcome o = Play(level, Shifted(strokes, v.shift), v.seed);
    if (!o.won) {
      o.note += " (seed " + std::to_string(v.seed) + ", shifted " + std::to_string(v.shift.x) + ")";
      return o;
    }
  }
  return first;
}

std::string Json(const Strokes& s) {
  std::string out = "[";
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += i ? ", [" : "[";
    for (std::size_t k = 0; k < s[i].size(); ++k) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s[%.2f, %.2f]", k ? ", " : "", s[i][k].x, s[i][k].y);
      out += buf;
    }
    out += "]";
  }
  return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = platform::Resources::DefaultRoot();
  int first = 1, last = 30, search = 0;
  std::uint64_t seed = 7;
  std::string outFile = "tools/glass_levels/found_hints.json";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--assets") assets = next();
    else if (a == "--levels") {
      std::string r = next();
      const auto dash = r.find('-');
      first = std::atoi(r.substr(0, dash).c_str());
      last = dash == std::string::npos ? first : std::atoi(r.substr(dash + 1).c_str());
    } else if (a == "--search") search = std::atoi(next().c_str());
    else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--out") outFile = next();
    else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  platform::Resources::SetRoot(assets);
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  const auto prefsFile = std::filesystem::temp_directory_path() / ("glass_level_check_" + std::to_string(::getpid()) + ".sqlite");
  if (!platform::Prefs::Open(prefsFile)) {
    std::fprintf(stderr, "cannot open a preference file\n");
    return 2;
  }
  std::map<int, Strokes> found;
  int failures = 0;
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (int level = first; level <= last; ++level) {
    Strokes hint;
    {
      auto engine = std::make_unique<platform::Engine>();
      hint = glass::LevelHint(level);
      engine.reset();
      platform::Resources::ClearCache();
    }
    // A level must need its line: with a short stroke in a far corner the water misses, on every
    // seed.
    bool controlWon = false;
    for (std::uint64_t s : {7u, 11u, 19u}) controlWon = controlWon || Play(level, {{{-2.15f, -3.35f}, {-1.9f, -3.35f}}}, s).won;
    if (controlWon) {
      std::printf("level %d: won without a real line\n", level);
      ++failures;
      continue;
    }
    glass::LevelOutcome o = PlayRobust(level, hint);
    std::printf("level %d: %s in %d frames, ink %d%%, %d drops\n", level, o.note.c_str(), o.frames, o.inkPercent, o.dropsPoured);
    std::fflush(stdout);
    if (o.won) continue;
    if (search <= 0) {
      ++failures;
      continue;
    }
    // First near the hand-drawn hint (its points moved a little), then anywhere; the first
    // winner is kept (near the hint it still reads as the level's idea).
    std::uniform_real_distribution<float> ux(-2.1f, 2.1f), uy(-3.3f, 3.2f), ud(0.6f, 3.0f), ua(-3.1416f, 3.1416f);
    std::normal_distribution<float> jitter(0.0f, 0.35f);
    const std::size_t lines = std::max<std::size_t>(1, hint.size());
    bool ok = false;
    int bestInk = -1, wins = 0;
    for (int k = 0; k < search && wins < 1; ++k) {
      Strokes candidate;
      for (std::size_t li = 0; li < lines; ++li) {
        std::vector<Vector2> line;
        if (k < search / 2 && li < hint.size() && !hint[li].empty()) {
          for (const Vector2& p : hint[li]) line.push_back({std::clamp(p.x + jitter(rng), -2.2f, 2.2f), std::clamp(p.y + jitter(rng), -3.4f, 3.3f)});
        } else {
          const int n = 2 + static_cast<int>(rng() % 2);
          line.push_back({ux(rng), uy(rng)});
          for (int j = 1; j < n; ++j) {
            const float d = ud(rng), a = ua(rng);
            line.push_back({std::clamp(line.back().x + d * std::cos(a), -2.2f, 2.2f), std::clamp(line.back().y + d * std::sin(a), -3.4f, 3.3f)});
          }
        }
        // As the level file will keep it: two decimals.
        for (Vector2& p : line) p = {std::round(p.x * 100.0f) / 100.0f, std::round(p.y * 100.0f) / 100.0f};
        candidate.push_back(std::move(line));
      }
      glass::LevelOutcome t = PlayRobust(level, candidate);
      if (!t.won) continue;
      ++wins;
      std::printf("  win after %d tries: %s (ink %d%%)\n", k + 1, Json(candidate).c_str(), t.inkPercent);
      std::fflush(stdout);
      if (t.inkPercent > bestInk) {
        bestInk = t.inkPercent;
        found[level] = candidate;
        ok = true;
      }
    }
    if (!ok) {
      std::printf("  no line found\n");
      ++failures;
    }
  }
  if (!found.empty()) {
    std::ofstream out(outFile);
    out << "{";
    bool firstEntry = true;
    for (auto& [level, s] : found) {
      out << (firstEntry ? "\n" : ",\n") << "  \"" << level << "\": " << Json(s);
      firstEntry = false;
    }
    out << "\n}\n";
  }
  platform::Prefs::Close();
  std::filesystem::remove(prefsFile);
  return failures ? 1 : 0;
}
