#pragma once
// A component's tie to the physics world that simulates it: the world and the record it keeps
// for the component. A copied component starts detached, so copying yields an empty link.
namespace platform {

class PhysicsWorld3D;

template <class Record>
struct WorldLink {
  WorldLink() = default;
  WorldLink(const WorldLink&) {}
  WorldLink& operator=(const WorldLink&) { return *this; }
  void Reset() {
    world = nullptr;
    record = nullptr;
  }
  PhysicsWorld3D* world = nullptr;
  Record* record = nullptr;
};

}  // namespace platform
