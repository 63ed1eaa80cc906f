/*
 * Builds the tutorial's racks and sets a shooter up for the drill, the match or a replay.
 * SetupRacks clones a template at each preset rack and leaves the clones inactive; ActivateRacks
 * shows them. The drill and the match share playerIndex, so the match start has to set it back
 * after the drill. Balls marked tutorialBall are kept out of the pool clearing and the base
 * class's shot handling.
 */
#include "tutorial/match/Tut_RegularGameplayMode.h"

#include <string>

#include "match/TraceText.h"
#include "match/ball/BallData.h"
#include "match/ball/BallFlight.h"
#include "match/camera/PlayerRotationHelper.h"
#include "match/shooter/ShooterBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"

namespace {

void DestroyDetached(engine::Transform& object) {
  // Detached first, so that the holder's children count without it at once.
  object.SetParent(nullptr);
  engine::Destroy(object.gameObject());
}

}  // namespace

void Tut_RegularGameplayMode::SetupRacks() {
  for (const engine::Ref<engine::Transform>& clone : racksPositionsTemp) {
    if (clone) DestroyDetached(*clone);
  }
  racksPositionsTemp.clear();
  ClearPool();
  if (!racksHolder || !rackTemplate) {
    engine::Debug::LogError("Tut_RegularGameplayMode: the racks cannot be cloned without their holder and template");
    return;
  }
  // Sized like the presets, so index i means the same rack in both lists; an entry stays null when
  // its preset is missing or the cloning fails, which is why the other loops test each clone.
  racksPositionsTemp.resize(racksPositions.size());
  for (std::size_t i = 0; i < racksPositions.size(); ++i) {
    engine::Transform* preset = racksPositions[i].get();
    if (!preset) {
      engine::Debug::LogError("Tut_RegularGameplayMode: preset rack " + std::to_string(i) + " is missing");
      continue;
    }
    // The preset only lends its position and rotation; it is hidden so that it does not show in
    // the same place as its clone.
    preset->gameObject()->SetActive(false);
    engine::GameObject* clone = engine::Instantiate(rackTemplate, preset->position(), preset->rotation(), racksHolder);
    if (!clone) continue;
    clone->SetActive(false);
    // The clones stand where the previous ones stood: after the preset racks, before the drill rack.
    clone->transform()->SetSiblingIndex(static_cast<int>(racksPositions.size() + i));
    if (engine::Transform* holder = BallHolder(clone->transform())) {
      for (int j = 0; j < holder->childCount(); ++j) {
        // Each ball learns its rack and its slot: the third ball of the second rack gets
        // positionIndex 1 and ballIndex 2. A child without a BallFlight is skipped but still uses
        // up a slot number.
        if (auto* flight = holder->GetChild(j)->GetComponent<BallFlight>()) {
          flight->positionIndex = static_cast<int>(i);
          flight->ballIndex = j;
        }
      }
    }
    racksPositionsTemp[i] = clone->transform();
  }
}

void Tut_RegularGameplayMode::ClearPool() {
  if (!tempBallsPool) return;
  // Runs backwards because detaching a child moves the later ones down; counting up would skip the
  // ball after each one removed.
  for (int i = tempBallsPool->childCount() - 1; i >= 0; --i) {
    engine::Transform* ball = tempBallsPool->GetChild(i);
    auto* data = ball->GetComponent<BallData>();
    // Drill balls stay in the pool; a child without BallData counts as a match ball and goes.
    if (!data || !data->tutorialBall) DestroyDetached(*ball);
  }
}

void Tut_RegularGameplayMode::ActivateRacks() {
  for (const engine::Ref<engine::Transform>& clone : racksPositionsTemp) {
    if (clone) clone->gameObject()->SetActive(true);
  }
}

engine::Vector3 Tut_RegularGameplayMode::Tut_GetCentralPosition() {
  // Asking for the position also makes the drill rack the current one, even when the stand turns
  // out to be missing.
  playerIndex = kTutorialRackIndex;
  playerCurrentPosition = kTutorialRackIndex + 1;
  // Found by its place among the children, so the clones must be put back at their old sibling
  // indices: with five presets, the clone of preset 2 goes to index 7.
  tutorialRack = racksHolder ? racksHolder->GetChild(kTutorialRackChild) : nullptr;
  engine::Transform* stand =
      tutorialRack ? tutorialRack->GetChild(playerIsLeftHanded ? kLeftHandStand : kRightHandStand) : nullptr;
  if (!stand) {
    engine::Debug::LogError("Tut_RegularGameplayMode: no drill rack with a stand at child " +
                            std::to_string(kTutorialRackChild) + " of the racks' holder");
    // The character's own position as the answer means it stays where it is.
    return playerTransform ? playerTransform->position() : engine::math::zero;
  }
  return stand->position();
}

Tut_RegularGameplayMode* Tut_RegularGameplayMode::Of(const ShooterBase& shooter) {
  auto* layout = dynamic_cast<Tut_RegularGameplayMode*>(shooter.gameplayMode.get());
  if (!layout) engine::Debug::LogError("Tut_RegularGameplayMode: the tutorial's shooter has another court layout");
  return layout;
}

void Tut_RegularGameplayMode::PrepareForMatch(ShooterBase& shooter) {
  shooter.gameOver = false;
  if (shooter.playerAnimator) shooter.playerAnimator->Play("Idle");
  // With another layout only the rack step is skipped; the shooter's own state is still reset.
  if (Tut_RegularGameplayMode* layout = Of(shooter)) layout->Tut_ResetIndexAndActivateRacks();
  shooter.hasBall = false;
}

// Does not refill anything: it shows the racks that SetupRacks has already built.
void Tut_RegularGameplayMode::Tut_ResetIndexAndActivateRacks() {
  playerIndex = StartIndex();
  ActivateRacks();
}

void Tut_RegularGameplayMode::Tut_ResetEverything() {
  if (playerRotationHelper) playerRotationHelper->Tut_ResetAngles();
  ballsElapsed = 0;
  previousIndex = 0;
  canRun = true;
  // The old clones and pooled match balls are cleared and new racks built before SetupBallsInRacks
  // works on them. playerIndex is not touched in this method.
  SetupRacks();
  SetupBallsInRacks();
}

void Tut_RegularGameplayMode::OnPlayerShot(engine::Transform& currentBall) {
  auto* data = currentBall.GetComponent<BallData>();
  // A drill shot must not advance the match's walk from rack to rack; a ball without BallData is
  // handled as a match ball.
  if (data && data->tutorialBall) return;
  RegularGameplayMode::OnPlayerShot(currentBall);
}

void Tut_RegularGameplayMode::OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) {
  if (!playerTransform) return;
  // Saved before GetNextPosition, so it keeps the rack being left even if that call moves
  // playerIndex on.
  previousIndex = playerIndex;
  const engine::Vector3 from = playerTransform->position();
  const engine::Vector3 to = GetNextPosition(playerIsLeftHanded);
  engine::Debug::Log("[TUT] start pos: ({}, {}, {}), target: ({}, {}, {}), moving speed: {}", Trace(from.x),
                     Trace(from.y), Trace(from.z), Trace(to.x), Trace(to.y), Trace(to.z), Trace(movingSpeed));
  RunTo(to, movingSpeed, std::move(onMovingFinished));
}

engine::Coroutine Tut_RegularGameplayMode::StartRotation(const engine::Vector3& target) {
  if (!playerRotationHelper) return {};
  // The helper gets its target before the turn is started; without a helper the caller receives an
  // empty coroutine.
  playerRotationHelper->SetupRoutine(target);
  return playerRotationHelper->StartSetupRoutine(*this);
}
