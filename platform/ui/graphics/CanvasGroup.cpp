/*
 * Answers what the canvas groups at and above an object add up to. The three queries share one
 * upward walk, ForEachGroup, and differ only in what they gather and whether they stop early; with
 * no enabled group they give 1 or true.
 */
#include "platform/ui/graphics/CanvasGroup.h"

#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

namespace {
// Calls visit on each enabled group from the object up, until a group ignores its parents or visit says stop.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      // Stops the climb only after this object's remaining groups are visited. A disabled group is
      // skipped above, so its ignoreParentGroups has no effect.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::setAlpha(float alpha) { alpha_ = math::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Groups at 0.5 and 0.5 give 0.25.
    alpha *= group.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    allowed = allowed && group.interactable;
    // One refusal settles the answer, so the walk ends there.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    blocks = blocks && group.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

}  // namespace engine::ui
