#pragma once
// The fields of a component type, each declared once: its key in an object tree, how it is got and set on the
// component, and so its type. Reading a tree and writing one both come from the same list. Reading applies the
// fields in the order they are declared (setters that depend on one another are declared in that order); a
// field that is missing from the tree is set to the component's own value, so a new component keeps its
// defaults. Writing gives every field back under the same key.
//
//   ComponentFields<Rigidbody>()
//       .Field("mass", &Rigidbody::mass, &Rigidbody::setMass)
//       .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
//       .Register("Rigidbody");
//
// Getters and setters are member functions or anything else callable on the component; a public data member
// stands for both. Fields of a base class are declared once on the base and included by each type.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Ref.h"

namespace engine {

// How a value of a field's type is read from a tree (the fallback when the key is missing; throws on a value
// of the wrong form) and written to one. Numbers, flags and texts are as JSON has them; modules add their own
// value types (colours: platform/render/RenderComponentTypes.h).
template <class V>
struct FieldCodec {
  static V Read(const nlohmann::json& fields, const char* key, const V& fallback) { return fields.value(key, fallback); }
  static nlohmann::json Write(const V& value) { return value; }
};

// Vectors are arrays of their numbers.
template <>
struct FieldCodec<Vector2> {
  static Vector2 Read(const nlohmann::json& fields, const char* key, const Vector2& fallback);
  static nlohmann::json Write(const Vector2& value);
};
template <>
struct FieldCodec<Vector3> {
  static Vector3 Read(const nlohmann::json& fields, const char* key, const Vector3& fallback);
  static nlohmann::json Write(const Vector3& value);
};

// The parts of field reading that do not depend on the component type.
class FieldSupport {
 public:
  // The index of `name` among an enumeration's value names; throws when it is none of them.
  static std::size_t EnumIndex(const char* key, const std::string& name, const char* const* names, std::size_t count);
  // The path of an object from the top of its hierarchy ("" for the top object itself).
  static std::string TreePath(const GameObject& target);
  static void LogMissingReference(const Component& owner, const char* key, const std::string& path);
  // "key must be {a, b, c}": what a group of fields must look like.
  static std::string GroupShape(const char* key, const std::vector<const char*>& keys);
};

template <class T>
class ComponentFields {
 public:
  using Reader = std::function<void(T&, const nlohmann::json&, ObjectTreeContext&)>;
  using Writer = std::function<void(const T&, nlohmann::json&)>;

  // A value with a getter and a setter.
  template <class Get, class Set>
  ComponentFields& Field(const char* key, Get get, Set set) {
    using V = ValueOf<Get>;
    return Add(
        key,
        [key, get, set](T& component, const nlohmann::json& fields, ObjectTreeContext&) {
          std::invoke(set, component, FieldCodec<V>::Read(fields, key, std::invoke(get, std::as_const(component))));
        },
        [key, get](const T& component, nlohmann::json& fields) {
          fields[key] = FieldCodec<V>::Write(std::invoke(get, component));
        });
  }
  // A public data member.
  template <class M, class C, class = std::enable_if_t<std::is_member_object_pointer_v<M C::*>>>
  ComponentFields& Field(const char* key, M C::*member) {
    return Field(key, member, Assign(member));
  }

  // An enumeration, written by the names of its values in declaration order. An unknown name is a bad field,
  // or, when `unknownIsDefault`, the enumeration's first value.
  template <class Get, class Set, std::size_t N>
  ComponentFields& Enum(const char* key, const std::array<const char*, N>& names, Get get, Set set,
                        bool unknownIsDefault = false) {
    using E = ValueOf<Get>;
    return Add(
        key,
        [key, names, get, set, unknownIsDefault](T& component, const nlohmann::json& fields, ObjectTreeContext&) {
          E value = std::invoke(get, std::as_const(component));
          if (fields.contains(key)) {
            const std::string name = fields.at(key).template get<std::string>();
            std::size_t index = 0;
            if (!unknownIsDefault || std::find(names.begin(), names.end(), name) != names.end())
              index = FieldSupport::EnumIndex(key, name, names.data(), N);
            value = static_cast<E>(index);
          }
          std::invoke(set, component, value);
        },
        [key, names, get](const T& component, nlohmann::json& fields) {
          const auto index = static_cast<std::size_t>(std::invoke(get, component));
          fields[key] = index < N ? names[index] : names[0];
        });
  }
  template <class M, class C, std::size_t N, class = std::enable_if_t<std::is_member_object_pointer_v<M C::*>>>
  ComponentFields& Enum(const char* key, const std::array<const char*, N>& names, M C::*member) {
    return Enum(key, names, member, Assign(member));
  }

  // A value that is read only when the tree has it and written only while `has` says it is set.
  template <class Has, class Get, class Set>
  ComponentFields& Optional(const char* key, Has has, Get get, Set set) {
    using V = ValueOf<Get>;
    return Add(
        key,
        [key, set](T& component, const nlohmann::json& fields, ObjectTreeContext&) {
          if (fields.contains(key)) std::invoke(set, component, fields.at(key).template get<V>());
        },
        [key, has, get](const T& component, nlohmann::json& fields) {
          if (std::invoke(has, component)) fields[key] = FieldCodec<V>::Write(std::invoke(get, component));
        });
  }

