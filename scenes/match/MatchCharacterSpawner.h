#pragma once
// Spawns both sides' characters on the match rig when the court scene starts: the player's under
// "PlayerHolder", the opponent's under "CPUHolder". The opponent chooses its target from the court lists, which
// the versus lobby starts loading; a court scene entered directly starts them itself and waits for them a
// little (at most a few seconds) before spawning.
//
// Each holder gets a CustomizationPlayerHolder, which spawns the side dressed: the player in the current
// line-up, the opponent in its cached line-up or a built-in outfit (built over a few frames). A side with
// nothing to dress from (no line-up, no item builder, no character with a template), whose dressed spawn
// failed, or whose outfit did not arrive within kDressWaitSeconds, gets the plain match character with a
// warning line, so the match always has both shooters.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "scenes/match/CourtStage.h"

namespace scenes {

class MatchCharacterSpawner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> playerHolder;
  engine::Ref<engine::Transform> opponentHolder;
  static constexpr float kListsWaitSeconds = 3.f;
  static constexpr float kDressWaitSeconds = 10.f;

 protected:
  void Start() override;

 private:
  engine::Routine SpawnWhenListsAreReady();
  // Puts the side's holder to work, or the plain character when there is nothing to dress from.
  void Dress(engine::Transform& holder, CourtStageLayout::Side side);
  // The side's dressed spawn ended; without a character the plain one takes its place.
  void Settle(engine::Transform& holder, CourtStageLayout::Side side, const char* why);

  bool settled_[2] = {false, false};
};

}  // namespace scenes
