/*
 * Plays one level from start to finish without a person and reports how it ended. PlayLevel picks
 * the level through the preferences, builds a whole glass world, hands the strokes to the drawing
 * component and steps frames until a win, a loss or the time limit. It only watches the public
 * state of the controller, water and drawing, then copies the figures and tears the world down.
 * LevelHint reads the strokes stored with a level, which can be fed back into PlayLevel.
 */
#include "minigames/glass/glass_level_proof.h"

#include <memory>
#include <string>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/glass_world.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"

namespace glass {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(int n) {
  if (platform::Engine* engine = platform::Engine::Current()) engine->StepFrames(n, kFrame);
}

}  // namespace

// A missing level, component or hint object gives an empty list, the same answer as a hint without
// lines.
std::vector<std::vector<platform::Vector2>> LevelHint(int number) {
  Aqua_Level::RegisterComponents();
  platform::GameObject* level = platform::Resources::Load<platform::GameObject>(Aqua_Controller::kLevelPath + std::to_string(number));
  if (!level) return {};
  auto* l = level->GetComponent<Aqua_Level>();
  if (!l || !l->hintObject) return {};
  auto* hint = l->hintObject->GetComponent<Aqua_Hint>();
  return hint ? hint->lines : std::vector<std::vector<platform::Vector2>>{};
}

LevelOutcome PlayLevel(int number, const std::vector<std::vector<platform::Vector2>>& strokes, float maxSeconds) {
  LevelOutcome out;
  // A fresh clock: the fixed steps a frame takes must not depend on how long the process has
  // been running (the clock's floats lose precision as they grow).
  platform::Time::Reset();
  // These must be written before the world is built, because the controller takes its level from
  // the store. The values stay there after the run.
  platform::Prefs::SetInt(Aqua_Controller::kCurrentLevelKey, number);
  platform::Prefs::SetInt(Aqua_Controller::kRandomLevelKey, -1);
  GlassWorld world = GlassWorld::Build();
  Frames(2);
  Aqua_Controller* c = world.controller;
  out.loaded = c->curLevel && c->LoadedLevelNumber() == number;
  if (!out.loaded) {
    out.note = "the level did not load";
    c->UnLoadLevel();
    platform::DestroyImmediate(world.root);
    return out;
  }
  world.draw->SetStrokePlayer(std::make_shared<StrokePlayer>(strokes));
  // The default 30 seconds come to about 1800 frames.
  const int maxFrames = static_cast<int>(maxSeconds / kFrame);
  const int losses = c->lossesTotal;
  int settledFrom = -1;
  for (; out.frames < maxFrames; ++out.frames) {
    // isPour is also false before the first line is drawn, so the poured count must be above zero
    // for its end to mean anything. The wait that follows is about 300 frames.
    Frames(1);
    // All the water is out and has had time to settle without filling the glass.
    if (settledFrom < 0 && world.water->PouredCount() > 0 && !world.water->isPour) settledFrom = out.frames;
    if (settledFrom >= 0 && !c->IsWinning() && out.frames - settledFrom > static_cast<int>(5.0f / kFrame)) {
      out.lost = true;
      out.note = "the water settled outside";
      break;
    }
    if (c->IsWinning() || c->winsTotal > 0) {
      out.won = true;
      out.note = "won";
      break;
    }
    // Compared with the count taken before the loop, so only a loss of this attempt matches.
    if (c->lossesTotal > losses) {
      out.lost = true;
      out.note = c->timerGame <= 0.0f ? "time ran out" : "a glass left the screen";
      break;
    }
    if (!world.draw->IsPlayingStrokes() && world.draw->curves.empty() && !world.draw->IsDrawing() && out.frames > 5) {
      out.lost = true;
      out.note = "the strokes made no line";
      break;
    }
  }
  if (!out.won && !out.lost) out.note = "nothing decided in time";
  // Both figures live in the world's components and must be read before it is destroyed.
  out.inkPercent = world.draw->GetPercent();
  out.dropsPoured = world.water->PouredCount();
  c->UnLoadLevel();
  platform::DestroyImmediate(world.root);
  Frames(1);
  return out;
}

}  // namespace glass
