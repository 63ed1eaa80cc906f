#include "platform/anim/AnimComponentTypes.h"

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace engine::anim {

void RegisterComponentTypes() {
  ComponentRegistry::Register(
      "Animator",
      [](GameObject& object, const nlohmann::json& fields, ObjectTreeContext&) -> Component* {
        auto* animator = object.AddComponent<Animator>();
        if (fields.contains("controller")) animator->SetController(fields["controller"].get<std::string>());
        const std::string mode = fields.value("updateMode", std::string("Normal"));
        animator->setUpdateMode(mode == "UnscaledTime" ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal);
        animator->setApplyRootMotion(fields.value("applyRootMotion", false));
        return animator;
      },
      [](const Component& component) -> nlohmann::json {
        const auto* animator = dynamic_cast<const Animator*>(&component);
        if (!animator) return nullptr;
        nlohmann::json fields = nlohmann::json::object();
        if (const auto& controller = animator->runtimeAnimatorController()) fields["controller"] = controller->name();
        fields["updateMode"] = animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? "UnscaledTime" : "Normal";
        fields["applyRootMotion"] = animator->applyRootMotion();
        return fields;
      });
}

}  // namespace engine::anim
