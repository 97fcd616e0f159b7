#pragma once
// The couple mode's levels from assets/Data/couple.json: per level a cover picture (board side
// 1), the picture beneath (side 0) and the marked spots as fractions of the board (x from the
// left, y from the bottom) with the friend each spot hides; every friend hides under two spots.
#include <string>
#include <string_view>
#include <vector>

namespace couple {

struct CoupleSpot {
  float x = 0.5f, y = 0.5f;
  int friendId = 0;
};

struct CoupleLevel {
  std::string id, cover, beneath;
  std::vector<CoupleSpot> spots;
  // Per friend, the sticker a found pair leaves over the board (optional: without one the
  // sticker is cut from the picture beneath).
  std::vector<std::string> friends;
  int Pairs() const { return static_cast<int>(spots.size() / 2); }
};

class CoupleLevels {
 public:
  static constexpr const char* kPath = "Data/couple";
  static constexpr int kVersion = 1;

  // Levels whose entry is malformed (a spot off the board, a friend not under exactly two
  // spots) are skipped with an error naming the file and the entry; the rest load.
  static std::vector<CoupleLevel> Load(std::string_view path = kPath);
};

}  // namespace couple
