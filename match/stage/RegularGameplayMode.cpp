/*
 * Takes the shooter along a row of racks, dealing balls from the rack at playerIndex and parking
 * shot balls in tempBallsPool until the refill. AcquireReference must come first, since it makes
 * the racks, picks the start index and prepares the balls. ballsElapsed counts the balls taken and
 * tells when a rack is done; the refill sets it back to 0. previousIndex is saved just before each
 * run, so that the refill started on arrival finds the rack left behind.
 */
#include "match/stage/RegularGameplayMode.h"

#include <algorithm>
#include <string>

#include "foundation/logging/DebugColor.h"
#include "match/MatchLinks.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/camera/PlayerRotationHelper.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

bool RegularGameplayMode::initialRackAlreadyDestroyed = false;

namespace {
// The flag is static and outlives any one stage, so it is cleared on a process state reset as well
// as in OnDestroy. If it stayed true, the next scene's pre-placed racks would be left standing
// among the built ones.
const bool registered = engine::ProcessState::RegisterReset(
    "RegularGameplayMode", [] { RegularGameplayMode::initialRackAlreadyDestroyed = false; });

engine::MeshRenderer* BallRenderer(engine::Transform& ball) {
  engine::Transform* holder = ball.GetChild(0);
  engine::Transform* mesh = holder ? holder->GetChild(0) : nullptr;
  return mesh ? mesh->GetComponent<engine::MeshRenderer>() : nullptr;
}
}  // namespace

// Taking a ball out of the holder makes the one behind it child 0, so repeated calls deal the
// balls in order without an index.
engine::Transform* RegularGameplayMode::TakeFirstBall(engine::Transform* holder) {
  engine::Transform* ball = holder ? holder->GetChild(0) : nullptr;
  if (!ball) return nullptr;
  if (auto* body = ball->GetComponent<engine::physics::Rigidbody>()) body->setUseGravity(false);
  ball->SetParent(nullptr);
  return ball;
}

engine::Transform* RegularGameplayMode::BallHolder(engine::Transform* rack) {
  engine::Transform* first = rack ? rack->GetChild(0) : nullptr;
  return first ? first->GetChild(0) : nullptr;
}

engine::Transform* RegularGameplayMode::Rack(int index) const {
  const auto& racks = Racks();
  if (index < 0 || index >= static_cast<int>(racks.size())) return nullptr;
  return racks[static_cast<std::size_t>(index)].get();
}

// The start lies one step outside the row because GetNextPosition moves before it answers: with
// five racks, 5 going backwards leads to rack 4 first, and -1 going forwards leads to rack 0.
int RegularGameplayMode::StartIndex() const { return playerDecrement ? static_cast<int>(Racks().size()) : -1; }

engine::Vector3 RegularGameplayMode::StandOf(int index) const {
  engine::Transform* rack = Rack(index);
  engine::Transform* stand = rack ? rack->GetChild(playerIsLeftHanded ? kLeftHandStand : kRightHandStand) : nullptr;
  if (!stand) {
    engine::Debug::LogError("RegularGameplayMode: rack " + std::to_string(index) + " has no stand for the " +
                            (playerIsLeftHanded ? "left" : "right") + " hand");
    return playerTransform ? playerTransform->position() : engine::math::zero;
  }
  return stand->position();
}

void RegularGameplayMode::AcquireReference(engine::Ref<engine::Transform> shooter,
                                           engine::Ref<engine::anim::Animator> animator,
                                           std::shared_ptr<const ItemBall> ball) {
  playerTransform = std::move(shooter);
  playerAnimator = std::move(animator);
  itemBall = std::move(ball);
  Initialize();
}

void RegularGameplayMode::Initialize() {
  playerRotationHelper = GetComponent<PlayerRotationHelper>();
  // The racks have to exist first: StartIndex needs the length of the row, and the ball setup
  // walks through the racks.
  SetupRacks();
  playerIndex = StartIndex();
  SetupBallsInRacks();
  FaceHoopFromShooter();
}

