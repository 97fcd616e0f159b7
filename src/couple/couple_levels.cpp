/*
 * Turns a JSON level file into a list of levels, checking the entries one by one. Problems inside
 * an entry are logged and gathered in a single flag, so one pass over a bad entry can report
 * several of them before it is dropped.
 */
#include "couple/couple_levels.h"

#include <map>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/resources.h"

namespace couple {

using platform::DataReader;

std::vector<CoupleLevel> CoupleLevels::Load(std::string_view path) {
  std::vector<CoupleLevel> out;
  auto data = platform::Resources::Load<platform::JsonData>(path);
  // A missing file, like a version mismatch below, gives an empty list.
  if (!data) {
    platform::Log::Error("Couple: no level file \"" + std::string(path) + "\"");
    return out;
  }
  DataReader root(*data);
  if (!root.CheckVersion(kVersion)) return out;
  DataReader pictures = root.Child("pictures");
  for (std::size_t i = 0; i < pictures.Size(); ++i) {
    DataReader p = pictures.Element(i);
    CoupleLevel level;
    // The single & runs all three reads even after one fails; && would stop at the first.
    bool ok = p.Read("id", level.id, true) & p.Read("cover", level.cover, true) &
              p.Read("beneath", level.beneath, true);
    p.Read("friends", level.friends);
    DataReader spots = p.Child("points");
    std::map<int, int> uses;
    for (std::size_t s = 0; s < spots.Size(); ++s) {
      DataReader e = spots.Element(s);
      CoupleSpot spot;
      ok = e.Read("x", spot.x, true) & e.Read("y", spot.y, true) & e.Read("friend", spot.friendId, true) && ok;
      if (spot.x < 0.0f || spot.x > 1.0f || spot.y < 0.0f || spot.y > 1.0f) {
        e.Error("x", "the spot lies off the board");
        ok = false;
      }
      ++uses[spot.friendId];
      level.spots.push_back(spot);
    }
    // Friends 1, 1, 2 count as 1:2 and 2:1, so friend 2 is reported and the level skipped.
    for (auto [id, n] : uses)
      if (n != 2) {
        p.Error("points", "friend " + std::to_string(id) + " hides under " + std::to_string(n) + " spots, not 2");
        ok = false;
      }
    // Needed because an empty spot list passes the pair count above.
    if (level.spots.size() < 2) {
      p.Error("points", "a level needs at least one pair of spots");
      ok = false;
    }
    if (ok) out.push_back(std::move(level));
    else platform::Log::Error("Couple: level " + std::to_string(i) + " of \"" + std::string(path) + "\" skipped");
  }
  return out;
}

}  // namespace couple
