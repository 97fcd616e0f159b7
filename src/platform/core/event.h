#pragma once
// Multicast callback lists. Invocation runs over a snapshot of the list taken when it starts:
// handlers added during a run wait for the next one, handlers removed during a run are still
// called in it. Copying an Event copies a snapshot. Removing by identity removes one
// occurrence, the last one added, so adding a handler twice needs removing it twice.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Identifies one added handler; lambdas are removed through it.
struct EventHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventHandle Add(Handler handler) { return Insert(std::move(handler), nullptr, {}); }

  // Adds a member function; the same object and member removes it again.
  template <class T>
  EventHandle Add(T* target, void (T::*method)(Args...)) {
    return Insert([target, method](Args... args) { (target->*method)(args...); }, target,
                  KeyOf(method));
  }

  void Remove(EventHandle handle) {
    RemoveLast([&](const Entry& e) { return e.id == handle.id; });
  }

  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    auto key = KeyOf(method);
    RemoveLast([&](const Entry& e) { return e.target == target && e.method == key; });
  }

  // Runs every handler present when the call starts, in the order they were added.
  void Invoke(Args... args) const {
    auto snapshot = entries;  // keeps the list alive even if a handler clears this event
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  void Clear() { entries.reset(); }
  bool Empty() const { return !entries || entries->empty(); }
  std::size_t Count() const { return entries ? entries->size() : 0; }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    std::uint64_t id;
    const void* target;
    MethodKey method;
    Handler handler;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  static std::uint64_t NextId() {
    static std::uint64_t next = 1;
    return next++;
  }

  EventHandle Insert(Handler handler, const void* target, MethodKey key) {
    auto list = entries ? std::make_shared<std::vector<Entry>>(*entries)
                        : std::make_shared<std::vector<Entry>>();
    std::uint64_t id = NextId();
    list->push_back(Entry{id, target, key, std::move(handler)});
    entries = std::move(list);
    return EventHandle{id};
  }

  template <class Pred>
  void RemoveLast(Pred pred) {
    if (!entries) return;
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
      if (pred(*it)) {
        auto list = std::make_shared<std::vector<Entry>>(*entries);
        list->erase(list->begin() + (std::distance(it, entries->rend()) - 1));
        entries = std::move(list);
        return;
      }
    }
  }

  // Copy-on-write: every change makes a new list, so a running Invoke keeps its snapshot.
  std::shared_ptr<const std::vector<Entry>> entries;
};

}  // namespace platform
