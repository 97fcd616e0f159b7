/*
 * Turns the frame's pointer steps into handler calls and widget events. A hook runs Frame before
 * the components' updates; it passes each step to HandlePointer and then refreshes the hover. A
 * press adds a PointerState that records the pressed widget and the object that may take a drag,
 * moves update it, and Release ends it with up, click and end-drag calls. Handlers may destroy
 * objects or change the pointer list at any call, so objects are held as Refs and states are
 * looked up again after deliveries.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

Ref<UIEventSystem> instance;

using HandlerCall = void (UIPointerHandler::*)(const PointerEventData&);

// Calls one handler method on every enabled component of the object. The list is copied as
// handles first: a handler may destroy its own object (a dialog closing itself on a click).
void Deliver(GameObject* go, HandlerCall call, const PointerEventData& data) {
  if (!go || !go->IsAlive()) return;
  std::vector<Ref<Component>> list;
  for (const auto& c : go->Components())
    if (c->IsAlive() && dynamic_cast<UIPointerHandler*>(c.get())) list.emplace_back(c.get());
  for (const Ref<Component>& ref : list) {
    Component* c = ref.Get();
    // Checked again for each one, since an earlier handler in this loop may have destroyed or
    // disabled it.
    if (!c || !c->IsActiveAndEnabled()) continue;
    (dynamic_cast<UIPointerHandler*>(c)->*call)(data);
  }
}

// First live, enabled widget on the object, or null; drags use it as their target and raise its
// onDrag.
Widget* WidgetOn(GameObject* go) {
  if (!go) return nullptr;
  for (Widget* w : go->GetComponents<Widget>())
    if (w->IsAlive() && w->Enabled()) return w;
  return nullptr;
}

// An object takes drags if an enabled handler says so or an enabled widget has an onDrag listener.
bool HandlesDrag(GameObject* go) {
  for (const auto& c : go->Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && h->HandlesDrag()) return true;
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && !w->onDrag.Empty()) return true;
  }
  return false;
}

}  // namespace

UIEventSystem* UIEventSystem::Current() { return instance.Get(); }

UIEventSystem* UIEventSystem::Ensure() {
  if (instance) return instance.Get();
  GameObject* go = GameObject::Create("UIEventSystem");
  if (!go) return nullptr;
  DontDestroyOnLoad(go);
  return go->AddComponent<UIEventSystem>();
}

void UIEventSystem::Awake() {
  // A duplicate removes itself before adding a hook, so pointer steps are not handled twice.
  if (instance && instance.Get() != this) {
    Destroy(gameObject);
    return;
  }
  instance = this;
  if (Engine* engine = Engine::Current()) {
    // The pointer steps come from the input system; make sure it runs on this engine (a no-op
    // when the app installed it already), so no steps of an earlier engine linger.
    InputSystem::Install(*engine);
    hookEngine = engine;
    // After the input system's frame start, before the components' updates.
    hookId = engine->AddHook(EnginePhase::BeforeUpdate, [this] { Frame(); });
  }
}

void UIEventSystem::OnDestroy() {
  // The stored engine is only compared, not used, unless it is still the current one; it may be
  // gone by now.
  if (hookId && hookEngine && hookEngine == Engine::Current()) hookEngine->RemoveHook(hookId);
  hookId = 0;
  if (instance.Get() == this) instance = nullptr;
}

void UIEventSystem::Frame() {
  if (!IsActiveAndEnabled()) return;
  // Copied: a handler may inject further input, which must wait for the next frame.
  std::vector<PointerEvent> events = InputSystem::FramePointerEvents();
  for (const PointerEvent& e : events) HandlePointer(e);
  // Runs last so that it sees the presses and releases of this frame.
  UpdateHover();
}

Widget* UIEventSystem::Raycast(Vector2 screen) {
  auto roots = UIRoot::All();
  // Walked from the back: the last root in the list is tested first and the first hit wins.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (Widget* w = (*it)->Raycast(screen)) return w;
  return nullptr;
}

// The result points into `pointers`, so adding or erasing a state invalidates it. Look the id up
// again after calling any handler.
UIEventSystem::PointerState* UIEventSystem::Find(int id) {
  for (PointerState& s : pointers)
    if (s.id == id) return &s;
  return nullptr;
}

Widget* UIEventSystem::PressedWidget(int pointerId) const {
  for (const PointerState& s : pointers)
    if (s.id == pointerId) return s.pressed.Get();
  return nullptr;
}

// Builds the event from the state as it is now; `pressed` comes out null once that widget is
// destroyed.
PointerEventData UIEventSystem::Data(const PointerState& s, Vector2 position, Vector2 delta,
                                     Widget* target) const {
  PointerEventData d;
  d.pointerId = s.id;
  d.position = position;
  d.delta = delta;
  d.pressPosition = s.pressPosition;
  d.pressed = s.pressed.Get();
  d.target = target;
  d.dragging = s.dragging;
  return d;
}

void UIEventSystem::HandlePointer(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: {
      // A second down for an id still held first ends the earlier press without a click, keeping
      // one state per id.
      if (PointerState* old = Find(e.id)) Release(*old, old->lastPosition, false);
      std::erase_if(pointers, [&](const PointerState& s) { return s.id == e.id; });
      PointerState s;
      s.id = e.id;
      s.pressPosition = s.lastPosition = e.position;
      Widget* hit = Raycast(e.position);
      s.pressed = hit;
      if (hit) {
        // Climbs from the hit widget to the nearest object that takes drags, going no further than
        // the UIRoot. `direct` is set when that is the hit object itself.
        for (Transform* t = hit->transform; t; t = t->Parent()) {
          if (HandlesDrag(t->gameObject)) {
            s.dragObject = t->gameObject;
            s.direct = t == hit->transform;
            break;
          }
          if (t->gameObject->GetComponent<UIRoot>()) break;
        }
      }
      // Stored before any delivery, so handlers can already find this press through PressedWidget
      // or end it through CancelAll.
      pointers.push_back(s);
      PointerEventData data = Data(s, e.position, Vector2::Zero(), hit);
      // A press by pointer 0 away from the hovered widget ends that hover first, as UpdateHover
      // pauses while the pointer is held.
      if (hovered && hovered.Get() != hit && e.id == 0) {
        PointerEventData exit = Data(s, e.position, {}, hovered.Get());
        Deliver(hovered->gameObject, &UIPointerHandler::OnPointerExit, exit);
        hovered = nullptr;
      }
      if (hit) {
        for (Transform* t = hit->transform->Parent(); t; t = t->Parent()) {
          Deliver(t->gameObject, &UIPointerHandler::OnDescendantPressed, data);
          if (t->gameObject->GetComponent<UIRoot>()) break;
        }
        // The Ref turns null if a handler destroys the widget, which then skips its event.
        Ref<Widget> target = hit;
        Deliver(hit->gameObject, &UIPointerHandler::OnPointerDown, data);
        if (target) target->onPointerDown.Invoke(data);
      }
      onAnyPointerDown.Invoke(data);
      break;
    }
    case PointerPhase::Move: {
      PointerState* s = Find(e.id);
      if (!s) break;
      s->lastPosition = e.position;
      GameObject* dragObject = s->dragObject.Get();
      if (dragObject && !s->dragging) {
        Vector2 travel = e.position - s->pressPosition;
        // With a threshold of 12, a press that moved 8 pixels is still a press; at 15 the drag
        // begins with a delta of 15. A direct handler begins at its first move.
        if (s->direct || travel.Magnitude() > dragThreshold) {
          int id = s->id;
          s->dragging = true;
          if (!s->direct && s->pressed) {
            // Blocks the click in Release as well as further enter and exit calls for this press.
            s->canceled = true;
            PointerEventData cancel = Data(*s, e.position, {}, s->pressed.Get());
            Deliver(s->pressed->gameObject, &UIPointerHandler::OnPressCanceled, cancel);
            // The handler may have ended this press, for example through CancelAll, so the old
            // pointer cannot be kept.
            s = Find(id);
            if (!s) break;
          }
          // The first drag step carries the whole way from the press, so nothing is lost.
          Vector2 delta = s->direct ? e.delta : travel;
          PointerEventData begin = Data(*s, e.position, delta, WidgetOn(dragObject));
          Deliver(dragObject, &UIPointerHandler::OnBeginDrag, begin);
          Deliver(dragObject, &UIPointerHandler::OnDrag, begin);
          if (Widget* w = WidgetOn(dragObject)) w->onDrag.Invoke(begin);
          s = Find(id);
          if (!s) break;
        }
      } else if (dragObject && s->dragging) {
        int id = s->id;
        PointerEventData drag = Data(*s, e.position, e.delta, WidgetOn(dragObject));
        Deliver(dragObject, &UIPointerHandler::OnDrag, drag);
        if (Widget* w = WidgetOn(dragObject)) w->onDrag.Invoke(drag);
        s = Find(id);
        if (!s) break;
      }
      // Enter and exit are sent only when the pointer crosses the pressed widget's edge; `over`
      // starts true because the press began on it.
      if (!s->canceled && s->pressed) {
        bool over = s->pressed->ContainsScreenPoint(e.position);
        if (over != s->over) {
          s->over = over;
          PointerEventData data = Data(*s, e.position, e.delta, s->pressed.Get());
          Deliver(s->pressed->gameObject,
                  over ? &UIPointerHandler::OnPointerEnter : &UIPointerHandler::OnPointerExit, data);
        }
      }
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      PointerState* s = Find(e.id);
      if (!s) break;
      // Released from a copy after the entry is erased, so handlers see the pointer as up and may
      // change the list freely.
      PointerState copy = *s;
      std::erase_if(pointers, [&](const PointerState& p) { return p.id == e.id; });
      Release(copy, e.position, e.phase == PointerPhase::Up);
      break;
    }
  }
}

// Sends up, then click, then end-drag. A canceled press still gets its up call but no click.
void UIEventSystem::Release(PointerState& s, Vector2 position, bool allowClick) {
  Widget* pressed = s.pressed.Get();
  if (pressed) {
    PointerEventData up = Data(s, position, {}, pressed);
    Deliver(pressed->gameObject, &UIPointerHandler::OnPointerUp, up);
    if (s.pressed) s.pressed->onPointerUp.Invoke(up);
    // `s.pressed` is read again because the up handlers may have destroyed or disabled the widget.
    if (allowClick && !s.canceled && s.pressed && s.pressed->IsActiveAndEnabled() &&
        s.pressed->ContainsScreenPoint(position)) {
      Deliver(s.pressed->gameObject, &UIPointerHandler::OnPointerClick, up);
      if (s.pressed) s.pressed->onClick.Invoke(up);
    }
  }
  if (s.dragging && s.dragObject) {
    PointerEventData end = Data(s, position, {}, WidgetOn(s.dragObject.Get()));
    Deliver(s.dragObject.Get(), &UIPointerHandler::OnEndDrag, end);
  }
}

void UIEventSystem::CancelAll() {
  std::vector<PointerState> all;
  // Emptying the list first means a press begun by a handler lands in the new list and is not
  // released here.
  all.swap(pointers);
  for (PointerState& s : all) Release(s, s.lastPosition, false);
}

void UIEventSystem::UpdateHover() {
  if (!hoverEnabled) return;
  bool mouseHeld = false;
  for (const PointerState& s : pointers)
    if (s.id == 0) mouseHeld = true;
  if (mouseHeld) return;
  Vector2 mouse(Input::mousePosition.x, Input::mousePosition.y);
  if (mouse.Equals(lastMouse)) return;
  lastMouse = mouse;
  Widget* now = Raycast(mouse);
  if (now == hovered.Get()) return;
  // An empty state leaves `pressed` null in the event, which is how UIButton tells hovering from a
  // held pointer sliding in.
  PointerState probe;
  probe.pressPosition = mouse;
  if (Widget* old = hovered.Get()) {
    PointerEventData exit = Data(probe, mouse, {}, old);
    Deliver(old->gameObject, &UIPointerHandler::OnPointerExit, exit);
  }
  // Updated between the two calls, so an enter handler already sees the new widget in
  // HoveredWidget.
  hovered = now;
  if (now) {
    PointerEventData enter = Data(probe, mouse, {}, now);
    Deliver(now->gameObject, &UIPointerHandler::OnPointerEnter, enter);
  }
}

}  // namespace platform
