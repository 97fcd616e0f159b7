/*
 * Adds script commands that act on the interface the way a player would, plus the lookup of
 * objects by the text they show. RegisterUiCommands hands the runner a text finder and three
 * commands; each command checks its word count when it is expanded and queues steps that do the
 * work later, at a frame start. Steps look objects up by name when they run, so they see the scene
 * as it is then. The text lookup and the dump share one walk over the active widgets, and a tap
 * passes from lookup through scrolling and point finding to injected pointer events.
 */
#include "platform/app/ui_commands.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/app/script_runner.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/physics3d/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Builds the path from the object upwards by putting each parent in front: C becomes "B/C", then
// "A/B/C".
std::string PathOf(const GameObject* o) {
  std::string path = o->name;
  for (const Transform* t = o->transform.Parent(); t; t = t->Parent()) path = t->gameObject->name + "/" + path;
  return path;
}

// Active widgets in the order they are drawn: roots by sorting order, each tree parent first,
// siblings by depth (stable).
std::vector<Widget*> WidgetsInDrawOrder() {
  std::vector<Widget*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    // An inactive object ends the walk here, so nothing below it is listed either.
    if (!o->ActiveInHierarchy()) return;
    for (Widget* w : o->GetComponents<Widget>())
      if (w->IsActiveAndEnabled()) out.push_back(w);
    // This is a copy, so sorting it leaves the hierarchy's own child order alone.
    std::vector<Transform*> children = o->transform.Children();
    // A child without a widget sorts as depth 0, yet its own children are still walked.
    auto depthOf = [](Transform* t) {
      Widget* w = t->gameObject->GetComponent<Widget>();
      return w ? w->Depth() : 0;
    };
    // Equal depths keep their hierarchy order: depths 2, 0, 2 become 0, 2, 2 with the two 2s in
    // their former order.
    std::stable_sort(children.begin(), children.end(),
                     [&](Transform* a, Transform* b) { return depthOf(a) < depthOf(b); });
    for (Transform* c : children) walk(c->gameObject);
  };
  for (UIRoot* root : UIRoot::All()) walk(root->gameObject);
  return out;
}

// The object's own label wins over one further down, so a button can be named in place of its
// caption. Null when neither exists.
UILabel* LabelOf(GameObject* o) {
  if (auto* l = o->GetComponent<UILabel>()) return l;
  return o->GetComponentInChildren<UILabel>();
}

// The match is exact and takes in only active labels. When several labels show the same text, the
// one drawn first is returned.
GameObject* FindByLabelText(const std::string& text) {
  for (Widget* w : WidgetsInDrawOrder()) {
    auto* label = dynamic_cast<UILabel*>(w);
    if (!label || label->Text() != text) continue;
    // The button that shows the label, when there is one.
    for (Transform* t = label->transform; t; t = t->Parent())
      if (t->gameObject->GetComponent<UIButton>()) return t->gameObject;
    return label->gameObject;
  }
  return nullptr;
}

// Where a player would touch an object: the centre of its widget, or of its collider as the
// camera that draws its layer sees it.
bool ScreenPointOf(GameObject* o, Vector2& out, std::string& why) {
  // A widget decides the answer alone: a hidden one fails here even if the object also has a
  // collider.
  if (auto* w = o->GetComponent<Widget>()) {
    if (!w->IsVisible()) {
      why = "is not visible";
      return false;
    }
    Rect r = w->ScreenRect();
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
  }
  if (auto* c = o->GetComponent<Collider>()) {
    Vector3 centre = c->GetBounds().center;
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Cameras are tried from the back of the list, and the first that both draws the layer and has
    // the point in front of it wins.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
      Camera* cam = *it;
      // The mask holds one bit per layer: an object on layer 5 needs bit 1 << 5, which is 32.
      if (!(cam->cullingMask & (1u << o->layer))) continue;
      Vector3 p = cam->WorldToScreenPoint(centre);
      // A depth of zero or less means the point is not in front of this camera, so its x and y are
      // no place to touch.
      if (p.z <= 0) continue;
      out = {p.x, p.y};
      return true;
    }
    why = "is seen by no camera";
    return false;
  }
  why = "has neither a widget nor a collider";
  return false;
}

