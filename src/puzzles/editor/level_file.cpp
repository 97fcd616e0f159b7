/*
 * Turns a built level's object tree into JSON and stores it as one file. Write checks the name and
 * asks Describe for the document, whose root Node fills in by walking the children recursively. Of
 * the components, only LevelSprite and SymmetryLevel are written. Links from a level to its
 * objects become paths of names, which PathBelow works out.
 */
#include "puzzles/editor/level_file.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/object_template.h"
#include "puzzles/symmetry/level_sprite.h"
#include "puzzles/symmetry/symmetry_level.h"

namespace puzzles {

using nlohmann::json;
using platform::GameObject;
using platform::Transform;

namespace {

json Floats(std::initializer_list<float> values) {
  json a = json::array();
  for (float v : values) a.push_back(v);
  return a;
}

// The path of an object below the level ("Figure/Main"), "." for the level itself, or null
// for an object outside it.
json PathBelow(const GameObject* object, const GameObject& level) {
  // Climbs from the object to the level collecting names, then joins them backwards: "Main", then
  // "Figure", gives "Figure/Main". Siblings sharing a name would share a path, so the markers'
  // numbered names matter here.
  if (!object) return nullptr;
  if (object == &level) return ".";
  std::vector<std::string> names;
  for (const Transform* t = &object->transform; t; t = t->Parent()) {
    if (t == &level.transform) {
      std::string path;
      for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
      return path;
    }
    names.push_back(t->gameObject->name);
  }
  return nullptr;
}

// Leaves out what is at its default: active, a zero position, depth 0, empty lists. The level's
// own position and inactive state are left out too, so where it stood in the editor does not reach
// the file.
json Node(const GameObject& object, const GameObject& level) {
  json node;
  node["name"] = object.name;
  if (!object.ActiveSelf() && &object != &level) node["active"] = false;
  if (&object != &level) {
    auto p = object.transform.LocalPosition();
    if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f) node["position"] = Floats({p.x, p.y, p.z});
  }
  json components = json::array();
  if (auto* s = object.GetComponent<LevelSprite>()) {
    json c = {{"type", "LevelSprite"},
              {"sprite", s->sprite},
              {"size", Floats({s->size.x, s->size.y})},
              {"color", Floats({s->color.r, s->color.g, s->color.b, s->color.a})}};
    if (s->depth != 0) c["depth"] = s->depth;
    if (s->anchored) {
      c["anchored"] = true;
      c["anchors"] = Floats({s->anchors.x, s->anchors.y, s->anchors.z, s->anchors.w});
    }
    components.push_back(c);
  }
  if (auto* l = object.GetComponent<SymmetryLevel>()) {
    json c = {{"type", "SymmetryLevel"}, {"isTrainingLevel", l->isTrainingLevel}};
    json points = json::array();
    // A marker that is gone or lies outside the level is dropped from the list, and the order of
    // the others is kept.
    for (const auto& p : l->points)
      if (json path = PathBelow(p.Get(), level); !path.is_null()) points.push_back(path);
    c["points"] = points;
    // A missing target leaves its key out altogether, so no null is written.
    auto ref = [&](const char* key, const GameObject* target) {
      if (json path = PathBelow(target, level); !path.is_null()) c[key] = path;
    };
    ref("mainSprite", l->mainSprite ? l->mainSprite->gameObject : nullptr);
    ref("flipSprite", l->flipSprite ? l->flipSprite->gameObject : nullptr);
    ref("mainWidget", l->mainWidget.Get());
    ref("flipWidget", l->flipWidget.Get());
    ref("trainingPoint", l->trainingPoint.Get());
    components.push_back(c);
  }
  if (!components.empty()) node["components"] = components;
  json children = json::array();
  for (const Transform* child : object.transform.Children()) children.push_back(Node(*child->gameObject, level));
  if (!children.empty()) node["children"] = children;
  return node;
}

}  // namespace

json LevelFile::Describe(const GameObject& level) {
  return {{"version", platform::ObjectTemplate::kVersion}, {"root", Node(level, level)}};
}

std::string LevelFile::FileFor(const GameObject& level, const std::string& folder) {
  return (std::filesystem::path(folder) / (level.name + platform::ObjectTemplate::kExtension)).string();
}

bool LevelFile::Write(const GameObject& level, const std::string& folder) {
  // The name becomes a file name: nothing that leaves the folder.
  if (level.name.empty() || level.name.find('/') != std::string::npos || level.name.find("..") != std::string::npos) {
    platform::Log::Error("LevelFile: level name \"" + level.name + "\" is not a file name; not saved");
    return false;
  }
  std::error_code ec;
  // The error is not examined here; if the folder is still missing, opening the temporary file
  // below fails and reports it.
  std::filesystem::create_directories(folder, ec);
  const std::string file = FileFor(level, folder);
  const std::string temporary = file + ".part";
  {
    // The stream lives only in this block, so the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      platform::Log::Error("LevelFile: cannot write \"" + temporary + "\"");
      return false;
    }
    out << Describe(level).dump(1) << "\n";
    if (!out) {
      platform::Log::Error("LevelFile: writing \"" + temporary + "\" failed");
      return false;
    }
  }
  // Whole or not at all: a level file the game loads is never half written.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // Logged before the clean-up, because remove overwrites ec.
    platform::Log::Error("LevelFile: cannot replace \"" + file + "\": " + ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  platform::Log::Info("LevelFile: saved \"" + file + "\"");
  return true;
}

}  // namespace puzzles