  // An asset by its name: `load` is given the name found in the tree; the getter answers the asset (something
  // with a name(), or null when there is none, and then nothing is written).
  template <class Get, class Load>
  ComponentFields& Asset(const char* key, Get get, Load load) {
    return Add(
        key,
        [key, load](T& component, const nlohmann::json& fields, ObjectTreeContext&) {
          if (fields.contains(key)) std::invoke(load, component, fields.at(key).template get<std::string>());
        },
        [key, get](const T& component, nlohmann::json& fields) {
          if (const auto& asset = std::invoke(get, component)) fields[key] = asset->name();
        });
  }

  // A component elsewhere in the tree, by the path of its object from the top. The path is read with the
  // component (a value that is not a text is a bad field) and followed once the whole tree exists; a path that
  // leads to no such component leaves the reference unset with an error line. `find` answers the target on
  // the object found (by default its component of type Target).
  template <class Target, class Get, class Set>
  ComponentFields& Reference(const char* key, Get get, Set set, Target* (*find)(GameObject*) = nullptr) {
    return Add(
        key,
        [key, set, find](T& component, const nlohmann::json& fields, ObjectTreeContext& context) {
          if (!fields.contains(key)) return;
          std::string path = fields.at(key).template get<std::string>();
          Ref<T> handle(&component);
          context.Defer([handle, path = std::move(path), key, set, find, &context] {
            T* owner = handle.get();
            if (!owner) return;
            GameObject* found = context.Find(path);
            Target* target = !found ? nullptr : find ? find(found) : found->GetComponent<Target>();
            if (!target) return FieldSupport::LogMissingReference(*owner, key, path);
            std::invoke(set, *owner, target);
          });
        },
        [key, get](const T& component, nlohmann::json& fields) {
          if (const Component* target = std::invoke(get, component))
            fields[key] = FieldSupport::TreePath(*target->gameObject());
        });
  }

  // A group of fields under one key, kept in a member of type M: {"padding": {"left": 4, "top": 2}}.
  template <class M, class C>
  ComponentFields& Group(const char* key, M C::*member, ComponentFields<M> group) {
    return Add(
        key,
        [key, member, group](T& component, const nlohmann::json& fields, ObjectTreeContext& context) {
          if (!fields.contains(key)) return;
          const nlohmann::json& value = fields.at(key);
          if (!value.is_object()) throw std::invalid_argument(FieldSupport::GroupShape(key, group.Keys()));
          group.Read(component.*member, value, context);
        },
        [key, member, group](const T& component, nlohmann::json& fields) {
          nlohmann::json value = nlohmann::json::object();
          group.Write(component.*member, value);
          fields[key] = std::move(value);
        });
  }

  // A field whose reading and writing are its own (a list, a choice between forms); either may be null.
  ComponentFields& Custom(const char* key, Reader read, Writer write) { return Add(key, std::move(read), std::move(write)); }

  // The fields of a base class, in their place in the order.
  template <class Base>
  ComponentFields& Include(const ComponentFields<Base>& base) {
    static_assert(std::is_base_of_v<Base, T>);
    for (const auto& field : base.fields_) {
      Add(
          field.key,
          [read = field.read](T& component, const nlohmann::json& fields, ObjectTreeContext& context) {
            if (read) read(component, fields, context);
          },
          [write = field.write](const T& component, nlohmann::json& fields) {
            if (write) write(component, fields);
          });
    }
    return *this;
  }

  // How the component is added to its object (by default a new one of type T).
  ComponentFields& MadeBy(T* (*make)(GameObject*)) {
    make_ = make;
    return *this;
  }

  void Read(T& component, const nlohmann::json& fields, ObjectTreeContext& context) const {
    for (const auto& field : fields_)
      if (field.read) field.read(component, fields, context);
  }
  void Write(const T& component, nlohmann::json& fields) const {
    for (const auto& field : fields_)
      if (field.write) field.write(component, fields);
  }

  // Registers the type under its name. Only a component of exactly type T is written as one (an Outline is
  // not a Shadow); a behaviour that is switched off also writes "enabled": false.
  void Register(const std::string& type) const {
    ComponentRegistry::Register(
        type,
        [fields = *this](GameObject& object, const nlohmann::json& values, ObjectTreeContext& context) -> Component* {
          T* component = fields.make_ ? fields.make_(&object) : object.AddComponent<T>();
          fields.Read(*component, values, context);
          return component;
        },
        [fields = *this](const Component& component) -> nlohmann::json {
          if (typeid(component) != typeid(T)) return nullptr;
          const T& typed = static_cast<const T&>(component);
          nlohmann::json values = nlohmann::json::object();
          fields.Write(typed, values);
          if constexpr (std::is_base_of_v<Behaviour, T>) {
            if (!typed.enabled()) values["enabled"] = false;
          }
          return values;
        });
  }

 private:
  template <class>
  friend class ComponentFields;

  std::vector<const char*> Keys() const {
    std::vector<const char*> keys;
    for (const auto& field : fields_) keys.push_back(field.key);
    return keys;
  }

  template <class Get>
  using ValueOf = std::decay_t<std::invoke_result_t<Get, const T&>>;

  template <class M, class C>
  static auto Assign(M C::*member) {
    return [member](T& component, const M& value) { component.*member = value; };
  }

  ComponentFields& Add(const char* key, Reader read, Writer write) {
    fields_.push_back({key, std::move(read), std::move(write)});
    return *this;
  }

  struct Entry {
    const char* key;
    Reader read;
    Writer write;
  };
  std::vector<Entry> fields_;
  T* (*make_)(GameObject*) = nullptr;
};

}  // namespace engine
