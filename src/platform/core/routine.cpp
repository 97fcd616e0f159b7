/*
 * Builds the awaitables a routine passes to co_await, turning a delay into an absolute due time on
 * the scaled or unscaled clock at the moment of the call.
 */
#include "platform/core/routine.h"

#include "platform/core/async_operation.h"
#include "platform/core/time.h"

namespace platform {

static WaitAwaiter Make(WaitKind kind, double until = 0.0) {
  WaitAwaiter a;
  a.state.kind = kind;
  a.state.until = until;
  a.state.frame = Time::frameCount;
  return a;
}

WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter WaitForSeconds(float s) { return Make(WaitKind::ScaledSeconds, Time::timeExact + s); }
WaitAwaiter WaitForSecondsRealtime(float s) {
  return Make(WaitKind::RealSeconds, Time::unscaledTimeExact + s);
}
WaitAwaiter WaitForEndOfFrame() { return Make(WaitKind::EndOfFrame); }

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  WaitAwaiter a = Make(WaitKind::Operation);
  a.state.operation = std::move(operation);
  return a;
}

WaitAwaiter WaitFor(const RoutineHandle& routine) {
  WaitAwaiter a = Make(WaitKind::Routine);
  // Shares the life cell, so the wait does not depend on the handle staying around; an empty
  // handle gives a null child, which World::WaitOver treats as finished.
  a.state.child = routine.running;
  return a;
}

}  // namespace platform
