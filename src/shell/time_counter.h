#pragma once
// The play-time counter: while a kind of play is being timed it counts frame time and, every
// saveTime seconds, adds the time counted to the time-in-game achievement (the sequin modes, the
// slime and the helix games; the glass game's own time is counted but not reported). One for
// the whole run: it survives scene loads, a later copy gives way. Switched through
// ITimeCounter::current.
#include "economy/achievement_progress.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shell/time_counter_link.h"

namespace shell {

class TimeCounter : public platform::Component, public ITimeCounter {
 public:
  static inline platform::Ref<TimeCounter> Instance;

  TimeCounterType type = TimeCounterType::None;
  float saveTime = 10.0f;  // seconds of one counting period
  float curTimer = 0.0f;

  void ChangeType(TimeCounterType t) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace shell
