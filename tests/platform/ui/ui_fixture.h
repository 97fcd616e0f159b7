#pragma once
// A running engine with one interface root on a 540 x 960 screen (scale 0.5: reference point
// (0, 0) is screen pixel (270, 480)), and helpers that press, move and release pointers
// through the real event system.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace platform::uitest {

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    Screen::width = 540;
    Screen::height = 960;
    rootObject = GameObject::Create("UI Root");
    root = rootObject->AddComponent<UIRoot>();
  }
  ~UIFixture() override {
    Screen::width = 540;
    Screen::height = 960;
  }

  // A widget of type T with its position and size in reference pixels.
  template <class T = Widget>
  T* Make(const std::string& name, Transform* parent, Vector2 position, Vector2 size, int depth = 0) {
    GameObject* go = GameObject::Create(name, parent ? parent : &rootObject->transform);
    go->transform.SetLocalPosition({position.x, position.y, 0});
    T* w = go->AddComponent<T>();
    if constexpr (std::is_base_of_v<Widget, T>) {
      w->SetSize(size);
      w->SetDepth(depth);
    }
    return w;
  }

  static Vector2 ScreenOf(Vector2 reference) { return {270.0f + reference.x * 0.5f, 480.0f + reference.y * 0.5f}; }

  UIEventSystem& Events() { return *UIEventSystem::Current(); }
  void Down(int id, Vector2 screen) {
    last[id] = screen;
    Events().HandlePointer(PointerEvent{id, PointerPhase::Down, screen, {}});
  }
  void Move(int id, Vector2 screen) {
    Vector2 delta = screen - last[id];
    last[id] = screen;
    Events().HandlePointer(PointerEvent{id, PointerPhase::Move, screen, delta});
  }
  void Up(int id, Vector2 screen) {
    last[id] = screen;
    Events().HandlePointer(PointerEvent{id, PointerPhase::Up, screen, {}});
  }
  void Tap(Vector2 screen) {
    Down(0, screen);
    Up(0, screen);
  }
  void Step(int frames = 1) { engine.StepFrames(frames, 1.0f / 60.0f); }

  Engine engine;
  GameObject* rootObject = nullptr;
  UIRoot* root = nullptr;
  std::map<int, Vector2> last;
};

}  // namespace platform::uitest
