#pragma once
// Spawns both sides' characters on the match rig when the court scene starts, as the character holders of
// the match do once the outfits are known: the player's under "PlayerHolder", the opponent's under "CPUHolder".
// The opponent chooses its target from the court lists, which the versus lobby starts loading; a court scene
// entered directly starts them itself and waits for them a little (at most a few seconds) before spawning.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"

namespace scenes {

class MatchCharacterSpawner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> playerHolder;
  engine::Ref<engine::Transform> opponentHolder;
  static constexpr float kListsWaitSeconds = 3.f;

 protected:
  void Start() override;

 private:
  engine::Routine SpawnWhenListsAreReady();
};

}  // namespace scenes
