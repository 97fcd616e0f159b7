#pragma once
// Object templates: an object tree described in "<name>.prefab.json" under the assets folder,
// loaded with Resources::Load<GameObject>("Path/Name") and copied into the scene with
// Instantiate. The file:
//
//   {"version": 1,
//    "root": {"name": "Level", "tag": "Untagged", "layer": 0, "active": true,
//             "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees; or [x, y, z, w]),
//             "scale": [x, y, z],
//             "components": [{"type": "Mover", "enabled": true, "speed": 2, "target": "Body/Wheel"}],
//             "children": [ {node}, ... ]}}
//
// Every node key is optional (the root is named after the resource, children "GameObject").
// Component types and their fields come from ComponentRegistry. Problems are logged as
// "<file>: <key>: <reason>": a bad value of a node keeps the default, a component with a bad
// field or an unknown type is skipped and the rest loads, a reference or resource that cannot
// be found is left empty. A malformed file, a missing "root" or another version gives none.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;

class ObjectTemplate {
 public:
  static constexpr int kVersion = 1;
  // Deepest object tree a template may hold; deeper children are skipped with an error.
  static constexpr int kMaxDepth = 64;
  static constexpr const char* kExtension = ".prefab.json";

  // Reads and builds a template file; name is the root's default name.
  static GameObject* LoadFile(const std::string& file, const std::string& name);
  // Builds from parsed JSON; file only labels the messages. Needs a running world.
  static GameObject* Build(const nlohmann::json& document, const std::string& file, const std::string& name);
};

}  // namespace platform
