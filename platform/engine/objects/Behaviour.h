#pragma once
// A component with an on/off switch that can host routines and delayed calls.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Runs the routine at once up to its first wait. Refused (with an error line) on an inactive object.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Delayed calls by name, in scaled time. They outlive deactivation and end with the host or a cancel.
  void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
  void Invoke(std::string_view name, float delaySeconds);  // calls the message declared under the name
  void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 protected:
  bool enabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
