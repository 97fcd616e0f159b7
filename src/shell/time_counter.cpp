/*
 * Update adds frame time to curTimer, which goes back to zero when a period completes or
 * ChangeType is called.
 */
#include "shell/time_counter.h"

#include "platform/core/service.h"
#include "platform/core/time.h"

namespace shell {

void TimeCounter::Awake() {
  // A copy that loses the claim returns here, so it does not take over the link.
  if (!platform::ClaimKeptInstance(Instance, this, true)) return;
  ITimeCounter::current.Set(this, this);
}

void TimeCounter::OnDestroy() {
  ITimeCounter::current.Release(this);
  if (Instance.Get() == this) Instance = nullptr;
}

void TimeCounter::ChangeType(TimeCounterType t) {
  type = t;
  // Unreported time is dropped, so 8 seconds of one kind do not count towards the next.
  curTimer = 0.0f;
}

void TimeCounter::Update() {
  if (type == TimeCounterType::None) return;
  curTimer += platform::Time::deltaTime;
  if (curTimer < saveTime) return;
  // Without the achievements the time keeps adding up until they are there to take it.
  economy::IAchievementProgress* achievements = economy::IAchievementProgress::current.Get();
  if (!achievements) return;
  // Reports curTimer, not saveTime: a period of 10 that ends at 10.02 adds the full 10.02.
  if (type == TimeCounterType::AllModes || type == TimeCounterType::InSlimeGame ||
      type == TimeCounterType::InHelixGame)
    achievements->AddLevel(economy::TypeAchive::TimeInGame, curTimer);
  curTimer = 0.0f;
}

}  // namespace shell
