/*
 * Places both characters for the result and plays the animation state matching each side's
 * outcome. One signed difference decides both states, so the two sides cannot disagree.
 */
#include "match/director/ResultPose.h"

#include "match/MatchTuning.h"
#include "match/shooter/ShooterBase.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Transform.h"

namespace {

void Stage(ShooterBase* shooter, const MatchTuning::Stand& stand, const char* state) {
  engine::Transform* character = CharacterOf(shooter);
  // A character is found only through a non-null shooter, so the shooter needs no check of its own
  // below.
  if (!character) return;
  character->setLocalPosition(stand.position);
  character->setLocalRotation(engine::math::AngleAxis(stand.yaw, engine::math::up));
  character->setLocalScale(engine::Vector3{MatchTuning::Get().result.characterScale});
  if (engine::anim::Animator* animator = shooter->PlayerAnimator()) {
    animator->setApplyRootMotion(true);
    animator->Play(state, 0);
  }
}

}  // namespace

engine::Transform* CharacterOf(const engine::Component* shooter) {
  return shooter ? shooter->transform()->parent() : nullptr;
}

void StageResultPoses(ShooterBase* player, ShooterBase* opponent, int difference) {
  // With 20 points to 15 the difference is 5: the player plays "Win" and the opponent "Lose". At 0
  // each side has its own draw state.
  const char* playerState = difference > 0 ? "Win" : difference < 0 ? "Lose" : "Draw_LeftPlayer";
  const char* opponentState = difference > 0 ? "Lose" : difference < 0 ? "Win" : "Draw_RightPlayer";
  const MatchTuning::Result& result = MatchTuning::Get().result;
  Stage(player, result.player, playerState);
  Stage(opponent, result.opponent, opponentState);
}
