#pragma once
// The routine both scene loaders run: starts loading the scene asynchronously and, when a
// loading screen exists, runs its dots until the load is done.
#include <string>

#include "platform/core/routine.h"

namespace services {

platform::Routine LoadSceneAsyncRoutine(std::string levelName);

}  // namespace services
