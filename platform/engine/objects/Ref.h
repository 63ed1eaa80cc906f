/*
 * Pairs a typed pointer with the object's shared life record, and every read goes through get(),
 * which consults that record first. A Ref keeps the record alive, not the object.
 */
#pragma once
// A weak handle to an engine object: it reads as null once the object has been destroyed.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/objects/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), life_(object ? object->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The stored pointer is not cleared on destruction, so it must not be read directly. It is
  // returned instead of life_->object because that one is only an Object*.
  T* get() const { return (life_ && life_->object) ? object_ : nullptr; }
  T* operator->() const {
    assert(get() && "use of a destroyed or missing object");
    return get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() {
    object_ = nullptr;
    life_.reset();
  }

  // Comparing through get() makes Refs to two different destroyed objects equal, and both equal to
  // null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
