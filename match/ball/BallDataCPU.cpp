/*
 * Supplies the opponent's side of BallFlight, with its own static events and launch flag, so the
 * two sides' results don't mix. A ball starts hidden, and each reset puts it back at its starting
 * place and hides it again.
 */
#include "match/ball/BallDataCPU.h"

#include <string>

#include "match/launch/BallLauncherCPU.h"
#include "match/opponent/DynamicAI.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Renderer.h"

BallDataCPU::IncreaseScore BallDataCPU::OnHit;
BallDataCPU::HitOrMiss BallDataCPU::OnMoneyballScored;
BallDataCPU::HitOrMiss BallDataCPU::OnMiss;

namespace {
const bool registered = engine::ProcessState::RegisterReset("BallDataCPU", [] { BallDataCPU::ResetStatics(); });
}  // namespace

void BallDataCPU::ResetStatics() {
  OnHit.Clear();
  OnMoneyballScored.Clear();
  OnMiss.Clear();
}

void BallDataCPU::Start() {
  // The base step must run too: it stores the rack position that FinishReset restores.
  BallFlight::Start();
  SetVisibility(false);
}

void BallDataCPU::SetVisibility(bool visible) {
  engine::Transform* holder = transform()->GetChild(0);
  engine::Transform* mesh = holder ? holder->GetChild(0) : nullptr;
  // A ball without this child chain keeps its look; nothing fails.
  if (!mesh) return;
  if (auto* renderer = mesh->GetComponent<engine::Renderer>()) renderer->setEnabled(visible);
}

void BallDataCPU::RaiseHit() {
  // Logged before the raise, so the trace shows the counter as it was before the listeners ran.
  engine::Debug::Log("AI -> BALL COUNTER: {}, ACTUAL HIT", DynamicAI::ballCounter);
  OnHit.Raise(score, positionIndex, ballIndex);
}

void BallDataCPU::RaiseMiss() {
  engine::Debug::Log("AI -> BALL COUNTER: {}, ACTUAL MISS", DynamicAI::ballCounter);
  OnMiss.Raise(positionIndex, ballIndex);
}

void BallDataCPU::ClearSideLaunched() { BallLauncherCPU::ballLaunched = false; }

void BallDataCPU::FinishReset() {
  transform()->setLocalPosition(startLocalPosition_);
  SetVisibility(false);
}
