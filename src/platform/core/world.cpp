/*
 * Owns the game objects and drives their life: creation and cloning, the activation hooks, the
 * per-frame phases, routines, timed calls and destruction. A component wakes and is enabled when
 * its object becomes active, waits in pendingStart, and joins the phase lists after its Start,
 * ordered by registration number. Hooks may add or destroy things while a list is being walked, so
 * many loops go by index or over a copy and leave removal for later. Destroyed objects rest in a
 * graveyard until CompactLists has dropped the raw pointers to them.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/async_operation.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {
World* currentWorld = nullptr;
// Frame times are sums of float steps; a due time that is a microsecond away counts as reached.
constexpr double kTimeSlack = 1e-6;
}

World::World() {
  // The first world made becomes the current one; a later one has to be chosen with SetCurrent.
  if (!currentWorld) currentWorld = this;
}

World::~World() {
  // Cleared while this world may still be the current one, so hooks that run during the teardown
  // can reach it.
  Clear();
  if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::SetCurrent(World* world) { currentWorld = world; }

// ---- creation ----

GameObject* World::CreateObject(std::string name, Transform* parent, bool asTemplate) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* o = owned.get();
  o->name = std::move(name);
  o->isTemplate = asTemplate || (parent && parent->gameObject->isTemplate);
  // The object's index in the owning vector, which lets DestroyTree remove it without a search.
  o->slot = objects.size();
  objects.push_back(std::move(owned));
  // Templates stay out of the roots, so Find and ForEachObject do not meet them, and they are
  // linked by hand because SetParent would notify the game object.
  if (o->isTemplate) {
    o->activeInHierarchy = false;
    if (parent) {
      o->transform.parent = parent;
      parent->children.push_back(&o->transform);
    }
    return o;
  }
  roots.push_back(o);
  // Passing false keeps the fresh local values, so the object sits at its parent's origin.
  if (parent) o->transform.SetParent(parent, false);
  return o;
}

GameObject* World::Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
  // Collects pairs of original and copy, for objects and components alike. It is complete before
  // the first OnCloned, so a component can look up the copy of something later in the tree.
  CloneMap map;
  std::vector<Component*> copies;
  // Build the copy tree inactive so no hook runs before every component is in place.
  std::function<GameObject*(const GameObject*, Transform*)> copyTree =
      [&](const GameObject* src, Transform* into) -> GameObject* {
    GameObject* o = CreateObject(src->name, nullptr, false);
    o->activeSelf = false;
    o->activeInHierarchy = false;
    o->tag = src->tag;
    o->layer = src->layer;
    o->transform.localPosition = src->transform.localPosition;
    o->transform.localRotation = src->transform.localRotation;
    o->transform.localScale = src->transform.localScale;
    if (into) {
      // CreateObject listed the copy as a root; a nested one belongs under its parent only.
      std::erase(roots, o);
      o->transform.parent = into;
      into->children.push_back(&o->transform);
    }
    map.pairs.emplace_back(src, o);
    for (auto& c : src->components) {
      if (!c->IsAlive()) continue;
      if (!c->cloner) {
        Log::Error("Instantiate: component " + c->TypeName() + " of " + src->name +
                   " cannot be copied");
        continue;
      }
      // The cloner copies the component alone, so the owner pointers are set by hand, and the
      // cloner is passed on so that the copy can itself be cloned.
      std::unique_ptr<Component> copy = c->cloner(*c);
      copy->cloner = c->cloner;
      Component* raw = copy.get();
      raw->gameObject = o;
      raw->transform = &o->transform;
      o->components.push_back(std::move(copy));
      map.pairs.emplace_back(c.get(), raw);
      copies.push_back(raw);
    }
    for (Transform* child : src->transform.children) {
      GameObject* childCopy = copyTree(child->gameObject, &o->transform);
      // Restores the child's own switch only. Its state in the hierarchy stays off until the root
      // is activated at the end.
      childCopy->activeSelf = child->gameObject->activeSelf;
    }
    return o;
  };

  GameObject* root = copyTree(original, nullptr);
  // Position, rotation and scale are taken from world values here because the copy has no parent
  // to supply the rest.
  if (!original->isTemplate && !parent && original->transform.parent) {
    // A copy of a nested live object keeps its place in the world.
    root->transform.localPosition = original->transform.Position();
    root->transform.localRotation = original->transform.Rotation();
    root->transform.localScale = original->transform.LossyScale();
  }
  root->transform.MarkDirty();
  for (Component* c : copies) OnComponentRegistered(c);
  auto observer = Component::GetCloneObserver();
  for (Component* c : copies) {
    if (observer) observer(*c, map);
    c->OnCloned(map);
  }
  // Attached while the root is still switched off, so the copies do not wake before they are under
  // their final parent.
  if (parent) root->transform.SetParent(parent, worldPositionStays);
  root->activeSelf = false;
  // Wakes the tree at last. If the original is switched off, the copy stays asleep and its Awake
  // waits for the first activation.
  root->SetActive(original->activeSelf);
  return root;
}

void World::OnComponentAttached(Component* c) {
  OnComponentRegistered(c);
  if (c->gameObject->activeInHierarchy) {
    // Set before the call, so an activation change made inside Awake does not wake the component a
    // second time.
    c->awoken = true;
    c->Awake();
    // Awake may have destroyed or disabled the component, switched its object off or already led
    // to OnEnable, so each condition is tested afresh.
    if (c->IsAlive() && c->enabled && c->gameObject->activeInHierarchy && !c->enableCalled) Enable(c);
  }
}

void World::OnComponentRegistered(Component* c) {
  // The phase lists take a component once it has started (a component only runs after its
  // Start); this number keeps them in attach order whenever that happens.
  c->registration = ++registrations;
}

void World::AddStartedToPhases() {
  if (newlyStarted.empty()) return;
  std::erase_if(newlyStarted, [](Component* c) { return !c->IsAlive(); });
  auto byRegistration = [](const Component* a, const Component* b) { return a->registration < b->registration; };
  std::sort(newlyStarted.begin(), newlyStarted.end(), byRegistration);
  auto add = [&](std::vector<Component*>& list, unsigned bit) {
    // The list up to mid is sorted already, and so are the additions. With 1 and 5 in the list and
    // 3 added, 3 is below 5 and the merge gives 1, 3, 5.
    std::size_t mid = list.size();
    for (Component* c : newlyStarted)
      if (c->hooks & bit) list.push_back(c);
    // Usually the new ones were attached last and simply go at the end.
    if (mid > 0 && mid < list.size() && byRegistration(list[mid], list[mid - 1]))
      std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(), byRegistration);
  };
  add(fixedList, Component::kFixed);
  add(updateList, Component::kUpdate);
  add(lateList, Component::kLate);
  newlyStarted.clear();
}

// ---- activation ----

void World::OnActivationChanged(GameObject* object) {
  Transform* p = object->transform.parent;
  bool parentActive = p ? p->gameObject->activeInHierarchy : true;
  // Keeps the root list in step with the tree; the search prevents a second entry for an object
  // that is already a root.
  if (!p && std::find(roots.begin(), roots.end(), object) == roots.end()) roots.push_back(object);
  if (p) std::erase(roots, object);
  RefreshActive(object, parentActive);
}

// Brings an object and its subtree in line with the switches above it. Hooks run on the object
// before its children, and the walk goes down even where this object's state did not change.
void World::RefreshActive(GameObject* object, bool parentActive) {
  bool now = object->activeSelf && parentActive;
  if (now != object->activeInHierarchy) {
    object->activeInHierarchy = now;
    for (auto& c : object->components) c->OnActiveStateMayChange();
    // By index: hooks may add components.
    for (std::size_t i = 0; i < object->components.size(); ++i) {
      Component* c = object->components[i].get();
      if (!c->IsAlive()) continue;
      if (now) {
        if (!c->awoken) {
          c->awoken = true;
          c->Awake();
        }
        if (c->IsAlive() && c->enabled && object->activeInHierarchy && !c->enableCalled) Enable(c);
      } else {
        if (c->enableCalled) {
          // Cleared before the hook, so a nested change does not call OnDisable twice.
          c->enableCalled = false;
          c->OnDisable();
        }
        // Deactivating the object ends its components' routines, while merely disabling a
        // component in OnEnabledChanged leaves them running. Timed calls are not cancelled in
        // either case.
        StopRoutines(c);
      }
      if (object->activeInHierarchy != now) return;  // a hook changed it again
    }
  }
  // Copied because hooks may attach or detach children during the walk.
  auto children = object->transform.children;
  for (Transform* child : children) RefreshActive(child->gameObject, object->activeInHierarchy);
}

void World::OnEnabledChanged(Component* c) {
  // On an inactive object nothing happens yet; RefreshActive reads the enabled flag when the
  // object is activated.
  if (!c->gameObject->activeInHierarchy) return;
  if (c->enabled && !c->enableCalled) {
    if (!c->awoken) {
      c->awoken = true;
      c->Awake();
    }
    Enable(c);
  } else if (!c->enabled && c->enableCalled) {
    c->enableCalled = false;
    c->OnDisable();
  }
}

void World::MarkSurvivor(GameObject* object) {
  // Marks the root, because DestroyNonSurvivors looks at roots only; the whole tree around the
  // object survives with it.
  object->transform.Root()->gameObject->survivesSceneLoad = true;
}

// ---- phases ----

void World::RunStarts() {
  // Only components that were enabled on an active object wait here; one that went inactive
  // again before its first frame is queued anew by its next OnEnable. So the hidden parts of a
  // scene (a board kept aside, closed screens) cost nothing per frame.
  for (std::size_t i = 0; i < pendingStart.size(); ++i) {  // by index: Start may add components
    Component* c = pendingStart[i];
    // A component switched off and on again before its first frame is queued twice; the started
    // flag makes the second entry a no-op.
    if (!c->IsAlive() || c->started || !c->IsActiveAndEnabled()) continue;
    c->started = true;
    c->Start();
    newlyStarted.push_back(c);
  }
  pendingStart.clear();
  // No phase runs during Start, so the lists may take the new ones only now.
  AddStartedToPhases();
}

void World::Enable(Component* c) {
  // Set first, so a hook that disables the component again gets its matching OnDisable. The
  // component is still queued afterwards, and RunStarts skips it while it is inactive.
  c->enableCalled = true;
  c->OnEnable();
  if (!c->started) pendingStart.push_back(c);
}

void World::RunPhase(std::vector<Component*>& list, unsigned bit, void (Component::*hook)()) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->IsAlive() || !(c->hooks & bit)) {
      // Only noted here: erasing during the loop would shift the entries and skip a component.
      // CompactLists removes it later.
      listsDirty = true;
      continue;
    }
    // A disabled or inactive component keeps its place in the list, so it resumes in the same
    // order when it is switched on again.
    if (!c->started || !c->enabled || !c->gameObject->activeInHierarchy) continue;
    (c->*hook)();
  }
}

void World::RunFixedUpdate() { RunPhase(fixedList, Component::kFixed, &Component::FixedUpdate); }
void World::RunUpdate() { RunPhase(updateList, Component::kUpdate, &Component::Update); }
void World::RunLateUpdate() { RunPhase(lateList, Component::kLate, &Component::LateUpdate); }

bool World::WaitOver(const WaitState& w) const {
  if (w.frame >= Time::frameCount && w.kind != WaitKind::EndOfFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return Time::timeExact + kTimeSlack >= w.until;
    case WaitKind::RealSeconds: return Time::unscaledTimeExact + kTimeSlack >= w.until;
    case WaitKind::EndOfFrame: return false;  // handled in RunEndOfFrame
    // A missing operation counts as done, so a routine that awaits the null result of
    // LoadSceneAsync for an unknown scene goes on in the next frame instead of hanging.
    case WaitKind::Operation: return !w.operation || w.operation->IsDone();
    case WaitKind::Routine: return !w.child || !w.child->alive;
  }
  return true;
}

void World::Resume(RoutineEntry& entry) {
  Routine::Handle h = entry.handle;
  resuming = h;
  h.resume();
  resuming = nullptr;
  // The vector may have grown while the routine ran; find the entry again by handle.
  for (auto& e : routines)
    if (e.handle == h) {
      // A finished coroutine stays suspended at its end and keeps its frame, so the frame has to
      // be destroyed here. The life cell is reached through the promise and must be updated first.
      if (h.done() || e.stopRequested) {
        h.promise().running->alive = false;
        h.destroy();
        e.handle = nullptr;
      }
      break;
    }
}

void World::RunRoutines() {
  for (std::size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry& e = routines[i];
    if (!e.handle) continue;
    // The owner is gone, so the routine is ended without being resumed; routines waiting for it
    // see its life cell go dead.
    if (!e.owner) {
      e.handle.promise().running->alive = false;
      e.handle.destroy();
      e.handle = nullptr;
      continue;
    }
    auto& wait = e.handle.promise().wait;
    // A routine started earlier in this pass may be reached by the loop too, but its wait began in
    // this frame and so is not over.
    if (wait.kind == WaitKind::EndOfFrame || !WaitOver(wait)) continue;
    // Resumed through a copy, since a routine that starts others can make the vector reallocate
    // and leave e dangling.
    RoutineEntry copy = e;
    Resume(copy);
  }
  std::erase_if(routines, [](const RoutineEntry& e) { return !e.handle; });

  for (std::size_t i = 0; i < invokes.size(); ++i) {
    if (invokes[i].cancelled || !invokes[i].owner) {
      invokes[i].cancelled = true;
      continue;
    }
    if (Time::timeExact + kTimeSlack < invokes[i].due) continue;
    InvokeEntry entry = invokes[i];  // the call may add invokes
    // A negative rate means a single call. The next due time counts from the last one, not from
    // now: due at 1.0 with rate 0.5 and served at 1.02, the next is 1.5, so small delays do not
    // add up. After a long frame the call catches up once per pass. A rate of 0 still advances by
    // 0.0001.
    if (entry.rate >= 0.0f)
      invokes[i].due += std::max(entry.rate, 1e-4f);
    else
      invokes[i].cancelled = true;
    if (entry.fn)
      entry.fn();
    else if (!entry.owner->CallMethod(entry.name, {}))
      Log::Error("Trying to Invoke method: " + entry.owner->TypeName() + "." + entry.name +
                 " couldn't be called.");
  }
  std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::RunEndOfFrame() {
  for (std::size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry& e = routines[i];
    if (!e.handle || !e.owner) continue;
    // The kind alone decides here, with no frame check, so a wait begun in this frame can end in
    // it. A routine that waits for the end of the frame again is already behind the loop and runs
    // once per pass.
    if (e.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
    RoutineEntry copy = e;
    Resume(copy);
  }
  std::erase_if(routines, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- routines and invokes ----

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  // Takes the coroutine frame from the Routine, whose destructor would otherwise destroy it on
  // return. From here on the world has to destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Taken before the first resume, because a routine without a wait finishes there and its promise
  // is gone afterwards; the shared cell then reads as not running.
  RoutineHandle handle{h.promise().running};
  if (!owner->gameObject || !owner->gameObject->activeInHierarchy) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (owner->gameObject ? owner->gameObject->name : std::string("?")) +
               "' is inactive!");
    h.promise().running->alive = false;
    h.destroy();
    return handle;
  }
  // Listed before it runs, since Resume looks the entry up by handle to end or clean up the
  // routine.
  routines.push_back(RoutineEntry{Ref<Component>(owner), h});
  RoutineEntry copy = routines.back();
  Resume(copy);
  std::erase_if(routines, [](const RoutineEntry& e) { return !e.handle; });
  return handle;
}

void World::StopRoutine(const RoutineHandle& handle) {
  if (!handle.running) return;
  for (auto& e : routines)
    if (e.handle && e.handle.promise().running == handle.running) {
      if (e.handle == resuming) {
        e.stopRequested = true;  // it is running now; end it when it suspends
      } else {
        // The life cell hangs on the promise, so it is marked before the frame is destroyed.
        // Routines awaiting this one then carry on.
        e.handle.promise().running->alive = false;
        e.handle.destroy();
        e.handle = nullptr;
      }
    }
}

void World::StopRoutines(Component* owner) {
  for (auto& e : routines)
    if (e.handle && e.owner.Get() == owner) {
      if (e.handle == resuming) {
        e.stopRequested = true;
      } else {
        e.handle.promise().running->alive = false;
        e.handle.destroy();
        e.handle = nullptr;
      }
    }
}

void World::AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                      std::function<void()> fn) {
  // The due time is on the scaled clock, so the call is held back while game time is paused.
  invokes.push_back(InvokeEntry{Ref<Component>(owner), name, Time::timeExact + delay, rate,
                                std::move(fn), false});
}

void World::CancelInvoke(Component* owner, const std::string* name) {
  // A null name matches all the owner's calls. Entries are only flagged, because this may be
  // called from an invoke while RunRoutines walks the list.
  for (auto& e : invokes)
    if (e.owner.Get() == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
  // A single call is flagged as cancelled before it runs, so from inside its own function it no
  // longer counts as pending.
  for (auto& e : invokes)
    if (!e.cancelled && e.owner.Get() == owner && (!name || e.name == *name)) return true;
  return false;
}

// ---- destruction ----

void World::Destroy(EngineObject* target, float delay) {
  // The life cell is kept beside the raw pointer so that RunDestroys can tell whether the target
  // still lives before touching it. Asking twice does no harm: the second entry finds the cell
  // dead.
  pendingDestroys.push_back(PendingDestroy{target->Life(), target, Time::timeExact + delay});
}

void World::RunDestroys() {
  // Destroy() called from an OnDestroy lands in the list too and is handled this frame.
  for (std::size_t i = 0; i < pendingDestroys.size(); ++i) {
    // Copied because hooks may add to the list and move its elements.
    PendingDestroy p = pendingDestroys[i];
    if (!p.life->alive || Time::timeExact + kTimeSlack < p.due) continue;
    if (auto* o = dynamic_cast<GameObject*>(p.target))
      DestroyNow(o);
    else if (auto* c = dynamic_cast<Component*>(p.target))
      DestroyNow(c);
  }
  // Entries whose delay has not run out stay for a later call; those whose target died in some
  // other way are dropped as well.
  std::erase_if(pendingDestroys, [](const PendingDestroy& p) {
    return !p.life->alive;
  });
  CompactLists();
}

void World::DestroyNow(Component* c) {
  if (!c->IsAlive()) return;
  DestroyComponentNow(c);
  GameObject* o = c->gameObject;
  // Searched for after the hooks have run, as they may have changed the component list. The
  // component moves to the graveyard instead of being freed, because phase lists and pendingStart
  // can still hold its pointer.
  for (auto it = o->components.begin(); it != o->components.end(); ++it)
    if (it->get() == c) {
      graveyardComponents.push_back(std::move(*it));
      o->components.erase(it);
      break;
    }
}

void World::DestroyComponentNow(Component* c) {
  // The hooks mirror what has happened so far: OnDisable follows an OnEnable, OnDestroy an Awake.
  // A component that was never activated gets neither.
  if (c->enableCalled) {
    c->enableCalled = false;
    c->OnDisable();
  }
  if (c->awoken) c->OnDestroy();
  // Both calls find their entries through references to the owner, which read as empty once it is
  // dead, so they come before MarkDead.
  StopRoutines(c);
  CancelInvoke(c, nullptr);
  c->MarkDead();
  listsDirty = true;
}

void World::DestroyNow(GameObject* object) {
  // The flag stops a hook that destroys the same object, or one further up that is already being
  // destroyed, from starting over.
  if (!object->IsAlive() || object->destroying) return;
  object->destroying = true;
  // Hooks first, top-down, while the tree is intact; then unlink and free.
  std::function<void(GameObject*)> hooks = [&](GameObject* o) {
    o->destroying = true;
    for (std::size_t i = 0; i < o->components.size(); ++i) {
      Component* c = o->components[i].get();
      if (c->IsAlive()) DestroyComponentNow(c);
    }
    auto children = o->transform.children;
    for (Transform* t : children) hooks(t->gameObject);
  };
  hooks(object);
  // Only the top object is cut from the living tree; links inside the subtree stay, and
  // DestroyTree follows them.
  if (Transform* p = object->transform.parent) {
    std::erase(p->children, &object->transform);
    object->transform.parent = nullptr;
  } else {
    std::erase(roots, object);
  }
  DestroyTree(object);
}

void World::DestroyTree(GameObject* object) {
  auto children = object->transform.children;
  // Children go first, while their parent's links can still be followed.
  for (Transform* t : children) DestroyTree(t->gameObject);
  object->MarkDead();
  std::size_t slot = object->slot;
  if (slot < objects.size() && objects[slot].get() == object) {
    std::unique_ptr<GameObject> owned = std::move(objects[slot]);
    // Fills the gap with the last object, so removal costs the same at any size. Removing slot 1
    // of five moves the object from slot 4 to slot 1, and its stored slot has to change with it.
    if (slot != objects.size() - 1) {
      objects[slot] = std::move(objects.back());
      objects[slot]->slot = slot;
    }
    objects.pop_back();
    graveyardObjects.push_back(std::move(owned));
  }
}

void World::DestroyNonSurvivors() {
  // DestroyNow edits the root list, so the loop runs over a copy. An object already destroyed by
  // another one's hook is still in the graveyard, and IsAlive can be asked of it.
  auto copy = roots;
  for (GameObject* o : copy)
    if (o->IsAlive() && !o->survivesSceneLoad) DestroyNow(o);
  CompactLists();
}

void World::Clear() {
  // Survivors go too, unlike in DestroyNonSurvivors. Objects are destroyed first, while the lists
  // their hooks may use still exist; whatever those hooks left behind is dropped afterwards
  // without further hooks.
  auto copy = roots;
  for (GameObject* o : copy)
    if (o->IsAlive()) DestroyNow(o);
  for (auto& e : routines)
    if (e.handle) {
      e.handle.promise().running->alive = false;
      e.handle.destroy();
    }
  routines.clear();
  invokes.clear();
  pendingDestroys.clear();
  pendingStart.clear();
  newlyStarted.clear();
  fixedList.clear();
  updateList.clear();
  lateList.clear();
  graveyardComponents.clear();
  graveyardObjects.clear();
  objects.clear();  // templates
  roots.clear();
}

void World::CompactLists() {
  // The pointers have to leave the lists before the graveyards are emptied, since the tests read
  // the dead components. For the same reason this must not run while a phase is walking its list.
  if (listsDirty) {
    auto keep = [](std::vector<Component*>& list, unsigned bit) {
      std::erase_if(list, [bit](Component* c) { return !c->IsAlive() || !(c->hooks & bit); });
    };
    keep(fixedList, Component::kFixed);
    keep(updateList, Component::kUpdate);
    keep(lateList, Component::kLate);
    std::erase_if(pendingStart, [](Component* c) { return !c->IsAlive(); });
    listsDirty = false;
  }
  graveyardComponents.clear();
  graveyardObjects.clear();
}

// ---- queries ----

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    auto slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    // Tries each root of that name, so a match that is missing or inactive under one root can
    // still be found under the next.
    for (GameObject* r : roots)
      if (r->name == rootName)
        if (Transform* t = r->transform.Find(nameOrPath.substr(slash + 1)))
          if (t->gameObject->activeInHierarchy) return t->gameObject;
    return nullptr;
  }
  // Depth-first in tree order, so "first" means what a player sees first in the hierarchy.
  std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
    // An inactive object hides its whole subtree, as nothing below it can be active.
    if (!o->activeInHierarchy) return nullptr;
    if (o->name == nameOrPath) return o;
    for (Transform* c : o->transform.children)
      if (GameObject* f = search(c->gameObject)) return f;
    return nullptr;
  };
  for (GameObject* r : roots)
    if (GameObject* f = search(r)) return f;
  return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    fn(o);
    for (Transform* c : o->transform.children) walk(c->gameObject);
  };
  // Inactive objects are visited too. The roots are copied, so fn may add or remove roots, but
  // child lists are walked directly and must not change during the call.
  auto copy = roots;
  for (GameObject* r : copy) walk(r);
}

}  // namespace platform
