/*
 * Drives the player's power bar and hands the scene's references to the player's shooter. OnEnable
 * prepares the animator and state hashes that the arrow methods and ResetProgressBar play.
 * Initialize finds the shooter and starts it with this component as its bar view, and
 * SetupPreferredHand has no effect until playerController is set.
 */
#include "match/shooter/PlayerControllerUI.h"

#include "match/TraceText.h"
#include "match/shooter/PlayerController.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Objects.h"

void PlayerControllerUI::OnEnable() {
  arrows_up_hash = engine::anim::Animator::StringToHash("PowerBarArrowsUp");
  arrows_down_hash = engine::anim::Animator::StringToHash("PowerBarArrowsDown");
  default_hash = engine::anim::Animator::StringToHash("PowerBarArrowsIdle");
  // Climbs two levels from the fill image. A missing level leaves the animator null, and the arrow
  // methods then skip their Play.
  engine::Transform* parent = power ? power->transform()->parent() : nullptr;
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  powerBarAnimator = grandparent ? grandparent->gameObject()->GetComponent<engine::anim::Animator>() : nullptr;
}

void PlayerControllerUI::Initialize() {
  if (!playerTransform) playerTransform = transform();
  playerController = engine::FindObjectOfType<PlayerController>();
  if (playerController) playerController->SetReferencesAndStart(gameplayMode, this, net, playerTransform);
}

void PlayerControllerUI::UpdateProgressBar(int spriteCode) {
  if (!power) return;
  switch (spriteCode) {
    case 1: power->setSprite(normalBar); break;
    case 2: power->setSprite(descendingBar); break;
    case 3: power->setSprite(perfectBar); break;
    case 4: power->setSprite(airBallBar); break;
    // An unlisted code keeps the current picture.
    default: break;
  }
}

void PlayerControllerUI::PlayAnimArrowsUp() {
  if (powerBarAnimator) powerBarAnimator->Play(arrows_up_hash);
}

void PlayerControllerUI::PlayAnimArrowsDown() {
  if (powerBarAnimator) powerBarAnimator->Play(arrows_down_hash);
}

void PlayerControllerUI::ResetProgressBar() {
  // Only the fill is emptied here. The picture stays as UpdateProgressBar last set it, so a new
  // bar needs code 1 to look normal again.
  if (power) power->setFillAmount(0.f);
  if (powerBarAnimator) powerBarAnimator->Play(default_hash);
}

void PlayerControllerUI::SetupPreferredHand(bool chosenHandIsLeft) {
  if (playerController) playerController->SetupPreferredHand(chosenHandIsLeft);
}

void PlayerControllerUI::TraceStaminaEnd(float to) const {
  engine::Debug::Log("[SKILLS] STAMINA PROGRESS BAR: {}", Trace(to));
}
