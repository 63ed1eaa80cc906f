#pragma once
// Base of the game's single-instance components (ads, analytics, sounds, shop ...).
//
// The first copy that wakes up becomes the instance; any later copy removes its own object at the end of the
// frame. The kept object is named after the component's type and survives scene loads unless the scene turns
// those fields off. Destroying any copy clears the stored instance; the next Instance() call finds the
// survivor again by searching the loaded scenes.
//
//   class AdsManager : public SingletonPattern<AdsManager> {
//    protected:
//     void OnCreated() override { SingletonPattern::OnCreated(); /* own set-up */ }
//   };

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Ref.h"

template <class T>
class SingletonPattern : public engine::Behaviour {
 public:
  // Give the object T's type name when the component is created.
  bool setObjectName = true;
  // Keep the object across scene loads when the component is created.
  bool dontDestroy = true;

  // The stored instance; when there is none (or it was destroyed), the first active T of the loaded scenes,
  // which is then stored. Null when no such object is loaded.
  static T* Instance() { return engine::FindCachedObjectOfType(instance); }

  // T's unqualified class name ("AdsManager").
  static std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
    const std::size_t templateStart = name.find('<');
    const std::size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
  }

 protected:
  SingletonPattern() = default;

  // Runs when the component is created. A deriving component overrides it, calls this first and then does its
  // own work (which also runs on a duplicate that is about to go: see destroyedAsDuplicate()).
  virtual void OnCreated() {
    if (T* stored = instance.get(); stored && stored != static_cast<T*>(this)) {
      destroyedAsDuplicate_ = true;
      engine::Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    if (dontDestroy) engine::DontDestroyOnLoad(gameObject());
    if (setObjectName) gameObject()->setName(TypeName());
  }

  // Whether this copy found another instance at creation and removed its own object.
  bool destroyedAsDuplicate() const { return destroyedAsDuplicate_; }

  void Awake() final { OnCreated(); }

  // A deriving component that has its own end calls this too.
  void OnDestroy() override { instance.reset(); }

 private:
  inline static engine::Ref<T> instance;
  bool destroyedAsDuplicate_ = false;
};
