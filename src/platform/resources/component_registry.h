#pragma once
// The component types object templates can create, and the fields each reads from data:
//
//   ComponentRegistry::Register<Mover>("Mover")
//       .Field("speed", &Mover::speed)
//       .Field("target", &Mover::target)               // Ref<GameObject>: "Body/Wheel"
//       .Field("mode", &Mover::mode, {{"Walk", Mode::Walk}, {"Run", Mode::Run}});
//
// Field types are those of data_value.h. Registered reference fields (Ref<...>, also inside
// std::vector) are remapped into the copy when a template is instantiated, so a copy's
// references point inside that copy; a component's own OnCloned still runs for anything else.
// Types must be default- and copy-constructible (templates are copied by Instantiate).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/resources/data_value.h"
#include "platform/resources/template_scope.h"

namespace platform {

// One registered component type.
class ComponentType {
 public:
  // Writes a read value into a new component; key names the field for later messages.
  using Apply = std::function<void(Component& target, TemplateScope& scope, const std::string& key)>;
  struct Field {
    std::string name;
    // Checks and converts the field's JSON; on success sets apply.
    std::function<bool(const nlohmann::json& value, DataReadState& state, Apply& apply)> read;
    // Points the field's references into a copy; empty when the field holds none.
    std::function<void(Component& copy, const CloneMap& map)> remap;
  };

  const std::string& Name() const { return name; }
  std::type_index Type() const { return type; }
  const std::vector<Field>& Fields() const { return fields; }
  const Field* FindField(std::string_view fieldName) const;
  bool HasReferences() const;

  // Adds a default-constructed component of this type to the object.
  Component* Create(GameObject& object) const { return create(object); }
  void RemapReferences(Component& copy, const CloneMap& map) const;

 private:
  friend class ComponentRegistry;
  template <class T>
  friend class ComponentTypeBuilder;
  ComponentType(std::string name, std::type_index type) : name(std::move(name)), type(type) {}

  std::string name;
  std::type_index type;
  std::function<Component*(GameObject&)> create;
  std::vector<Field> fields;
};

// Returned by Register to declare fields one after another.
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type(&type) {}

  template <class V, class C>
  ComponentTypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type");
    using Codec = DataValue<V>;
    ComponentType::Field field;
    field.name = std::move(name);
    field.read = [member](const nlohmann::json& value, DataReadState& state, ComponentType::Apply& apply) {
      auto staged = std::make_shared<typename Codec::Staged>();
      if (!Codec::Read(value, *staged, state)) return false;
      apply = [member, staged](Component& target, TemplateScope& scope, const std::string& key) {
        auto* object = dynamic_cast<T*>(&target);
        if (!object) return;
        if constexpr (Codec::kHasRefs) {
          // References need the whole tree: resolve once it is built.
          scope.Defer([member, staged, object, &scope, key] { Codec::Resolve(*staged, object->*member, scope, key); });
        } else {
          Codec::Resolve(*staged, object->*member, scope, key);
        }
      };
      return true;
    };
    if constexpr (Codec::kHasRefs)
      field.remap = [member](Component& copy, const CloneMap& map) {
        if (auto* object = dynamic_cast<T*>(&copy)) Codec::Remap(object->*member, map);
      };
    for (auto& existing : type->fields)
      if (existing.name == field.name) {
        existing = std::move(field);
        return *this;
      }
    type->fields.push_back(std::move(field));
    return *this;
  }

  // An enum field written by name (or number); the names serve every field of that enum.
  template <class E, class C>
    requires std::is_enum_v<E>
  ComponentTypeBuilder& Field(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    RegisterEnumNames<E>(std::move(names));
    return Field(std::move(name), member);
  }

 private:
  ComponentType* type;
};

class ComponentRegistry {
 public:
  // Registers (or re-registers, dropping the old fields) a type under a name.
  template <class T>
  static ComponentTypeBuilder<T> Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(std::is_default_constructible_v<T>, "templates create components with no arguments");
    static_assert(std::is_copy_constructible_v<T>, "templates are copied by Instantiate");
    ComponentType& type = Add(std::move(typeName), typeid(T));
    type.create = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    return ComponentTypeBuilder<T>(type);
  }

  static const ComponentType* Find(std::string_view typeName);
  static const ComponentType* Find(std::type_index type);

  // Makes copies of this tree remap the registered reference fields of its components.
  // Templates loaded from data are set up this way already; code-built trees call it.
  static void BindReferences(GameObject* root);

 private:
  static ComponentType& Add(std::string name, std::type_index type);
};

}  // namespace platform
