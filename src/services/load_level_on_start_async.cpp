/*
 * Start hands a non-empty levelName to the asynchronous load routine; an empty one loads nothing.
 */
#include "services/load_level_on_start_async.h"

#include "services/async_scene_load.h"

namespace services {

void LoadLevelOnStartAsync::Start() {
  if (!levelName.empty()) StartRoutine(LoadSceneAsyncRoutine(levelName));
}

}  // namespace services
