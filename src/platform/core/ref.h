#pragma once
// Weak handles to engine objects. A handle tests as absent once its target is destroyed, so
// "is the service there?" is one cheap check and no caller ever touches a dead object.
#include <memory>

namespace platform {

// The liveness cell every engine object owns; handles share it.
struct LifeCell {
  bool alive = true;
};

// Base of everything the engine can destroy (objects and components).
class EngineObject {
 public:
  EngineObject() : life(std::make_shared<LifeCell>()) {}
  virtual ~EngineObject() { life->alive = false; }
  // A copy is a new object with a life of its own (templates are cloned this way).
  EngineObject(const EngineObject&) : life(std::make_shared<LifeCell>()) {}
  EngineObject& operator=(const EngineObject&) = delete;

  // Read from the object itself: the per-frame loops ask this of thousands of objects, and
  // the shared cell would be one more cache miss each time.
  bool IsAlive() const { return alive; }
  const std::shared_ptr<LifeCell>& Life() const { return life; }

 protected:
  friend class World;
  void MarkDead() {
    alive = false;
    life->alive = false;
  }

 private:
  std::shared_ptr<LifeCell> life;
  bool alive = true;  // mirrors life->alive, which handles read
};

// A weak handle: behaves like a pointer that turns null when the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr(other.Get()), life(other.Get() ? other.Get()->Life() : nullptr) {}

  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  T* Get() const { return (life && life->alive) ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  void Reset(T* target) {
    ptr = target;
    life = target ? target->Life() : nullptr;
  }

  T* ptr = nullptr;
  std::shared_ptr<LifeCell> life;
};

}  // namespace platform
