/*
 * Loads the shared chances, resets the scores and passes the launchers' hit events on to the
 * virtual handlers. The handlers here are empty, so the scores stay at 0 unless a subclass
 * overrides them.
 */
#include "match/opponent/DynamicAIBase.h"

#include <nlohmann/json.hpp>

#include "foundation/values/AssetFields.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/engine/runtime/Debug.h"

void DynamicAIBase::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  fields.Read("description", description);
  fields.Read("chanceForPerfectWhenHit", chanceForPerfectWhenHit);
  fields.Read("chanceForAirballWhenMiss", chanceForAirballWhenMiss);
  fields.Read("chanceForBrickballWhenMiss", chanceForBrickballWhenMiss);
}

void DynamicAIBase::SubscribeToEvents() {
  engine::Debug::Log("[TUTD] ulazim u subscribe to events base");
  UnsubscribeToEvents();
  // The call goes through the virtual OnPlayerHit, so a subclass's override receives the event
  // without subscribing itself.
  playerHit_ = BallLauncher::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnPlayerHit(isMoneyball); });
  cpuHit_ = BallLauncherCPU::OnPlayerShouldHit.Subscribe([this](bool isMoneyball) { OnCPUPlayerHit(isMoneyball); });
}

void DynamicAIBase::UnsubscribeToEvents() {
  playerHit_.Reset();
  cpuHit_.Reset();
}

// Leaves cpuScore2 as it is; a subclass that uses it has to reset it for a new match.
void DynamicAIBase::SetTargetValue(int value) {
  engine::Debug::Log("[TUTD] ulazim u set target value base, targetValue: " + std::to_string(value));
  playerScore = 0;
  cpuScore = 0;
  targetValue = value;
}
