#pragma once
// Frame time as game code reads it. The engine writes these once per frame; game code reads
// them and may set timeScale and fixedDeltaTime.
namespace platform {

class Time {
 public:
  static inline float deltaTime = 0.0f;          // scaled seconds since the last frame
  static inline float unscaledDeltaTime = 0.0f;  // real seconds since the last frame
  static inline float timeScale = 1.0f;          // 0 pauses scaled time
  static inline float fixedDeltaTime = 0.02f;    // physics step length
  static inline float time = 0.0f;               // scaled seconds since start
  static inline float unscaledTime = 0.0f;       // real seconds since start (frame-stepped)
  static inline float fixedTime = 0.0f;          // scaled time of the last fixed step
  static inline float realtimeSinceStartup = 0.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;
  // Exact sums behind time and unscaledTime; timers compare against these so that 5 frames of
  // 0.02 s make exactly 0.1 s.
  static inline double timeExact = 0.0;
  static inline double unscaledTimeExact = 0.0;

  // Back to the state of a fresh run (tests make many engines in one process).
  static void Reset() {
    timeExact = unscaledTimeExact = 0.0;
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace platform
