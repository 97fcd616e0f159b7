#pragma once
// Plays a level with given strokes through the real game: the world as the scene builds it,
// the level loaded by the controller, the strokes drawn through the drawing step frame by frame
// (as a finger would), the water poured and the physics stepped at the game's rate, until the
// attempt is won or lost. The suite proves every shipped level with its own hint this way, the
// level tool searches hints with it, and the benchmark pours with it.
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace glass {

struct LevelOutcome {
  bool loaded = false;
  bool won = false;
  bool lost = false;
  int frames = 0;
  int inkPercent = 0;     // ink left when the attempt ended
  int dropsPoured = 0;
  std::string note;       // why it ended
};

// Needs a running engine, an open preference store and the assets. Builds the glass world,
// loads level `number`, waits for the attempt to be ready, draws `strokes` (world units) and
// steps 1/60 s frames until the end or maxSeconds. The world is destroyed afterwards.
LevelOutcome PlayLevel(int number, const std::vector<std::vector<platform::Vector2>>& strokes, float maxSeconds = 30.0f);

// The hint lines of level `number` as its file gives them (empty when it has none).
std::vector<std::vector<platform::Vector2>> LevelHint(int number);

}  // namespace glass
