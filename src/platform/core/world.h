#pragma once
// Owns every live object of the running game and drives the component lifecycle: activation,
// start, the per-phase update lists, routines, delayed calls and end-of-frame destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to (the engine sets it; tests may make their own).
  static World* Current();
  static void SetCurrent(World* world);

  GameObject* CreateObject(std::string name, Transform* parent, bool asTemplate);
  GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays);
  void Destroy(EngineObject* target, float delay);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void MarkSurvivor(GameObject* object);
  // Destroys every root object not kept across scene loads (a scene load begins with this).
  void DestroyNonSurvivors();
  // Destroys everything, survivors included (engine shutdown).
  void Clear();

  const std::vector<GameObject*>& Roots() const { return roots; }
  GameObject* Find(std::string_view nameOrPath) const;
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;
  std::size_t ObjectCount() const { return objects.size(); }

  // Phases of a frame, called by the engine in this order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines();       // after Update: frame and time waits, delayed calls
  void RunLateUpdate();
  void RunEndOfFrame();     // routines waiting for the end of the frame
  void RunDestroys();       // destructions due by now

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component* c);
  void OnActivationChanged(GameObject* object);
  void OnEnabledChanged(Component* c);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(Component* owner);
  void AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                 std::function<void()> fn);
  void CancelInvoke(Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string* name) const;

 private:
  // Runs c's OnEnable and queues its Start if it has not started yet.
  void Enable(Component* c);
  struct RoutineEntry {
    Ref<Component> owner;
    Routine::Handle handle;
    bool stopRequested = false;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double due = 0;
    float rate = -1;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct PendingDestroy {
    std::shared_ptr<LifeCell> life;
    EngineObject* target;
    double due;
  };

  void Activate(GameObject* object);    // Awake/OnEnable down the tree where newly active
  void Deactivate(GameObject* object);  // OnDisable down the tree where newly inactive
  void RefreshActive(GameObject* object, bool parentActive);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void Resume(RoutineEntry& entry);
  bool WaitOver(const WaitState& w) const;
  void RunPhase(std::vector<Component*>& list, unsigned bit, void (Component::*hook)());
  void Unregister(Component* c);
  void DestroyTree(GameObject* object);
  void DestroyComponentNow(Component* c);
  void CompactLists();
  void OnComponentRegistered(Component* c);
  void AddStartedToPhases();

  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<GameObject*> roots;
  std::vector<Component*> pendingStart, fixedList, updateList, lateList;
  // Started by the running RunStarts, not yet in the phase lists. The phase lists hold only
  // started components, in attach order: the hidden parts of a scene are never walked.
  std::vector<Component*> newlyStarted;
  std::uint64_t registrations = 0;
  std::vector<RoutineEntry> routines;
  std::vector<InvokeEntry> invokes;
  std::vector<PendingDestroy> pendingDestroys;
  std::vector<std::unique_ptr<Component>> graveyardComponents;  // freed at the end of the frame
  std::vector<std::unique_ptr<GameObject>> graveyardObjects;
  Routine::Handle resuming = nullptr;
  bool listsDirty = false;
  bool clearing = false;
};

}  // namespace platform
