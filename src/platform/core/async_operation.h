#pragma once
// A job that completes over several frames (scene loads, web requests). Routines can await it;
// others poll isDone or add to completed.
#include "platform/core/event.h"

namespace platform {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done; }
  float Progress() const { return progress; }
  // Marks the job finished and tells the listeners (once).
  void Complete() {
    if (done) return;
    done = true;
    progress = 1.0f;
    completed.Invoke(this);
  }
  void SetProgress(float p) { progress = p; }

  Event<AsyncOperation*> completed;
  bool allowSceneActivation = true;

 private:
  bool done = false;
  float progress = 0.0f;
};

}  // namespace platform