void RegularGameplayMode::SetupRacks() {
  if (usePresetRacks) return;
  if (!racksHolder || !customRacksHolder || !rackTemplate) {
    engine::Debug::LogError("RegularGameplayMode: racks cannot be built without a holder, their places and a template");
    return;
  }
  // Built racks go under the same holder as the pre-placed ones, so without this check a later
  // call with that holder would destroy racks that were just built.
  if (!initialRackAlreadyDestroyed) {
    // Counting down keeps the remaining indexes valid while each detached rack drops out of the
    // child list.
    for (int i = racksHolder->childCount() - 1; i >= 0; --i) {
      engine::Transform* rack = racksHolder->GetChild(i);
      rack->SetParent(nullptr);
      engine::Destroy(rack->gameObject());
    }
    initialRackAlreadyDestroyed = true;
  }
  racksPositions.clear();
  for (int i = 0; i < numberOfRacks; ++i) {
    engine::Transform* place = customRacksHolder->GetChild(i);
    if (!place) {
      engine::Debug::LogError("RegularGameplayMode: no place for rack " + std::to_string(i));
      // The row ends at the first missing place: with five racks wanted and three places, three
      // are built and the walk turns at the third.
      break;
    }
    engine::GameObject* rack = engine::Instantiate(rackTemplate, place->position(), place->rotation(), racksHolder);
    if (rack) racksPositions.emplace_back(rack->transform());
  }
}

void RegularGameplayMode::SetupBallsInRacks() {
  const auto& racks = Racks();
  for (std::size_t i = 0; i < racks.size(); ++i) {
    engine::Transform* holder = BallHolder(racks[i].get());
    if (!holder) continue;
    for (int j = 0; j < holder->childCount(); ++j) {
      engine::Transform* ball = holder->GetChild(j);
      // Hidden balls stay in the holder behind the used ones, so dealing from the front reaches
      // the used ones first.
      ball->gameObject()->SetActive(j < numberOfBallsInRack);
      engine::MeshRenderer* renderer = BallRenderer(*ball);
      if (i == 0 && j == 0 && !tutorial && itemBall && renderer) {
        MatchLinks::items.applyBallItem(*itemBall, *renderer);
      }
      // With five balls per rack this is the ball at j = 4. A holder with fewer balls than
      // numberOfBallsInRack gets no money ball.
      if (j + 1 == numberOfBallsInRack) {
        if (auto* data = ball->GetComponent<BallData>()) {
          if (renderer && moneyballMaterial) renderer->setSharedMaterial(moneyballMaterial);
          data->ConvertToMoneyball();
        } else if (auto* cpu = ball->GetComponent<BallDataCPU>()) {
          if (renderer && moneyballMaterial) renderer->setSharedMaterial(moneyballMaterial);
          cpu->ConvertToMoneyball();
        }
      }
    }
  }
}

// Five racks walked from -1 give 0, 1, 2, 3, 4, 3, 2, 1, 0, 1: stepping past an end flips the
// direction and lands on the neighbour of that end, so the end rack is not used twice in a row.
// With one rack that neighbour would be -1 or 1, and the clamp brings it back to 0.
engine::Vector3 RegularGameplayMode::GetNextPosition(bool left) {
  // Stored before the stand is looked up, because StandOf picks the stand by this hand.
  playerIsLeftHanded = left;
  const int n = static_cast<int>(Racks().size());
  if (n == 0) {
    engine::Debug::LogError("RegularGameplayMode: there are no racks to walk to");
    return playerTransform ? playerTransform->position() : engine::math::zero;
  }
  if (!playerDecrement) {
    playerIndex += 1;
    if (playerIndex >= n) {
      playerDecrement = true;
      playerIndex = n - 2;
    }
  } else {
    playerIndex -= 1;
    if (playerIndex < 0) {
      playerDecrement = false;
      playerIndex = 1;
    }
  }
  // A row of one rack has no other rack to turn to.
  playerIndex = std::clamp(playerIndex, 0, n - 1);
  playerCurrentPosition = playerIndex + 1;
  return StandOf(playerIndex);
}

// The index must already be inside the row, set by GetNextPosition or Tut_GetCentralPosition. At a
// start index this logs an error and returns the shooter's own position.
engine::Vector3 RegularGameplayMode::GetCurrentPosition() { return StandOf(playerIndex); }

engine::Transform* RegularGameplayMode::TakeNextBall() {
  DebugColor::Log("[TUT] da li se ovde udje samo jednom", DebugColor::Colors::aqua);
  // An empty holder has no ball to give: nothing is counted and the shooter is told so.
  engine::Transform* ball = TakeFirstBall(BallHolder(Rack(playerIndex)));
  if (ball) ballsElapsed += 1;
  return ball;
}

// Balls count when taken, not when shot, so this is already true while the rack's last ball is in
// hand.
bool RegularGameplayMode::CheckIfPlayerCanMove() { return ballsElapsed == numberOfBallsInRack; }

bool RegularGameplayMode::CheckForNewRack() { return ballsElapsed == numberOfBallsInRack; }

void RegularGameplayMode::OnPlayerShot(engine::Transform& currentBall) { ReparentBallToTempPool(currentBall); }

void RegularGameplayMode::ReparentBallToTempPool(engine::Transform& ball) {
  // Without a pool the ball keeps its current parent and the refill does not find it.
  if (tempBallsPool) ball.SetParent(tempBallsPool);
}