// A widget inside a scrolling list whose centre lies outside the list's viewport is scrolled
// to the middle first, as a player would before tapping it; true when the list moved.
bool ScrollIntoView(GameObject* o) {
  // An object that carries the scroll view itself is left alone, as it cannot be scrolled into its
  // own viewport. Without a widget on both sides there are no rectangles to compare, so nothing
  // moves.
  auto* w = o->GetComponent<Widget>();
  auto* scroll = o->GetComponentInParent<UIScrollView>();
  if (!w || !scroll || scroll->gameObject == o) return false;
  auto* view = scroll->GetComponent<Widget>();
  if (!view) return false;
  Rect r = w->ScreenRect();
  Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (view->ScreenRect().Contains(centre)) return false;
  scroll->CenterOn(&o->transform, true, true);
  return true;
}

}  // namespace

void RegisterUiCommands(ScriptRunner& runner) {
  runner.findByText = FindByLabelText;

  runner.RegisterCommand("tap-object", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (l.words.size() != 2) return r.Fail("tap-object: expected 1 argument");
    std::string name = l.words[1];
    // The press step fills this point and the release step reads it; sharing it keeps both at the
    // same pixel even if the object moves in between.
    auto at = std::make_shared<Vector2>();
    s.push_back([name](ScriptRunner& run) {
      GameObject* o = run.FindObject(name);
      // The one-frame wait follows only a real scroll. A missing object passes silently here
      // because the next step looks it up again and reports it.
      return o && ScrollIntoView(o) ? ScriptWait::Frames(1) : ScriptWait::None();
    });
    s.push_back([name, at](ScriptRunner& run) {
      GameObject* o = run.FindObject(name);
      std::string why;
      if (!o) {
        run.Fail("tap-object " + name + ": not found");
      } else if (!ScreenPointOf(o, *at, why)) {
        run.Fail("tap-object " + name + ": " + why);
      } else {
        InputSystem::InjectPointer(0, PointerPhase::Down, *at);
      }
      // Press and release fall in different frames, so the game gets a frame with the pointer
      // down.
      return ScriptWait::Frames(1);
    });
    s.push_back([at](ScriptRunner&) {
      InputSystem::InjectPointer(0, PointerPhase::Up, *at);
      return ScriptWait::Frames(1);
    });
    return true;
  });

  runner.RegisterCommand("expect-text", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (l.words.size() != 3) return r.Fail("expect-text: expected 2 arguments");
    std::string name = l.words[1], want = l.words[2];
    s.push_back([name, want](ScriptRunner& run) {
      GameObject* o = run.FindObject(name);
      UILabel* label = o ? LabelOf(o) : nullptr;
      if (!o)
        run.Fail("expect-text " + name + ": not found");
      else if (!label)
        run.Fail("expect-text " + name + ": the object has no label");
      else if (label->Text() != want)
        run.Fail("expect-text " + name + ": shows '" + label->Text() + "', expected '" + want + "'");
      return ScriptWait::None();
    });
    return true;
  });

  runner.RegisterCommand("dump-ui", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (l.words.size() != 2) return r.Fail("dump-ui: expected 1 argument");
    std::string path = l.words[1];
    s.push_back([path](ScriptRunner& run) {
      std::vector<Widget*> widgets = WidgetsInDrawOrder();
      json all = json::array();
      for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {  // front to back
        Widget* w = *it;
        Rect rect = w->ScreenRect();
        auto* label = dynamic_cast<UILabel*>(w);
        // A widget that is no label gets a null text, which keeps it apart from a label showing an
        // empty string.
        all.push_back(json{{"name", w->gameObject->name},
                           {"path", PathOf(w->gameObject)},
                           {"kind", w->TypeName()},
                           {"text", label ? json(label->Text()) : json(nullptr)},
                           {"rect", {{"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}}},
                           {"touch", w->raycastTarget && w->IsVisible()}});
      }
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      if (!out)
        run.Fail("dump-ui: cannot write " + path);
      else
        out << all.dump(2) << "\n";
      return ScriptWait::None();
    });
    return true;
  });
}

}  // namespace platform
