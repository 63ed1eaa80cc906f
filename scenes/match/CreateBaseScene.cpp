#include "scenes/match/CreateBaseScene.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/render/Camera.h"
#include "scenes/match/City1New.h"

void CreateBaseScene::RegisterType() {
  // The court is put in place while the scene is still being built, so that its objects start together with
  // the scene's (their lifecycle calls wait for the build, as a built-in scene's do).
  engine::ComponentRegistry::Register(
      kTypeName, [](engine::GameObject& object, const nlohmann::json& fields, engine::ObjectTreeContext& context) -> engine::Component* {
        auto* base = object.AddComponent<CreateBaseScene>();
        try {
          base->overrideCameraFarDistance = fields.value("overrideCameraFarDistance", base->overrideCameraFarDistance);
          base->farDistanceNewValue = fields.value("farDistanceNewValue", base->farDistanceNewValue);
        } catch (const nlohmann::json::exception&) {
          engine::Debug::LogError("CreateBaseScene: bad fields on '" + object.name() + "'; the defaults are kept");
        }
        engine::Ref<CreateBaseScene> created = base;
        context.Defer([created] {
          if (created) created->PlaceCourt();
        });
        return base;
      });
}

void CreateBaseScene::PlaceCourt() {
  if (auto* camera = gameObject()->GetComponent<engine::Camera>()) engine::Destroy(camera);
  scenes::BuildCourtScene();
  if (!overrideCameraFarDistance) return;
  if (engine::Camera* main = engine::Camera::main()) main->setFarClipPlane(farDistanceNewValue);
}