void RegularGameplayMode::OnPlayerStartedToMove(float movingSpeed, std::function<void()> onMovingFinished) {
  MovePlayerToNextPos(movingSpeed, std::move(onMovingFinished));
}

void RegularGameplayMode::MovePlayerToNextPos(float movingSpeed, std::function<void()> onMovingFinished) {
  if (!playerTransform) return;
  // Must be saved before the next line, where GetNextPosition overwrites playerIndex.
  previousIndex = playerIndex;
  RunTo(GetNextPosition(playerIsLeftHanded), movingSpeed, std::move(onMovingFinished));
}

engine::Coroutine RegularGameplayMode::StartRotation(const engine::Vector3& target) {
  if (!playerRotationHelper) return {};
  // The handle is kept in the helper so that OnTimerDone can stop a turn that is still going on.
  playerRotationHelper->playerRotate = StartCoroutine(playerRotationHelper->PlayerRotateToNewPos(target));
  return playerRotationHelper->playerRotate;
}


void RegularGameplayMode::ResetRack() { StartCoroutine(ResetRackRoutine()); }

engine::Routine RegularGameplayMode::ResetRackRoutine() {
  // Cleared before the first wait, so that balls taken at the new rack are not added to the old
  // rack's count while the refill goes on.
  ballsElapsed = 0;
  // The number is fixed at the start, so balls shot from the new rack during the refill do not
  // lengthen it. Five balls at 0.3 seconds each take 1.5 seconds.
  const int n = tempBallsPool ? tempBallsPool->childCount() : 0;
  engine::Debug::Log("[PAUSE] KOLKO JE OVDE POOL COUNT: {}", n);
  for (int i = 0; i < n; ++i) {
    engine::Transform* ball = tempBallsPool ? tempBallsPool->GetChild(0) : nullptr;
    // The rack is looked up again for each ball, so previousIndex has to keep its value until the
    // loop ends.
    engine::Transform* holder = BallHolder(Rack(previousIndex));
    if (ball && holder) {
      ball->SetParent(holder);
      // Balls parked in the order they were shot get their old places back, which puts the money
      // ball last again.
      ball->SetSiblingIndex(i);
      ball->setLocalRotation(engine::math::Identity());
      if (auto* flight = ball->GetComponent<BallFlight>()) ball->setLocalPosition(flight->startLocalPosition());
      if (auto* cpu = ball->GetComponent<BallDataCPU>()) cpu->SetVisibility(false);
      if (auto* body = ball->GetComponent<engine::physics::Rigidbody>()) {
        // Clears the speed left from the flight, and gravity comes back on because TakeFirstBall
        // had switched it off.
        body->setVelocity(engine::math::zero);
        body->setUseGravity(true);
      }
    }
    engine::Debug::Log("[PAUSE] nadam se da 5 puta udje ovde, previous index: {}, ball ping", previousIndex);
    co_await engine::WaitForSeconds{kRefillIntervalSeconds};
  }
}

// Jumps to rack index 2, numbered 3, without walking there. The stand comes from that rack of the
// row, while the drill's balls come from tutorialRack, a separate child found through the parent
// of rack 0.
engine::Vector3 RegularGameplayMode::Tut_GetCentralPosition() {
  playerIndex = kTutorialRackIndex;
  playerCurrentPosition = kTutorialRackIndex + 1;
  engine::Transform* first = Rack(0);
  engine::Transform* row = first ? first->parent() : nullptr;
  tutorialRack = row ? row->GetChild(kTutorialRackChild) : nullptr;
  return StandOf(playerIndex);
}

// Drill balls are not counted in ballsElapsed, so they do not bring on a run to the next rack.
engine::Transform* RegularGameplayMode::Tut_TakeNextBall() { return TakeFirstBall(BallHolder(tutorialRack.get())); }

void RegularGameplayMode::Tut_ReparentBall(engine::Transform& ball) {
  if (engine::Transform* holder = BallHolder(tutorialRack.get())) ball.SetParent(holder);
}

void RegularGameplayMode::Tut_ResetIndex() { playerIndex = -1; }

void RegularGameplayMode::Tut_ResetEverything() {
  // The refill works on previousIndex, so the current rack is saved there before playerIndex goes
  // back to the start.
  previousIndex = playerIndex;
  ResetRack();
  playerIndex = StartIndex();
  if (playerRotationHelper) playerRotationHelper->Tut_ResetAngles();
}

void RegularGameplayMode::SetPreviousPlayerIndex() { previousIndex = playerIndex; }

void RegularGameplayMode::OnDestroy() { initialRackAlreadyDestroyed = false; }
