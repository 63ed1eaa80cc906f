#pragma once
// Base of everything that can be destroyed. A destroyed object is seen as null through Ref<T>.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object goes away.
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::uint64_t GetInstanceID() const { return id_; }

  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
  std::string name_;
  std::uint64_t id_;
};

}  // namespace engine
