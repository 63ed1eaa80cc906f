#pragma once
// A scene with a tutorial controller on the object "TutorialController", its guidance and an analytics object,
// for the tests of the step engine and the guidance.

#include <functional>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "scenes/HomeTutorial.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"

namespace rackshot::testing {

class TutorialSceneTest : public ServicesTest {
 protected:
  // Loads a scene with the analytics object, what `build` adds, and the controller with its guidance; the
  // controller starts (and resumes) in the frame after the load.
  TutorialController* LoadTutorialScene(const std::function<void(TutorialController*)>& build) {
    engine::Ref<TutorialController> made;
    LoadScene("Tutorial" + std::to_string(++loads_), [&] {
      auto* analytics = engine::GameObject::Create("Analytics");
      analytics->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics =
          analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
      auto* object = engine::GameObject::Create(TutorialController::kObjectName);
      made = object->AddComponent<TutorialController>();
      scenes::BuildTutorialGuidance(made.get(), "Tutorial/HomeTutorial");
      build(made.get());
    });
    Step(1);
    return made.get();
  }

  // A step under the controller that notes its entry, its delayed entry and its exit by name in `journal`.
  TutorialPhase* AddStep(TutorialController* controller, const std::string& name, TutorialPhase* after = nullptr) {
    auto* step = engine::GameObject::Create(name, controller->transform())->AddComponent<TutorialPhase>();
    step->OnEnterPhaseImmediately = {[this, name] { journal.push_back(name); }};
    step->OnEnterPhaseAfterDelay = {[this, name] { journal.push_back(name + " later"); }};
    if (after) after->nextPhase = step;
    return step;
  }

  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : services().analytics().events()) names.push_back(event.name);
    return names;
  }

  std::vector<std::string> journal;

 private:
  int loads_ = 0;
};

}  // namespace rackshot::testing
