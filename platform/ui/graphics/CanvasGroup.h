#pragma once
// Fades, locks or lets taps through a whole UI subtree. Groups multiply down the hierarchy until a group that
// ignores its parents.

#include "platform/engine/objects/Behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup final : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the groups at and above the object.
  static float EffectiveAlpha(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static bool BlocksRaycasts(const GameObject* object);

 private:
  float alpha_ = 1.f;
};

}  // namespace engine::ui
