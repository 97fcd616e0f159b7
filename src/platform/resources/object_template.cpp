/*
 * Builds a template object tree from a JSON document. Build checks the world, the version and the
 * root, then TemplateBuilder creates the nodes depth first, each with its components before its
 * children. Mistakes below the root are logged and cost only the value, component or child
 * concerned, so the rest of the tree is still built. A single TemplateScope is shared by all nodes
 * and runs its deferred work once the tree is complete.
 */
#include "platform/resources/object_template.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/resources.h"
#include "platform/resources/template_references.h"

namespace platform {
namespace {

class TemplateBuilder {
 public:
  explicit TemplateBuilder(const std::string& file) : scope(file) {}

  GameObject* BuildTree(const DataReader& root, const std::string& name) {
    GameObject* object = BuildNode(root, nullptr, name, 0);
    // The order matters: deferred work runs only when the root is known and every node exists, so
    // a path can name an object that was built after the one referring to it.
    scope.SetRoot(object);
    scope.RunDeferred();
    return object;
  }

 private:
  GameObject* BuildNode(const DataReader& node, Transform* parent, const std::string& defaultName, int depth) {
    node.WarnUnknownKeys({"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    const std::string name = node.Get<std::string>("name", defaultName);
    // Only the root has no parent, and it is created as a template; the others are created under
    // their parent.
    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateTemplate(name);
    object->tag = node.Get<std::string>("tag", object->tag);
    int layer = object->layer;
    // Read has already logged a value of the wrong type; here only the range is left to check. A
    // layer of 32 is reported and the object keeps the one it had.
    if (node.Read("layer", layer)) {
      if (layer >= 0 && layer < 32)
        object->layer = layer;
      else
        node.Error("layer", "expected a layer from 0 to 31");
    }
    Vector3 position, scale = Vector3::One();
    Quaternion rotation = Quaternion::Identity();
    if (node.Read("position", position)) object->transform.SetLocalPosition(position);
    if (node.Read("rotation", rotation)) object->transform.SetLocalRotation(rotation);
    if (node.Read("scale", scale)) object->transform.SetLocalScale(scale);

    if (node.Has("components")) {
      DataReader list = node.Child("components");
      // A value that is no array has Size() 0, so after the error the loop does nothing and the
      // object stays.
      if (!list.Value().is_array()) node.Error("components", "expected an array");
      for (std::size_t i = 0; i < list.Size(); ++i) BuildComponent(list.Element(i), *object);
    }
    ComponentRegistry::BindReferences(object);  // this node only: children are not built yet

    if (node.Has("children")) {
      DataReader list = node.Child("children");
      if (!list.Value().is_array()) node.Error("children", "expected an array");
      std::size_t count = list.Size();
      // Bounds the recursion. The root has depth 0, so with a limit of 3 the depths 0, 1 and 2 are
      // built and children of a node at depth 2 are skipped.
      if (count > 0 && depth + 1 >= ObjectTemplate::kMaxDepth) {
        node.Error("children", "objects nested deeper than " + std::to_string(ObjectTemplate::kMaxDepth) +
                                   " levels (children skipped)");
        count = 0;
      }
      for (std::size_t i = 0; i < count; ++i) {
        DataReader child = list.Element(i);
        if (!child.Value().is_object()) {
          child.Error("", "expected an object (child skipped)");
          continue;
        }
        BuildNode(child, &object->transform, "GameObject", depth + 1);
      }
    }
    // Applied last, after the components and the whole subtree have been added.
    object->SetActive(node.Get<bool>("active", true));
    return object;
  }

  // Works in two passes: all fields are read into steps first, and the component is created only
  // if none failed. A bad field therefore never leaves a half-configured component on the object.
  void BuildComponent(const DataReader& entry, GameObject& object) {
    const std::string& key = entry.Key();
    if (!entry.Value().is_object()) {
      scope.Error(key, "expected an object (component skipped)");
      return;
    }
    std::string typeName;
    if (!entry.Has("type")) {
      scope.Error(key + ".type", "missing (component skipped)");
      return;
    }
    if (!entry.Read("type", typeName)) {
      scope.Error(key, "component skipped");
      return;
    }
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      scope.Error(key + ".type", "unknown component type '" + typeName + "' (component skipped)");
      return;
    }
    bool enabled = true;
    // A missing "enabled" means true, but one of the wrong type rejects the component like any
    // other bad field.
    bool bad = entry.Has("enabled") && !entry.Read("enabled", enabled);
    // Each step keeps its key for messages while it is applied. nlohmann::json keeps object keys
    // sorted, so steps run in alphabetical order, not in the order of the file.
    std::vector<std::pair<std::string, ComponentType::Apply>> steps;
    for (auto it = entry.Value().begin(); it != entry.Value().end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const std::string fieldKey = entry.KeyOf(it.key());
      const ComponentType::Field* field = type->FindField(it.key());
      // An unknown field is only a warning and does not set bad, so the component is still
      // created.
      if (!field) {
        scope.Warning(fieldKey, "unknown field of " + typeName);
        continue;
      }
      DataReadState state;
      // Allows object paths in reference fields; without it they are refused.
      state.inTemplate = true;
      ComponentType::Apply apply;
      bool ok = field->read(*it, state, apply);
      for (const DataIssue& w : state.warnings) scope.Warning(fieldKey + w.key, w.reason);
      if (!ok) {
        scope.Error(fieldKey + state.error.key, state.error.reason);
        bad = true;
        continue;  // report every bad field of the component at once
      }
      steps.emplace_back(fieldKey, std::move(apply));
    }
    if (bad) {
      scope.Error(key, "component " + typeName + " skipped");
      return;
    }
    Component* component = type->Create(object);
    for (auto& [fieldKey, apply] : steps) apply(*component, scope, fieldKey);
    // Comes after the steps, so the fields already have their values when the state is set.
    component->SetEnabled(enabled);
  }

  TemplateScope scope;
};

}  // namespace

GameObject* ObjectTemplate::Build(const nlohmann::json& document, const std::string& file, const std::string& name) {
  if (!World::Current()) {
    Log::Error(file + ": object templates need a running world");
    return nullptr;
  }
  DataReader reader(document, file);
  if (!reader.CheckVersion(kVersion)) return nullptr;
  DataReader root = reader.Child("root");
  if (!root.Value().is_object()) {
    // IsNull() covers both an absent "root" and one written as null, so both are reported as
    // missing.
    reader.Error("root", root.IsNull() ? "missing" : "expected an object");
    return nullptr;
  }
  reader.WarnUnknownKeys({"version", "root"});
  return TemplateBuilder(file).BuildTree(root, name);
}

GameObject* ObjectTemplate::LoadFile(const std::string& file, const std::string& name) {
  std::string text, reason;
  nlohmann::json document;
  // Parsing is tried only if the file was read, so reason comes from the step that failed.
  if (!Resources::ReadFile(file, text, reason) || !DataReader::Parse(text, document, reason)) {
    Log::Error(file + ": " + reason);
    return nullptr;
  }
  return Build(document, file, name);
}

}  // namespace platform
