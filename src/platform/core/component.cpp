/*
 * Ties a component to the current World, which runs its routines and delayed calls; this code
 * mostly forwards to it and quietly does nothing when no World exists. Alongside that it keeps the
 * enabled flag and a table of named methods that CallMethod looks up.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// One observer for the whole program; setting another replaces it, and null means there is none.
Component::CloneObserver cloneObserver = nullptr;
}

void Component::SetCloneObserver(CloneObserver observer) { cloneObserver = observer; }
Component::CloneObserver Component::GetCloneObserver() { return cloneObserver; }

// Only the base part and the enabled flag are copied. Owner pointers, lifecycle flags and named
// methods start at their defaults, so a copy has to define its methods again.
Component::Component(const Component& other)
    : EngineObject(other), enabled(other.enabled) {}

// Runs only if a subclass has no version of its own, and clears the bit to record that. An
// override calling this would mark its own hook as empty; the same holds for the two below.
void Component::FixedUpdate() { hooks &= ~kFixed; }
void Component::Update() { hooks &= ~kUpdate; }
void Component::LateUpdate() { hooks &= ~kLate; }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  // Changed before anyone is told, so that IsActiveAndEnabled already gives the new answer inside
  // the callbacks.
  enabled = value;
  OnActiveStateMayChange();
  if (World* w = World::Current(); w && gameObject && !gameObject->IsTemplate()) w->OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled && gameObject && gameObject->ActiveInHierarchy() && IsAlive();
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The result is allocated with malloc, hence the free below, which also accepts the null of a
  // failed call. In that case the raw type name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Cuts after the last "::", so "platform::Foo" becomes "Foo".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  World* w = World::Current();
  // Without a World the routine is dropped and the caller gets an empty handle.
  if (!w) return {};
  return w->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (World* w = World::Current()) w->StopRoutine(handle);
}

void Component::StopAllRoutines() {
  if (World* w = World::Current()) w->StopRoutines(this);
}

void Component::Invoke(const std::string& name, float delay) {
  // The -1 stands where InvokeRepeating passes its rate and marks a single call; the null function
  // leaves the method to be found by name.
  if (World* w = World::Current()) w->AddInvoke(this, name, delay, -1.0f, nullptr);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  if (World* w = World::Current()) w->AddInvoke(this, name, delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
  if (World* w = World::Current()) w->AddInvoke(this, name, delay, rate, nullptr);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
  if (World* w = World::Current()) w->AddInvoke(this, name, delay, rate, std::move(fn));
}

void Component::CancelInvoke() {
  // A null name means every pending call of this component, where the overload below passes one
  // name.
  if (World* w = World::Current()) w->CancelInvoke(this, nullptr);
}

void Component::CancelInvoke(const std::string& name) {
  if (World* w = World::Current()) w->CancelInvoke(this, &name);
}

bool Component::IsInvoking() const {
  World* w = World::Current();
  return w && w->IsInvoking(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  World* w = World::Current();
  return w && w->IsInvoking(this, &name);
}

void Component::DefineMethod(const std::string& name, Method method) {
  if (!methods) methods = std::make_unique<std::unordered_map<std::string, Method>>();
  (*methods)[name] = std::move(method);
}

void Component::DefineMethod(const std::string& name, std::function<void()> method) {
  // Wraps a function without parameters so both kinds share one table; an argument sent to it is
  // ignored.
  DefineMethod(name, Method([m = std::move(method)](const std::any&) { m(); }));
}

// Returns false when no method has that name, so a caller can tell this from a call that was made.
bool Component::CallMethod(const std::string& name, const std::any& argument) const {
  if (!methods) return false;
  auto it = methods->find(name);
  if (it == methods->end()) return false;
  it->second(argument);
  return true;
}

}  // namespace platform
