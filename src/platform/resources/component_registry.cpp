/*
 * Holds the table of component types that templates create by name, and repoints references in
 * copied trees. Register calls Add for an entry and the builder then fills in its fields; Find
 * looks entries up by name or C++ type. BindReferences marks objects with a TemplateReferences,
 * whose OnCloned later uses the same table to remap the copy's components. The table has no lock.
 */
#include "platform/resources/component_registry.h"

#include <deque>

#include "platform/core/log.h"
#include "platform/resources/template_references.h"

namespace platform {
namespace {

// Stable addresses: builders and lookups keep pointers to entries.
std::deque<ComponentType>& Types() {
  // Being built on first use, the table is ready even when static initializers register types.
  // Appending to a deque leaves existing entries in place, which a vector would not.
  static std::deque<ComponentType> types;
  return types;
}

}  // namespace

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
  for (const Field& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

bool ComponentType::HasReferences() const {
  for (const Field& f : fields)
    if (f.remap) return true;
  return false;
}

void ComponentType::RemapReferences(Component& copy, const CloneMap& map) const {
  for (const Field& f : fields)
    if (f.remap) f.remap(copy, map);
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
  auto& types = Types();
  for (ComponentType& t : types) {
    // Either match reuses the entry: registering the type of "Mover" as "Walker" renames it, and
    // "Mover" is no longer found.
    if (t.name != name && t.type != type) continue;
    if (t.name == name && t.type != type)
      Log::Warning("ComponentRegistry: '" + name + "' now names another type");
    t.name = std::move(name);
    t.type = type;
    // Old fields hold member pointers of the earlier registration, so they must go before new ones
    // are declared.
    t.fields.clear();
    return t;
  }
  types.push_back(ComponentType(std::move(name), type));
  return types.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) {
  for (const ComponentType& t : Types())
    if (t.name == typeName) return &t;
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  for (const ComponentType& t : Types())
    if (t.type == type) return &t;
  return nullptr;
}

void ComponentRegistry::BindReferences(GameObject* root) {
  if (!root) return;
  bool needed = false, present = false;
  for (const auto& c : root->Components()) {
    if (!c->IsAlive()) continue;
    if (dynamic_cast<TemplateReferences*>(c.get())) present = true;
    if (const ComponentType* t = Find(typeid(*c)); t && t->HasReferences()) needed = true;
  }
  // Added after the loop, since adding a component may change the list being walked. The present
  // flag keeps a repeated call from adding a second one.
  if (needed && !present) root->AddComponent<TemplateReferences>();
  for (Transform* child : root->transform.Children()) BindReferences(child->gameObject);
}

void TemplateReferences::OnCloned(const CloneMap& map) {
  for (const auto& c : gameObject->Components())
    if (const ComponentType* t = ComponentRegistry::Find(typeid(*c))) t->RemapReferences(*c, map);
}

}  // namespace platform
