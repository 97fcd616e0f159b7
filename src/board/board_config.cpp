/*
 * Reads the board's data file in two stages. Load parses it, keeps the document and takes the
 * scene values such as spawn point, mask and camera. The ApplyTo overloads later read the kept
 * document again and write straight into the components, so Load must come first; without data
 * they leave their targets unchanged.
 */
#include "board/board_config.h"

#include <sstream>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace board {

using platform::DataReader;

namespace {

// Reads a number that must be above (or at least) a bound; a value out of range is an error
// that keeps the default.
template <class V>
void ReadAbove(const DataReader& r, std::string_view key, V& field, V bound, bool inclusive = false) {
  // The number is read into a copy, so a rejected one never reaches the field. With bound 0 a
  // value of 0 is refused, unless inclusive is set, as for mask.
  V value = field;
  if (!r.Read(key, value)) return;
  bool ok = inclusive ? value >= bound : value > bound;
  if (!ok) {
    std::ostringstream text;
    text << "must be " << (inclusive ? "at least " : "above ") << bound;
    r.Error(key, text.str());
    return;
  }
  field = value;
}

}  // namespace

bool BoardConfig::Load(std::string_view path) {
  data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    platform::Log::Warning("Board: no usable data file \"" + std::string(path) + "\"; using the built-in values");
    return false;
  }
  DataReader root(*data);
  if (!root.CheckVersion(kVersion)) {
    // Dropping the document makes both ApplyTo overloads do nothing for a file of another version.
    data.reset();
    return false;
  }
  root.WarnUnknownKeys({"version", "board", "piece", "controller", "camera"});
  // This section is shared with ApplyTo(Segmenting), which checks for unknown keys; a key added
  // here must be added to that list too.
  DataReader b = root.Child("board");
  b.Read("spawnPoint", spawnPoint);
  b.Read("leftBottomPoint", leftBottomPoint);
  ReadAbove(b, "mask", mask, 0, true);
  b.Read("backingColor", backingColor);
  DataReader p = root.Child("piece");
  p.WarnUnknownKeys({"colliderThickness", "sphereRadius", "faceScale"});
  ReadAbove(p, "colliderThickness", piece.colliderThickness, 0.0f);
  ReadAbove(p, "sphereRadius", piece.sphereRadius, 0.0f);
  ReadAbove(p, "faceScale", piece.faceScale, 0.0f);
  DataReader c = root.Child("controller");
  c.Read("loopSound", loopSound);
  DataReader cam = root.Child("camera");
  cam.WarnUnknownKeys({"fieldOfView", "fit"});
  ReadAbove(cam, "fieldOfView", fieldOfView, 1.0f, true);
  // ReadAbove checks only the lower bound. Near 180 degrees the tangent in FitCamera grows without
  // limit. The fallback of 30 repeats the member's initialiser, so the two must change together.
  if (fieldOfView >= 179.0f) {
    cam.Error("fieldOfView", "must be below 179");
    fieldOfView = 30.0f;
  }
  cam.Read("fit", fitCamera);
  return true;
}

void BoardConfig::ApplyTo(Segmenting& s) const {
  if (!data) return;
  DataReader b = DataReader(*data).Child("board");
  b.WarnUnknownKeys({"cols", "aspect", "scale", "z", "offsetX", "offsetY", "spawnPoint",
                     "leftBottomPoint", "mask", "backingColor"});
  ReadAbove(b, "cols", s.cols, 0);
  // BoardSetup::Build later overwrites cols for the mini board; defCols keeps the fine board's
  // count for framing the camera.
  s.defCols = s.cols;
  ReadAbove(b, "aspect", s.aspect, 0.0f);
  ReadAbove(b, "scale", s.scale, 0.0f);
  b.Read("z", s.z);
  b.Read("offsetX", s.offsetX);
  b.Read("offsetY", s.offsetY);
}

void BoardConfig::ApplyTo(SequinsController& c) const {
  if (!data) return;
  DataReader r = DataReader(*data).Child("controller");
  r.WarnUnknownKeys({"maxFingers", "distance", "z", "z1", "time", "coinAmount", "useLoopSound",
                     "mini", "loopSound"});
  ReadAbove(r, "maxFingers", c.maxFingers, 1, true);
  ReadAbove(r, "distance", c.distance, 0.0f);
  ReadAbove(r, "z", c.z, 0.0f);
  ReadAbove(r, "z1", c.z1, 0.0f);
  ReadAbove(r, "time", c.time, 0.0f, true);
  ReadAbove(r, "coinAmount", c.coinAmount, 0, true);
  r.Read("useLoopSound", c.useLoopSound);
  r.Read("mini", c.mini);
}

}  // namespace board
