#pragma once
// Routines: multi-frame sequences written as C++ coroutines and owned by a component.
//
//   Routine Blink() {
//     while (true) { co_await WaitForSeconds(0.5f); Toggle(); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes when its wait is over. It
// stops with StopRoutine/StopAllRoutines, when its owner is destroyed and when the owner's
// object is deactivated. Write routines as member functions or capture-less lambdas: a
// coroutine lambda's captures die with the lambda object.
#include <coroutine>
#include <memory>

#include "platform/core/ref.h"

namespace platform {

class AsyncOperation;
class Component;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Operation, Routine };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;  // Time::timeExact or unscaledTimeExact at which the wait ends
  int frame = 0;       // frame in which the wait began; no wait ends in that frame
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<LifeCell> child;  // alive while the awaited routine runs
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::shared_ptr<LifeCell> running = std::make_shared<LifeCell>();
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      running->alive = false;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { running->alive = false; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = o.handle;
      o.handle = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  Handle Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
  }

 private:
  Handle handle = nullptr;
};

// What StartRoutine returns: stops the routine, tells whether it still runs, and can be
// awaited by another routine.
struct RoutineHandle {
  std::shared_ptr<LifeCell> running;
  bool IsRunning() const { return running && running->alive; }
  explicit operator bool() const { return IsRunning(); }
};

// The awaitables. Each records what the routine waits for; the scheduler resumes it.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    h.promise().wait = state;
  }
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(float seconds);          // scaled game time
WaitAwaiter WaitForSecondsRealtime(float seconds);  // unscaled time
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);
WaitAwaiter WaitFor(const RoutineHandle& routine);

}  // namespace platform
