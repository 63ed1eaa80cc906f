/*
 * Registers a "home" section for the engine's reports, handing over HomeReport as a function so
 * that the values are read from the current HomeController when it is called. HomeReport changes
 * nothing; it gathers the start branch, the character, the camera and a few flags. A slot,
 * animator or camera that is absent becomes a JSON null under its usual key, and without a
 * controller the whole section is null.
 */
#include "scenes/HomeReportWiring.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/runtime/ReportSections.h"
#include "shell/home/HomeController.h"

namespace scenes {

namespace {

const char* BranchName(HomeController::StartBranch branch) {
  switch (branch) {
    case HomeController::StartBranch::StoredLootBox: return "storedLootBox";
    case HomeController::StartBranch::TournamentReturn: return "tournamentReturn";
    case HomeController::StartBranch::Normal: return "normal";
    case HomeController::StartBranch::None: break;
  }
  return "none";
}

// The name of the pose nearest to the camera (the sway keeps it within reach of the home pose).
nlohmann::json NearestPose(const HomeController& home) {
  if (!home.courtCamera) return nullptr;
  nlohmann::json nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto* pose : {&home.courtCameraHomePos, &home.courtCameraCustomizePos}) {
    if (!*pose) continue;
    const float distance = engine::math::Distance(home.courtCamera->position(), (*pose)->position());
    // The comparison is strict, so at equal distances the home pose, tried first, wins: with 2 to
    // both, home sets best to 2 and 2 < 2 then fails. If neither pose is set, the result stays
    // null.
    if (distance < best) {
      best = distance;
      nearest = (*pose)->gameObject()->name();
    }
  }
  return nearest;
}

nlohmann::json HomeReport() {
  const HomeController* home = HomeController::Instance();
  if (!home) return nullptr;
  const engine::Transform* slot = home->PlayerSlot();
  nlohmann::json animation = nullptr;
  // A missing animator leaves the whole animation null, while an animator without a controller
  // still gives the object, with just "set" null.
  if (const engine::anim::Animator* animator = home->PlayerAnimator()) {
    const auto& controller = animator->runtimeAnimatorController();
    animation = {{"set", controller ? nlohmann::json(controller->name()) : nlohmann::json()},
                 {"versusStand", animator->GetCurrentAnimatorStateInfo(0).IsName(HomeController::kVersusStandState)},
                 {"rootMotion", animator->applyRootMotion()}};
  }
  return {{"startBranch", BranchName(home->startBranch)},
          {"homeScreenActive", home->homeScreenActive},
          {"lastMenuWasCustomization", home->lastMenuWasCustomization},
          {"character",
           {{"slot", slot ? nlohmann::json(slot->gameObject()->name()) : nlohmann::json()},
            {"shown", home->playerHolder && home->playerHolder->activeSelf()},
            {"animation", animation}}},
          {"camera", {{"pose", NearestPose(*home)}, {"moving", home->moveRotateCameraRoutine.IsRunning()}}},
          {"cpuPlayerInstantiated", home->cpuPlayerInstantiated},
          {"vsMenuOpened", home->vsMenuOpened}};
}

}  // namespace

void WireHomeReportSection() { engine::ReportSections::Add("home", HomeReport); }

}  // namespace scenes
