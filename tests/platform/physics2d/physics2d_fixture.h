/*
 * Test support for the 2D physics tests: a base fixture owns an engine and builds scenes from
 * named objects, and a component turns contact callbacks into strings that a test can count. SetUp
 * sets the global fixed step to 0.005 s and Steps then feeds the engine frames of that same
 * length, so a test moves physics on by a chosen number of steps. A derived fixture that overrides
 * SetUp has to call this one as well, or the step length is left as it was.
 */
#pragma once
// A running engine at the glass game's 200 steps per second, helpers that build 2D objects, and
// a component that writes down the contact callbacks it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collision_listener2d.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace physics2d_test {

using namespace platform;

// Records "enter Other", "stay Other", "exit Other" (triggers: "trigger-enter Other"...).
class ContactLog : public Component, public CollisionListener2D {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> enters;  // copies of the collisions at enter
  std::function<void(const Collision2D&)> onEnter;

  // Matches the whole string, so "enter Wall" does not count "trigger-enter Wall".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 protected:
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("enter " + Name(c.gameObject.Get()));
    enters.push_back(c);
    // Called last, so the callback already finds this contact in events and enters.
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { events.push_back("stay " + Name(c.gameObject.Get())); }
  void OnCollisionExit2D(const Collision2D& c) override { events.push_back("exit " + Name(c.gameObject.Get())); }
  void OnTriggerEnter2D(Collider2D* other) override { events.push_back("trigger-enter " + Name(other)); }
  void OnTriggerStay2D(Collider2D* other) override { events.push_back("trigger-stay " + Name(other)); }
  void OnTriggerExit2D(Collider2D* other) override { events.push_back("trigger-exit " + Name(other)); }

 private:
  // A null object is logged as "(gone)", so its event still counts.
  static std::string Name(const GameObject* o) { return o ? o->name : "(gone)"; }
  static std::string Name(const Collider2D* c) { return c ? c->gameObject->name : "(gone)"; }
};

class Physics2DFixture : public ::testing::Test {
 protected:
  void SetUp() override { Time::fixedDeltaTime = 0.005f; }

  // One frame of exactly one fixed step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.005f);
  }

  GameObject* Object(const std::string& name, Vector2 position, Transform* parent = nullptr,
                     float degrees = 0.0f) {
    GameObject* o = GameObject::Create(name, parent);
    // World position, even under a parent.
    o->transform.SetPosition(Vector3(position.x, position.y, 0.0f));
    o->transform.SetEulerAngles(Vector3(0.0f, 0.0f, degrees));
    return o;
  }
  BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size,
                     Transform* parent = nullptr, float degrees = 0.0f) {
    auto* box = Object(name, position, parent, degrees)->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  // A dynamic circle.
  Rigidbody2D* Ball(const std::string& name, Vector2 position, float radius = 0.25f) {
    GameObject* o = Object(name, position);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return rb;
  }

  // Built with the fixture, so it exists before SetUp runs, and each test gets its own.
  Engine engine;
};

}  // namespace physics2d_test
